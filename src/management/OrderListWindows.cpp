/*
 * Registers two callbacks on TfrmProcuraDeOS: one fills the order list's context menu and one
 * opens the vehicle history. The menu filler builds a StatusMenu and an OrderMenu over the
 * window's grid and adds their shared actions to the menu in separated groups. It keeps both menus
 * set to the window's current row, using listed to turn the grid record into the ListedOrder they
 * read.
 */
#include "management/OrderListWindows.h"

#include "documents/ThermalPanel.h"
#include "lookups/HistoryLogic.h"
#include "lookups/TfrmHistorico.h"
#include "lookups/TfrmHistoricoVeiculos.h"
#include "management/OrderMenu.h"
#include "management/StatusMenu.h"
#include "management/TfrmProcuraDeOS.h"

#include <QMenu>
#include <QTableView>

namespace management {

namespace {

// Copies numped, status, tipopedido and placa of the current record, and sets faturado when
// dtfatura is not null; with no current record it gives nullopt, and both menus then disable every
// entry.
std::optional<ListedOrder> listed(const std::optional<QSqlRecord>& row) {
    if (!row)
        return std::nullopt;
    return ListedOrder{
        row->value(QStringLiteral("numped")).toLongLong(), row->value(QStringLiteral("status")).toString(),
        row->value(QStringLiteral("tipopedido")).toString(), !row->value(QStringLiteral("dtfatura")).isNull(),
        row->value(QStringLiteral("placa")).toString()};
}

} // namespace

void registerOrderListWindows() {
    // Both menus are parented to the grid, so their actions and connections live as long as the
    // grid does, not only as long as this menu.
    TfrmProcuraDeOS::setMenuFiller([](TfrmProcuraDeOS& window, QMenu& menu) {
        // Both refresh callbacks drop the order number they receive, so the window is only
        // searched again and is not told which order to make current.
        auto* moves = new StatusMenu(
            window.grid(),
            // The list is searched again; the moved order is found in it as the user left it.
            [&window](qlonglong) { window.refresh(); },
            [&window](const QString& placa) {
                // The history dialog is a modal local owned by the window; it is destroyed as soon
                // as exec returns.
                lookups::TfrmHistorico history(lookups::historyByPlate(placa, false), &window);
                history.exec();
            });
        auto* orders = new OrderMenu(window.grid(), [&window](qlonglong) { window.refresh(); });
        // The receipt printer's settings, opened from the list's top and switched on by a coupon.
        auto* thermal = new documents::ThermalPanel(&window);
        thermal->addOpenButton(window.thermalSettingsPlace(), window.grid());
        // Only the six status changes go in this first group; the vehicle history and the finish
        // notice come from the same StatusMenu but are placed further down, each between
        // separators.
        for (const Move move : {Move::AguardandoRetirada, Move::AguardandoAprovacao, Move::Aprovar,
                                Move::AguardandoPeca, Move::Entregue, Move::Reabrir})
            menu.addAction(moves->action(move));
        menu.addSeparator();
        menu.addAction(moves->action(Move::HistoricoVeiculo));
        menu.addSeparator();
        orders->addPrintsTo(menu);
        menu.addSeparator();
        orders->addDeletionTo(menu);
        menu.addSeparator();
        menu.addAction(moves->action(Move::InformarFinalizacao));
        menu.addSeparator();
        orders->addConversionsTo(menu);
        // One ListedOrder goes to both menus, so their enabled states always describe the same
        // row.
        const auto follow = [&window, moves, orders] {
            const std::optional<ListedOrder> row = listed(window.currentRow());
            moves->setRow(row);
            orders->setRow(row);
        };
        // The moves menu is the connection's context, so the connection ends when that menu is
        // destroyed.
        QObject::connect(&window, &TfrmProcuraDeOS::currentRowChanged, moves, follow);
        // Called once now, so the entries already match the row that is current while the menu is
        // being filled.
        follow();
    });
    // The vehicle history dialog runs modally, owned by the widget the window passes in.
    TfrmProcuraDeOS::setHistoryOpener([](QWidget* owner) {
        lookups::TfrmHistoricoVeiculos vehicles(owner);
        vehicles.exec();
    });
}

} // namespace management
