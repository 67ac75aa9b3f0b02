#pragma once

#include <QHash>
#include <QList>
#include <QString>

namespace load {

// What must hold of the database after a run, whatever the workstations did and whatever failed.
// Read at the start (the stock each product had, counting what existing lines took) and checked
// at the end.
class Invariants {
public:
    // Reads the starting figures on the program's connection. Throws db::Error.
    explicit Invariants(qlonglong primeiroPedido);

    struct Check {
        QString name;
        QStringList faults; // empty when it holds
    };
    // approvedOnce: the requests a workstation reported approved, with how many times.
    QList<Check> check(const QHash<qlonglong, int>& approvedOnce) const;

private:
    qlonglong m_primeiroPedido;
    // Per product: its stock plus what the non-budget lines hold; a move changes both sides.
    QHash<qlonglong, double> m_merchandise;
    // Per service (and anything not sold from stock): the stock, which nothing moves.
    QHash<qlonglong, double> m_fixed;
};

} // namespace load
