#pragma once

#include <QSqlDatabase>

namespace orders {

// Puts an order in the workshop queue: the next place (one after the largest place of the other
// service orders, 0 when there is no other) and its problems being typed released ('D' to 'L').
// The place comes from one update of the queue's own row, so two workstations never get the same
// one. Runs inside the caller's transaction (or its own); returns the place. Throws db::Error,
// also when the order is gone.
qlonglong enfileira(qlonglong numped,
                    const QSqlDatabase& database = QSqlDatabase::database(QStringLiteral("UniConnection1"),
                                                                          false));

} // namespace orders
