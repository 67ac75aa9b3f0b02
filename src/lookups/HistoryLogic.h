#pragma once

#include "orders/OrderFragments.h"
#include "ui/PeriodSearchList.h"
#include "ui/SearchList.h"

#include <QDate>
#include <optional>

namespace orders {
class ServiceOrder;
}

namespace lookups {

// The orders of one vehicle, newest first. Plates are compared without their dash on both
// sides, through the stored dash-free copy, so a plate kept as "ABC-1234" finds itself.
// withStaff adds the order's adviser, technician and estimator, as the editor shows them.
db::Statement historyByPlate(const QString& plate, bool withStaff);
// The editor's vehicle: by plate when the plate has a digit, else by chassis when the
// chassis has one, else nothing.
std::optional<db::Statement> historyOfOrder(const orders::ServiceOrder& order);
// One order's lines, services after parts, and its reported defects.
db::Statement orderLines(const QVariant& numped);
db::Statement orderDefects(const QVariant& numped);

// A list whose statement its window gives: a vehicle's orders, an order's lines or defects.
// Every statement here reads a few rows by index; none has pages.
class StatementList : public ui::SearchList {
    Q_OBJECT
public:
    StatementList(QList<ui::SearchColumn> columns, QObject* parent = nullptr);
    // Runs the statement; an empty one clears the list.
    void show(const db::Statement& statement);

protected:
    db::Statement pageStatement(const QString& text, const QSqlRecord* after) const override;

private:
    db::Statement m_statement;
};

// "Histórico de Veículos": the vehicles (plate, model and brand) whose plate, brand or
// model holds the text, or one of whose orders has the text's digits as its number, with
// the number of their orders and the staff of the latest one. In pages, in plate order.
class VehicleSearchLogic : public ui::SearchList {
    Q_OBJECT
public:
    explicit VehicleSearchLogic(QObject* parent = nullptr);
    // The order lines of the listed vehicle, newest order first; its model and brand may be null.
    db::Statement lines(int row) const;

    // A page of vehicles: walking every vehicle in order, or from the orders the text's fragments
    // find (a rare text). Public so that tests run both.
    static db::Statement statement(const QString& text, const QSqlRecord* after, int pageSize,
                                   bool fromFragments);
    // The fields the text is looked for in, besides the order number.
    static constexpr unsigned kFields = orders::InPlate | orders::InModel | orders::InBrand;

protected:
    db::Statement pageStatement(const QString& text, const QSqlRecord* after) const override;
    std::optional<Plan> pagePlan(const QString& text, const QSqlRecord* after) const override;
};

// "Consulta Observação": the service orders of a period (both ends included) whose
// chassis, model, brand, plate or customer holds the text, or whose number holds its digits.
class ObservationSearchLogic : public ui::PeriodSearchList {
    Q_OBJECT
public:
    // Opens on the last thirty days.
    explicit ObservationSearchLogic(QObject* parent = nullptr);

protected:
    db::Statement pageStatement(const QString& text, const QSqlRecord* after) const override;
};

} // namespace lookups
