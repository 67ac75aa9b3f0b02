/*
 * Builds the order list's print, deletion and conversion actions, all attached to the list widget
 * and all acting on the order in the remembered row. Each action's handler reads m_row when it is
 * triggered and runs its command on that order number inside ui::guarded. setRow enables the
 * groups separately: prints whenever there is a row, deletion only with the OpCancPed right, and
 * conversions only for orders not yet billed. The add* methods put these same action objects into
 * a menu, so a shortcut and a menu click run the same command. After a conversion or a deletion
 * succeeds, the Refresh callback searches the list again.
 */
#include "management/OrderMenu.h"

#include "core/Rights.h"
#include "documents/AvisoCancelamento.h"
#include "documents/BudgetDocuments.h"
#include "documents/CancellationTerm.h"
#include "documents/CouponDocument.h"
#include "documents/MailSender.h"
#include "documents/OrderDocument.h"
#include "documents/ReceiptDocument.h"
#include "documents/TfrmImpressao.h"
#include "management/OrderConversions.h"
#include "management/OrderDeletion.h"
#include "ui/Guarded.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QWidget>

namespace management {

OrderMenu::OrderMenu(QWidget* list, Refresh refresh) : QObject(list), m_refresh(std::move(refresh)) {
    // Each print entry holds its caption as UTF-8, its shortcut (empty for none) and the command
    // it runs on an order number.
    const struct {
        const char* caption;
        QKeySequence shortcut;
        std::function<void(qlonglong numped)> print;
    } prints[] = {
        {"Imprimir \"OS\"", QKeySequence(Qt::Key_F6), &documents::imprimirOS},
        {"Imprimir Orçamento", QKeySequence(Qt::Key_F7), &documents::imprimirOrcamento},
        {"Imprimir Recibo", QKeySequence(Qt::Key_F8), [](qlonglong n) { documents::imprimirRecibo(n); }},
        {"Imprimir Orçamento com Valor", QKeySequence(Qt::Key_F9), &documents::imprimirOrcamentoComValor},
        {"Imprimir Impressora Térmica", QKeySequence(Qt::CTRL | Qt::Key_P), &documents::imprimirCupom},
        // Ctrl+Q is shown, as it always was, but belongs to the vehicle history above it.
        {"Impressão Térmica SEM VALORES\tCtrl+Q", QKeySequence(),
         [list](qlonglong n) { documents::imprimirSemValores(n, list); }},
    };
    // The print actions are kept in table order, and addPrintsTo adds them to the menu in that
    // same order.
    for (const auto& entry : prints)
        m_prints << add(list, QString::fromUtf8(entry.caption), entry.shortcut, entry.print);
    // F11 goes through excluirPedido, which checks, prints and reads the order before it deletes
    // anything.
    m_excluir = add(list, QStringLiteral("Excluir Pedido"), QKeySequence(Qt::Key_F11),
                    [this](qlonglong numped) { excluirPedido(numped); });
    const struct {
        const char* caption;
        QKeySequence shortcut;
        Conversion conversion;
    } conversions[] = {
        {"OS ou Bonificação para Orçamento", QKeySequence(Qt::CTRL | Qt::Key_O), Conversion::ParaOrcamento},
        {"Orçamento ou Bonificação para OS", QKeySequence(Qt::CTRL | Qt::Key_S), Conversion::ParaOS},
        {"OS ou Orçamento para Bonificação", QKeySequence(Qt::CTRL | Qt::Key_B), Conversion::ParaBonificacao},
    };
    for (const auto& entry : conversions) {
        // The conversion is copied out of the local table so that the lambda captures a value that
        // outlives the constructor.
        const Conversion conversion = entry.conversion;
        m_conversions << add(list, QString::fromUtf8(entry.caption), entry.shortcut,
                             [this, conversion](qlonglong n) {
                                 // The same order is made current again in the list searched anew.
                                 if (converter(conversion, n) && m_refresh)
                                     m_refresh(n);
                             });
    }
    // Runs last because setRow needs m_excluir and both lists filled; with no row, every action
    // starts disabled.
    setRow(std::nullopt);
}

QAction* OrderMenu::add(QWidget* list, const QString& caption, const QKeySequence& shortcut,
                        std::function<void(qlonglong numped)> run) {
    // The action is owned by this OrderMenu, which is itself owned by the list.
    auto* action = new QAction(caption, this);
    action->setShortcut(shortcut);
    // With WidgetShortcut the key fires only while the list widget has the focus, not anywhere in
    // the window.
    action->setShortcutContext(Qt::WidgetShortcut);
    // The row is read when the action fires, not when it is created; without a row a stray
    // shortcut does nothing.
    connect(action, &QAction::triggered, this, [this, run = std::move(run)] {
        if (m_row)
            ui::guarded([&] { run(m_row->numped); });
    });
    list->addAction(action);
    return action;
}

void OrderMenu::setRow(const std::optional<ListedOrder>& row) {
    m_row = row;
    for (QAction* action : m_prints)
        action->setEnabled(row.has_value());
    // The right is read again on every row change; an unanswered gate counts as refused, because
    // of value_or(false).
    m_excluir->setEnabled(row && core::gate(QStringLiteral("OpCancPed")).value_or(false));
    // A billed order, one whose dtfatura is set, cannot change its kind.
    for (QAction* action : m_conversions)
        action->setEnabled(row && !row->faturado);
}

void OrderMenu::addPrintsTo(QMenu& menu) const {
    for (QAction* action : m_prints)
        menu.addAction(action);
}

void OrderMenu::addDeletionTo(QMenu& menu) const {
    menu.addAction(m_excluir);
}

void OrderMenu::addConversionsTo(QMenu& menu) const {
    for (QAction* action : m_conversions)
        menu.addAction(action);
}

// The steps run in a fixed order: the permission check, the cancellation term, the notice lines
// while the order still exists, and only then the deletion. A deletion that does not happen stops
// everything after it.
void OrderMenu::excluirPedido(qlonglong numped) {
    if (!OrderDeletion::mayDelete(numped))
        return;
    documents::imprimirTermoCancelamento(numped);
    // The notice tells what the order held, so it is read before the order goes.
    const QStringList aviso = documents::avisoCancelamentoLinhas(numped);
    const Deletion deletion = OrderDeletion::run(numped);
    if (!deletion.excluido)
        return;
    // The refresh is passed 0 because a deleted order cannot be made current again.
    if (m_refresh)
        m_refresh(0);
    // With a fiscal note the notice goes only when the relay answers; without one a failure is kept
    // for later (the notice never stops the deletion, which is done by now).
    if (!deletion.notaFiscal || documents::detectarInternet())
        documents::enviarAvisoCancelamento(aviso);
}

} // namespace management
