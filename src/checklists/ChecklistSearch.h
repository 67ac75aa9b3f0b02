#pragma once

#include "ui/SearchList.h"

namespace checklists {

// How a typed name is looked for: through the few names that hold it, or, when many do, among
// the newest orders.
enum class ChecklistNames { Few, Many };

// The orders the filling window lists to switch to another order's checklist: by customer name,
// plate fragment or order number, the newest 50; with nothing typed, every order newest first,
// page by page.
class ChecklistOrderList : public ui::SearchList {
    Q_OBJECT
public:
    explicit ChecklistOrderList(QObject* parent = nullptr);

    static constexpr int kLimit = 50;
    // The statement for a typed text (not empty): its rows at once.
    static db::Statement textStatement(const QString& text, ChecklistNames names);

protected:
    db::Statement pageStatement(const QString& text, const QSqlRecord* after) const override;
    std::optional<Plan> pagePlan(const QString& text, const QSqlRecord* after) const override;
    bool morePagesAfter(const QList<QSqlRecord>& page) const override;
};

// The orders that have a checklist, by customer name, plate fragment or order number, whatever
// their status: the newest 200 by order date.
class ClosedChecklistList : public ui::SearchList {
    Q_OBJECT
public:
    explicit ClosedChecklistList(QObject* parent = nullptr);

    static constexpr int kLimit = 200;
    static db::Statement statement(const QString& text, ChecklistNames names);

protected:
    db::Statement pageStatement(const QString& text, const QSqlRecord* after) const override;
    std::optional<Plan> pagePlan(const QString& text, const QSqlRecord* after) const override;
};

// The order number a typed text stands for: its digits; none (or too many) stand for order 0.
qlonglong typedOrderNumber(const QString& text);

} // namespace checklists
