/*
 * Builds the SQL text for the wall display's queries and turns their result rows into tile
 * descriptions with pixel positions, captions and hints, without touching any widget. The
 * parts-request side runs in two steps: lateOrdersStatement() finds late orders, lateOrders()
 * reads their numbers, and requestRowsStatement() marks each request row late or not;
 * requestTiles() then lays out one tile per order. The yard side pairs the rows of yardStatement()
 * with the counts of yardCountsStatement() in yardTiles(), mapping each status to its stage
 * through stageOf().
 */
#include "monitor/YardMonitor.h"

#include <QSet>

namespace monitor::yard {

namespace {

// The shared head of both halves of the request statement. Subqueries read each request's vehicle
// from its order and its box description, and the late mark is appended after the trailing comma.
const QString kRequestColumns = QStringLiteral(
    "select codsolicitacao, dtsolicitacao, hrsolicitacao, status, "
    "(select pedido.placa from pedido where pedido.numped=solicitacaoitens.numped) as placa, numped, "
    "(select pedido.modelo from pedido where pedido.numped=solicitacaoitens.numped) as MODELO, "
    "(select pedido.COR from pedido where pedido.numped=solicitacaoitens.numped) as COR, "
    "(select pedido.Marca from pedido where pedido.numped=solicitacaoitens.numped) as MARCA, "
    "(select cadbox.Descricao from cadbox where cadbox.CodBox = solicitacaoitens.codbox) box, ");

// The open internal service orders of the five stages since the monitor began.
const QString kOpenOrders =
    QStringLiteral(" where pedido.dtpedido>=20230901 and pedido.dtfatura is null and pedido.tipoos='S' "
                   "and pedido.tipopedido='I' and pedido.status IN ('A','I','P','O','R')");

// Reads a column by name as text; a missing column or a null value gives an empty string.
QString text(const QSqlRecord& row, const char* column) {
    return row.value(QLatin1String(column)).toString();
}

} // namespace

QString lateOrdersStatement() {
    return QStringLiteral(
        "select solicitacaoitens.numped from solicitacaoitens where status='P' "
        "and dtsolicitacao=current_date and TIMEDIFF(current_time, hrsolicitacao)>'00:20:00' "
        "union "
        "select solicitacaoitens.numped from solicitacaoitens where status='P' "
        "and dtsolicitacao<>current_date "
        "group by numped order by numped");
}

// Only the first column of each row is read, in the rows' order.
QList<qlonglong> lateOrders(const QList<QSqlRecord>& rows) {
    QList<qlonglong> numbers;
    for (const QSqlRecord& row : rows)
        numbers << row.value(0).toLongLong();
    return numbers;
}

db::Statement requestRowsStatement(const QList<qlonglong>& late) {
    db::Statement statement;
    statement.sql =
        kRequestColumns + QStringLiteral(" 'N' as Atrasado from solicitacaoitens where status='P'");
    // With no late order the statement is the single 'N' half. Otherwise each number gets a
    // placeholder and is bound twice, once for each list: late orders {12, 40} give the values 12,
    // 40, 12, 40 and the lists "not in (?,?)" and "in (?,?)".
    if (!late.isEmpty()) {
        QStringList marks;
        for (qlonglong numped : late) {
            marks << QStringLiteral("?");
            statement.values << numped;
        }
        const QString list = marks.join(u',');
        statement.values += statement.values;
        // Without a grouping of its own the first half lists every request of an order on time:
        // each further one widens the gap before the next tile.
        statement.sql += QStringLiteral(" and numped not in (%1) union ").arg(list) + kRequestColumns +
                         QStringLiteral(" 'S' as Atrasado from solicitacaoitens where status='P' "
                                        "and numped in (%1)")
                             .arg(list);
    }
    // Ends the statement in both cases, so the last part is grouped and the result is sorted by
    // order number.
    statement.sql += QStringLiteral(" group by numped order by numped");
    return statement;
}

QList<RequestTile> requestTiles(const QList<QSqlRecord>& rows) {
    QList<RequestTile> tiles;
    QSet<qlonglong> shown;
    // x is the left edge of the next tile. Rows for orders 5, 5, 7 give tile 5 at 1; x then
    // becomes 1+75+27=103, the repeated row adds 27 to make 130, and tile 7 starts at 130.
    int x = 1;
    for (const QSqlRecord& row : rows) {
        const qlonglong numped = row.value(QStringLiteral("numped")).toLongLong();
        if (!shown.contains(numped)) {
            shown.insert(numped);
            RequestTile tile;
            tile.numped = numped;
            tile.left = x;
            // Late only when the row's mark is exactly "S".
            tile.atrasado = text(row, "Atrasado") == QStringLiteral("S");
            tile.caption = text(row, "placa") + QStringLiteral(" \n") + text(row, "MARCA");
            tile.hint = QStringList{QStringLiteral("Nº OS: ") + QString::number(numped), text(row, "MARCA"),
                                    text(row, "MODELO"), text(row, "COR"), text(row, "box")}
                            .join(u'\n');
            tiles << tile;
            x += 75;
        }
        x += 27;
    }
    return tiles;
}

// The inner select returns at most kYardTiles order numbers with their sequence, read through the
// named index. The outer joins read the full order, customer and currency only for those. The
// outer ordering repeats the inner one because a join does not keep the order of a derived table.
QString yardStatement() {
    // The first orders are picked and sorted on the index alone; only the rows of their tiles are read.
    return QStringLiteral(
               "select pedido.vlliquido, cadcliente.codcli, cadcliente.cliente, pedido.numped, "
               "pedido.dtpedido, "
               "pedido.funcfechaos, pedido.dtfatura, pedido.funcreabreos, pedido.tipopedido, "
               "pedido.usuarioaguardaretirada, pedido.codusuarioaguadaretirarada, "
               "pedido.status, pedido.dtprevisao, pedido.osgarantia, pedido.obsinterna, "
               "pedido.marca, pedido.modelo, pedido.placa, cadmoeda.moeda "
               "from (select pedido.numped, pedido.Sequencia from pedido force index (idx_pedido_patio) "
               "join cadcliente on cadcliente.codcli=pedido.codcli") +
           kOpenOrders +
           QStringLiteral(" order by pedido.Sequencia, pedido.numped limit %1) patio "
                          "join pedido on pedido.numped=patio.numped "
                          "join cadcliente on cadcliente.codcli=pedido.codcli "
                          "left join cadmoeda on cadmoeda.codmoeda=pedido.codmoeda "
                          "order by patio.Sequencia, patio.numped")
               .arg(kYardTiles);
}

// One row per status present among the open orders, counted with the same index and filter as the
// tiles.
QString yardCountsStatement() {
    // An order always has its customer (the registry keeps a customer with orders): counted
    // without reading the customers.
    return QStringLiteral("select pedido.status, count(*) from pedido force index (idx_pedido_patio)") +
           kOpenOrders + QStringLiteral(" and pedido.codcli is not null group by pedido.status");
}

// A status's position in this list is its stage: "I" gives 0 and "R" gives 4. Any other status,
// including the empty one, gives -1.
int stageOf(const QString& status) {
    static const QStringList order{QStringLiteral("I"), QStringLiteral("O"), QStringLiteral("A"),
                                   QStringLiteral("P"), QStringLiteral("R")};
    return int(order.indexOf(status));
}

const std::array<QString, kStages>& stageCaptions() {
    static const std::array<QString, kStages> captions{
        QStringLiteral("EM INSPEÇÃO"), QStringLiteral("AGUARDANDO APROVAÇÃO DO CLIENTE"),
        QStringLiteral("APROVADOS"), QStringLiteral("AGUARDANDO PEÇA"),
        QStringLiteral("AGUARDANDO RETIRADA")};
    return captions;
}

Yard yardTiles(const QList<QSqlRecord>& rows, const QList<QSqlRecord>& counts) {
    Yard yard;
    // Counts for a status outside the five are dropped, and a stage with no row stays 0.
    for (const QSqlRecord& count : counts) {
        const int stage = stageOf(count.value(0).toString());
        if (stage >= 0)
            yard.counts[std::size_t(stage)] = count.value(1).toInt();
    }
    // Tiles are 65 pixels apart starting at x 1, so the third tile starts at 131.
    int x = 1;
    for (const QSqlRecord& row : rows) {
        const int stage = stageOf(text(row, "status"));
        if (stage < 0) // the statement lists only the five stages
            continue;
        YardTile tile;
        tile.numped = row.value(QStringLiteral("numped")).toLongLong();
        tile.left = x;
        tile.stage = stage;
        const QString placa = text(row, "placa");
        // An order without a plate is still shown, with a fixed caption.
        tile.caption = placa.isEmpty() ? QStringLiteral("SEM PLACA") : placa;
        tile.hint =
            QStringList{QStringLiteral("Nº OS: ") + QString::number(tile.numped),
                        text(row, "cliente"),
                        text(row, "marca"),
                        text(row, "modelo"),
                        QStringLiteral("VALOR ATÉ O MOMENTO"),
                        QStringLiteral("R$ ") +
                            core::Money::fromVariant(row.value(QStringLiteral("vlliquido"))).toString(2)}
                .join(u'\n');
        yard.tiles << tile;
        x += 65;
    }
    return yard;
}

// Padded with zeros to two digits: 7 gives "07", while 123 stays "123".
QString counterText(int count) {
    return QStringLiteral("%1").arg(count, 2, 10, QLatin1Char('0'));
}

// Padded with zeros to five digits: order 42 gives "Btn00042". Longer numbers keep all their
// digits, so distinct numbers give distinct names.
QString tileName(qlonglong numped) {
    return QStringLiteral("Btn%1").arg(numped, 5, 10, QLatin1Char('0'));
}

} // namespace monitor::yard
