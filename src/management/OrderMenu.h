#pragma once

#include "management/StatusMoves.h"

#include <QObject>
#include <functional>
#include <optional>

class QAction;
class QMenu;
class QWidget;

namespace management {

// The order list's entries that print the current order, delete it or change its kind, with
// their captions and shortcuts, enabled by the current row and acting on that order.
class OrderMenu : public QObject {
    Q_OBJECT
public:
    // Searches the list again; relocate is the order to make current again, 0 for none.
    using Refresh = std::function<void(qlonglong relocate)>;

    // The actions are added to the list, so their shortcuts act only while it has the focus.
    OrderMenu(QWidget* list, Refresh refresh);

    void setRow(const std::optional<ListedOrder>& row);
    void addPrintsTo(QMenu& menu) const;
    void addDeletionTo(QMenu& menu) const;
    void addConversionsTo(QMenu& menu) const;

    QAction* excluir() const { return m_excluir; }

private:
    QAction* add(QWidget* list, const QString& caption, const QKeySequence& shortcut,
                 std::function<void(qlonglong numped)> run);
    void excluirPedido(qlonglong numped);

    std::optional<ListedOrder> m_row;
    Refresh m_refresh;
    QList<QAction*> m_prints;
    QAction* m_excluir = nullptr;
    QList<QAction*> m_conversions;
};

} // namespace management
