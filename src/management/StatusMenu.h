#pragma once

#include "management/StatusMoves.h"

#include <QObject>
#include <functional>
#include <map>
#include <optional>

class QAction;
class QMenu;
class QWidget;

namespace management {

// The status entries of the order list's context menu: one action per move, with its caption and
// shortcut, enabled by the current row and running its move on that row.
class StatusMenu : public QObject {
    Q_OBJECT
public:
    // Searches the list again after a move; relocate is the order to make current again by its
    // number, 0 to leave the current row where the search leaves it.
    using Refresh = std::function<void(qlonglong relocate)>;
    // Opens the vehicle history of a plate as the row shows it; without one the entry stays disabled.
    using VehicleHistory = std::function<void(const QString& placa)>;

    // The actions are added to the list, so their shortcuts act only while it has the focus.
    StatusMenu(QWidget* list, Refresh refresh, VehicleHistory vehicleHistory = {});

    // Call whenever the current row changes; nullopt when the list has none (every entry disabled).
    void setRow(const std::optional<ListedOrder>& row);
    QAction* action(Move move) const { return m_actions.at(move); }

private:
    void run(Move move);

    std::map<Move, QAction*> m_actions;
    std::optional<ListedOrder> m_row;
    Refresh m_refresh;
    VehicleHistory m_vehicleHistory;
};

} // namespace management
