#include "orders/WorkshopQueue.h"

#include "db/Database.h"
#include "db/RowBuffer.h"
#include "db/Transaction.h"

#include <QSqlQuery>

namespace orders {

namespace {
// The place is taken and remembered in one statement on one row: no read of the largest place
// followed by a write that another workstation could overtake. The other orders' largest place
// still counts, so places written by older programs are never given again.
QSqlQuery proximaPosicao(qlonglong numped, const QSqlDatabase& database) {
    return db::exec(QStringLiteral("update filaoficina set ultima = last_insert_id(greatest(ultima, "
                                   "(select ifnull(max(Sequencia), -1) from pedido where TipoOS = 'S' "
                                   "and numped <> ?)) + 1) where id = 1"),
                    {numped}, database);
}
} // namespace

qlonglong enfileira(qlonglong numped, const QSqlDatabase& database) {
    db::Transaction transaction(database);
    if (proximaPosicao(numped, database).numRowsAffected() == 0) {
        // The queue's row was never made (or was deleted): start it and take the place again.
        db::exec(QStringLiteral("insert ignore into filaoficina (id, ultima) values (1, -1)"), {}, database);
        proximaPosicao(numped, database);
    }
    const qlonglong posicao =
        db::scalar(QStringLiteral("select last_insert_id()"), {}, database).toLongLong();
    const QSqlQuery pedido =
        db::exec(QStringLiteral("update pedido set Sequencia=? where numped=?"), {posicao, numped}, database);
    db::requireRow(pedido, QStringLiteral("pedido"), QStringLiteral("numped"), numped, database);
    db::exec(QStringLiteral("update problemaitens set status='L' where numped=? and status='D'"), {numped},
             database);
    transaction.commit();
    return posicao;
}

} // namespace orders
