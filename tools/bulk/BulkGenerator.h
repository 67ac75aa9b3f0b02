#pragma once

#include <QSqlDatabase>
#include <QString>
#include <functional>

namespace bulk {

// How much a bulk run adds. The defaults are a big chain workshop: five years of
// service orders.
struct BulkSize {
    qint64 orders = 1'000'000;
    int linesPerOrder = 5; // average: an order has 1 to 2n-1 lines (a few new ones have none)
    qint64 customers = 200'000;
    qint64 products = 20'000; // about a quarter of them services
    qint64 employees = 80;
    int bays = 12;            // the workshop is brought up to this many active bays
    qint64 appointments = -1; // -1: one for every 25 orders
    int years = 5;            // the orders' dates end today
    qint64 chunk = 50'000;    // orders per statement: keeps undo and locks small
};

// The rows a run added, table by table.
struct BulkCounts {
    qint64 customers = 0;
    qint64 products = 0;
    qint64 employees = 0;
    qint64 bays = 0;
    qint64 vehicles = 0;
    qint64 orders = 0;
    qint64 problems = 0;
    qint64 lines = 0;
    qint64 technicians = 0;
    qint64 appointments = 0;
};

// Fills an installed database (empty or not) with data shaped like a real workshop's,
// for benchmarks and load tests. Every row comes from INSERT ... SELECT over the
// server's sequence tables, with values that are fixed functions of the row's number,
// so a run is repeatable and sends a few hundred statements whatever its size. Keys
// start above each table's current largest key, so a run can follow another.
class BulkGenerator {
public:
    using Progress = std::function<void(const QString& message)>;

    explicit BulkGenerator(QSqlDatabase database) : m_database(std::move(database)) {}
    void setProgress(Progress progress) { m_progress = std::move(progress); }

    // Throws db::Error on a refused statement, an invalid size or a server without
    // the Sequence engine.
    BulkCounts run(const BulkSize& size);

private:
    class Run;
    QSqlDatabase m_database;
    Progress m_progress;
};

} // namespace bulk
