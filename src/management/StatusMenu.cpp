/*
 * Builds one action per entry of a fixed eight-entry table and stores it in m_actions under its
 * move. Each action is attached to the list so its shortcut acts while the list has the focus.
 * setRow remembers the row and enables each action by menuEnabled. run acts on that row: it opens
 * the vehicle history directly, or runs a status move through StatusMoves and then asks for a
 * refresh.
 */
#include "management/StatusMenu.h"

#include "ui/Guarded.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QWidget>
#include <array>

namespace management {

namespace {

struct Entry {
    Move move;
    const char* caption;
    QKeySequence shortcut;
};

// The table is built once, on the first call; it lists every move, so action(move) finds each one.
const std::array<Entry, 8>& entries() {
    static const std::array<Entry, 8> all{{
        {Move::AguardandoRetirada, "Deixar \"OS\" como Aguardando Retirada ", QKeySequence(Qt::Key_F2)},
        {Move::AguardandoAprovacao, "Aguardando Aprovação do Cliente ", QKeySequence(Qt::Key_F3)},
        {Move::Aprovar, "Aprovar  \"OS\" para Conserto ", QKeySequence(Qt::Key_F4)},
        {Move::AguardandoPeca, "Colocar como AGUARDANDO PEÇA", QKeySequence(Qt::Key_F5)},
        {Move::Entregue, "Colocar como ENTREGUE", QKeySequence(Qt::CTRL | Qt::Key_E)},
        {Move::Reabrir, "Reabrir \"OS\"", QKeySequence()},
        {Move::HistoricoVeiculo, "Histórico desse Veículo", QKeySequence(Qt::CTRL | Qt::Key_Q)},
        {Move::InformarFinalizacao, "INFORMAR FINALIZAÇÃO DO SERVIÇO AO CLIENTE", QKeySequence()},
    }};
    return all;
}

} // namespace

StatusMenu::StatusMenu(QWidget* list, Refresh refresh, VehicleHistory vehicleHistory)
    : QObject(list), m_refresh(std::move(refresh)), m_vehicleHistory(std::move(vehicleHistory)) {
    for (const Entry& entry : entries()) {
        auto* action = new QAction(QString::fromUtf8(entry.caption), this);
        action->setShortcut(entry.shortcut);
        action->setShortcutContext(Qt::WidgetShortcut);
        const Move move = entry.move;
        connect(action, &QAction::triggered, this, [this, move] { run(move); });
        list->addAction(action);
        // action() looks moves up with at(), which throws for a move missing from this table.
        m_actions[move] = action;
    }
    setRow(std::nullopt);
}

void StatusMenu::setRow(const std::optional<ListedOrder>& row) {
    m_row = row;
    for (const auto& [move, action] : m_actions) {
        // The history entry also needs a VehicleHistory callback; every other move depends only on
        // menuEnabled and the row.
        const bool opener = move != Move::HistoricoVeiculo || m_vehicleHistory;
        action->setEnabled(row && opener && menuEnabled(move, *row));
    }
}

void StatusMenu::run(Move move) {
    if (!m_row)
        return;
    // The row is copied, so the number used for the move and the refresh does not depend on m_row
    // changing meanwhile.
    const ListedOrder row = *m_row;
    if (move == Move::HistoricoVeiculo) {
        // When hasVehicleHistory rejects the plate, nothing opens and no message is shown.
        if (hasVehicleHistory(row.placa))
            m_vehicleHistory(row.placa);
        return;
    }
    bool moved = false;
    // moved stays false unless StatusMoves::run finishes and reports a change.
    ui::guarded([&] { moved = StatusMoves::run(move, row.numped); });
    // Calling the customer changes nothing the list shows.
    if (!moved || move == Move::InformarFinalizacao)
        return;
    // Only a delivery and a reopening ask the list to make the same order current again; every
    // other move passes 0.
    const bool relocate = move == Move::Entregue || move == Move::Reabrir;
    if (m_refresh)
        m_refresh(relocate ? row.numped : 0);
}

} // namespace management
