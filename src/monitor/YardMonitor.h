#pragma once

#include "core/Money.h"
#include "db/Statement.h"

#include <QList>
#include <QSqlRecord>
#include <QString>
#include <array>

namespace monitor::yard {

// The orders whose pending parts requests are late on the server's clock: made on an earlier
// day, or today more than 20 minutes ago. No bound values.
QString lateOrdersStatement();
QList<qlonglong> lateOrders(const QList<QSqlRecord>& rows);

// The rows of the parts-request tiles, each marked late ('S') or not ('N'), by order number.
db::Statement requestRowsStatement(const QList<qlonglong>& late);

struct RequestTile {
    qlonglong numped = 0;
    int left = 0;
    bool atrasado = false;
    QString caption;
    QString hint;
};
// One tile per order, left to right as the rows come: 102 pixels from one order to the next,
// and 27 more for each further row of an order that has its tile already.
QList<RequestTile> requestTiles(const QList<QSqlRecord>& rows);

// The open internal service orders of the yard, in the workshop's sequence: the first kYardTiles,
// more than the widest wall shows in its one row of tiles. No bound values.
inline constexpr int kYardTiles = 100;
QString yardStatement();
// How many open orders are at each stage (status, count). No bound values.
QString yardCountsStatement();

// The stages shown, in the order of their counters.
inline constexpr int kStages = 5;
// The stage's index of an order status; -1 for any other.
int stageOf(const QString& status);
// The counters' captions, in the same order.
const std::array<QString, kStages>& stageCaptions();

struct YardTile {
    qlonglong numped = 0;
    int left = 0;
    int stage = 0;
    QString caption;
    QString hint;
};
struct Yard {
    QList<YardTile> tiles;
    std::array<int, kStages> counts{};
};
// One tile per order, 65 pixels apart, and the counts of the stages.
Yard yardTiles(const QList<QSqlRecord>& rows, const QList<QSqlRecord>& counts);

// A counter as the legend shows it: at least two digits.
QString counterText(int count);
// The name of the tile of an order; unique in its panel.
QString tileName(qlonglong numped);

} // namespace monitor::yard
