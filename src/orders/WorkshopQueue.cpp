#include "orders/WorkshopQueue.h"

#include "db/Database.h"
#include "db/RowBuffer.h"
#include "db/Transaction.h"

#include <QSqlQuery>

namespace orders {

namespace {
// The place is taken and remembered by one update of one row, which a second workstation can only
// run after this one's transaction ends: no two get the same place. The other orders' largest place
// (a plain read, no locks held) still counts, so places written elsewhere are never given again;
// being a little old does not matter, the queue's row is always current.
QSqlQuery proximaPosicao(const QVariant& maiorDosOutros, const QSqlDatabase& database) {
    return db::exec(
        QStringLiteral(
            "update filaoficina set ultima = last_insert_id(greatest(ultima, ?) + 1) where id = 1"),
        {maiorDosOutros}, database);
}
} // namespace

qlonglong enfileira(qlonglong numped, const QSqlDatabase& database) {
    db::Transaction transaction(database);
    // No other service order: the place is 0. Read backwards off idx_pedido_tipoos_sequencia and
    // stopped at the first other order: a max() beside "numped <> ?" read every order (0.4-1 s).
    QSqlQuery maior = db::exec(QStringLiteral("select Sequencia from pedido where TipoOS = 'S' and Sequencia is "
                                              "not null and numped <> ? order by Sequencia desc limit 1"),
                               {numped}, database);
    const QVariant maiorDosOutros = maior.next() ? maior.value(0) : QVariant(-1);
    if (proximaPosicao(maiorDosOutros, database).numRowsAffected() == 0) {
        // The queue's row was never made (or was deleted): start it and take the place again.
        db::exec(QStringLiteral("insert ignore into filaoficina (id, ultima) values (1, -1)"), {}, database);
        proximaPosicao(maiorDosOutros, database);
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
