/*
 * Builds the SQL statements behind the vehicle-history and observation windows, and the lists that
 * run them. Free functions return fixed statements for one vehicle's orders and for an order's
 * lines and defects; StatementList runs whichever statement its window last handed it.
 * VehicleSearchLogic groups orders by plate, model and brand in keyset pages, either scanning
 * pedido or, when the text's fragments are few, starting from the orders they match. pagePlan
 * first asks the fragments' question and picks the statement from its answer.
 * ObservationSearchLogic filters orders by text and by the period its base class holds.
 */
#include "lookups/HistoryLogic.h"

#include "db/Columns.h"
#include "orders/OrderFragments.h"
#include "orders/ServiceOrder.h"
#include "ui/TextHelpers.h"

#include <algorithm>

namespace lookups {

namespace {

using Format = ui::SearchColumn::Format;

// Decides whether a plate or chassis is really filled in; a blank value or one like "---" has no
// digit and is skipped.
bool hasDigit(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

// The select list ends without a trailing comma, so kStaff, which opens with one, can be appended
// or left out.
const QString kHistorySelect = QStringLiteral(
    " select pedido.dtpedido, pedido.numped, pedido.HrPedido, cadcliente.codcli, cadcliente.cliente, "
    "pedido.kilometragem, pedido.placa, pedido.numchassi, cadfunc.nome, pedido.Cor, pedido.modelo, "
    "pedido.ano, "
    "pedido.Marca, 'NOVO' sistema");
// Each name is its own subquery on cadfunc keyed by a different code, so an order with no
// technician gives a null Tecnico instead of losing the row.
const QString kStaff = QStringLiteral(
    ", (select cadfunc.nome from cadfunc where cadfunc.codfunc=pedido.codfunc) Responsavel, "
    "(select cadfunc.nome from cadfunc where cadfunc.codfunc=pedido.codfuncTecnico) Tecnico, "
    "(select cadfunc.nome from cadfunc where cadfunc.codfunc=pedido.codfuncOrcamento) Orcamentista");
// Left joins keep orders whose customer or employee is missing; those name columns come back null.
const QString kHistoryJoins =
    QStringLiteral(" from pedido left join cadcliente on pedido.codcli = cadcliente.codcli "
                   "left join cadfunc on pedido.codfunc = cadfunc.codfunc");

// Null sorts first: the rows after a null value are those with a value; after a value,
// those with a greater one.
QString greater(const QString& column, const QVariant& value, QVariantList& values) {
    // Example: a null modelo gives "modelo is not null" and binds nothing; "FOX" gives "modelo >
    // ?" and appends "FOX" to values, so callers must append their own values in the order the
    // placeholders are written.
    if (value.isNull())
        return column + QStringLiteral(" is not null");
    values << value;
    return column + QStringLiteral(" > ?");
}

} // namespace

db::Statement historyByPlate(const QString& plate, bool withStaff) {
    // kStaff goes between the select list and the joins because its subqueries are select columns;
    // without withStaff the rows have no Responsavel, Tecnico or Orcamentista.
    return {kHistorySelect + (withStaff ? kStaff : QString()) + kHistoryJoins +
                QStringLiteral(" where pedido.placa_sem_traco = REPLACE(?, '-', '') order by dtpedido desc"),
            {plate}};
}

std::optional<db::Statement> historyOfOrder(const orders::ServiceOrder& order) {
    const QString placa = order.text(db::col::pedido::placa);
    // The plate wins whenever it has a digit, even if the chassis also has one; only this path
    // asks for the staff columns.
    if (hasDigit(placa))
        return historyByPlate(placa, true);
    const QString chassi = order.text(db::col::pedido::numchassi);
    // The bound chassis is compared as it stands, against the stored chassis with its dashes
    // removed; this path has no staff columns.
    if (hasDigit(chassi))
        return db::Statement{
            kHistorySelect + kHistoryJoins +
                QStringLiteral(" where REPLACE(pedido.numchassi,'-', '') = ? order by dtpedido desc"),
            {chassi}};
    // Neither value has a digit, so the editor opens no history window.
    return std::nullopt;
}

db::Statement orderLines(const QVariant& numped) {
    // servico is 'N' for products with revenda 'S' and 'S' for all others, so ordering by servico
    // puts parts before services, each group by description; the comma join drops lines whose
    // product is not in cadprod.
    return {QStringLiteral(
                "select pedidoitens.numped, pedidoitens.dtpedido, pedidoitens.codprod, cadprod.descricao, "
                "cadprod.und, pedidoitens.qt, pedidoitens.vlliq total, "
                "if (cadprod.revenda='S','N','S') servico from pedidoitens, cadprod "
                "where pedidoitens.codprod = cadprod.codprod and pedidoitens.numped=? "
                "order by servico, descricao"),
            {numped}};
}

db::Statement orderDefects(const QVariant& numped) {
    return {QStringLiteral("select * from problemaitens where numped=?"), {numped}};
}

StatementList::StatementList(QList<ui::SearchColumn> columns, QObject* parent)
    : ui::SearchList(std::move(columns), 0, parent) {}

void StatementList::show(const db::Statement& statement) {
    // Kept in the member because the base asks pageStatement for the statement on each refresh,
    // not only this one.
    m_statement = statement;
    refresh();
}

// The search text and last row are ignored: the list always holds exactly the stored statement's
// rows.
db::Statement StatementList::pageStatement(const QString&, const QSqlRecord*) const {
    // Before a statement is given the list is empty.
    return m_statement.sql.isEmpty() ? db::Statement{QStringLiteral("select 1 from dual where false"), {}}
                                     : m_statement;
}

// Pages of 200 groups, in plate, model and brand order.
VehicleSearchLogic::VehicleSearchLogic(QObject* parent)
    : ui::SearchList({{QStringLiteral("PLACA"), QStringLiteral("placa")},
                      {QStringLiteral("MODELO"), QStringLiteral("modelo")},
                      {QStringLiteral("MARCA"), QStringLiteral("marca")},
                      {QStringLiteral("QTDE"), QStringLiteral("qtde")},
                      {QStringLiteral("ORÇAMENTISTA"), QStringLiteral("Orcamentista")},
                      {QStringLiteral("RESPONSÁVEL"), QStringLiteral("Responsavel")},
                      {QStringLiteral("TÉCNICO"), QStringLiteral("Tecnico")}},
                     200, parent) {
    // Searches with an empty text as soon as the list exists, so the window opens already filled.
    search(QString());
}

db::Statement VehicleSearchLogic::statement(const QString& text, const QSqlRecord* after, int pageSize,
                                            bool fromFragments) {
    // The groups are read in order from the index on plate, model and brand (the order
    // number is in every index entry); a page stops the scan. A rare text starts instead from
    // the orders its fragments find, and from the order its digits number. The staff are
    // those of the vehicle's latest order.
    const QString like = db::likeText(text);
    // QString::toLongLong returns 0 when its input holds no number, so the numped = ? test then
    // looks for order 0.
    const qlonglong number = ui::SoNumeros(text).toLongLong();
    QVariantList values;
    QString source = QStringLiteral("pedido");
    // The source becomes a derived table: the distinct order numbers the fragments' candidates
    // find, plus the order the number names. straight_join makes the database read that small set
    // first and fetch each pedido row by its key.
    if (fromFragments) {
        const db::Statement candidates = orders::OrderFragments::of(text, kFields)->candidates();
        source = QStringLiteral("(select distinct numped from (") + candidates.sql +
                 QStringLiteral(" union all select numped from pedido where numped = ?) c) candidatos "
                                "straight_join pedido on pedido.numped = candidatos.numped");
        // The values follow the placeholders left to right: the candidates' own values, then the
        // number for the union's numped = ?.
        values << candidates.values << number;
    }
    // Three likes for model, brand and plate, and the number for pedido.numped = ?, in the where
    // clause's order.
    values << like << like << like << number;
    QString keyset;
    // Keyset paging: after is the last row of the previous page. Example: ABC1234, FOX, null marca
    // gives "placa > ? or (placa = ? and (modelo > ? or (modelo <=> ? and marca is not null)))"
    // with values ABC1234, ABC1234, FOX, FOX. The plate uses plain comparison because
    // LENGTH(placa)>3 already excludes null plates.
    if (after) {
        const QVariant placa = after->value(QStringLiteral("placa"));
        const QVariant modelo = after->value(QStringLiteral("modelo"));
        const QVariant marca = after->value(QStringLiteral("marca"));
        // The placeholders in the order they are written.
        values << placa << placa;
        keyset = QStringLiteral(" and (placa > ? or (placa = ? and (") +
                 greater(QStringLiteral("modelo"), modelo, values);
        // This second modelo binds the <=> placeholder, written after greater's own; <=> lets a
        // null model equal a null model.
        values << modelo;
        keyset += QStringLiteral(" or (modelo <=> ? and ") + greater(QStringLiteral("marca"), marca, values) +
                  QStringLiteral("))))");
    }
    // The inner query groups and limits to one page before the join, so the staff subqueries run
    // only for that page's rows, on each group's latest order (its max numped). The page size goes
    // into the text through arg, not a placeholder.
    return {QStringLiteral(
                "select v.placa, v.modelo, v.marca, v.qtde, "
                "(select cadfunc.nome from cadfunc where cadfunc.codfunc=p.codfunc) Responsavel, "
                "(select cadfunc.nome from cadfunc where cadfunc.codfunc=p.codfuncTecnico) Tecnico, "
                "(select cadfunc.nome from cadfunc where cadfunc.codfunc=p.codfuncOrcamento) Orcamentista "
                "from (select placa, modelo, marca, count(*) qtde, max(pedido.numped) ultimo from ") +
                source +
                QStringLiteral(" where LENGTH(placa)>3 and "
                               "(modelo like concat('%', ?, '%') or marca like concat('%', ?, '%') "
                               "or placa like concat('%', ?, '%') or pedido.numped = ?)") +
                keyset +
                QStringLiteral(" group by placa, modelo, marca order by placa, modelo, marca limit %1) v "
                               "join pedido p on p.numped = v.ultimo order by v.placa, v.modelo, v.marca")
                    .arg(pageSize),
            values};
}

db::Statement VehicleSearchLogic::pageStatement(const QString& text, const QSqlRecord* after) const {
    // This path always scans pedido; only pagePlan's answer can pick the fragment path.
    return statement(text, after, pageSize(), false);
}

std::optional<ui::SearchList::Plan> VehicleSearchLogic::pagePlan(const QString& text,
                                                                 const QSqlRecord* after) const {
    // When the text yields no fragments there is no question to ask first, and no plan is
    // returned.
    const std::optional<orders::OrderFragments> fragments = orders::OrderFragments::of(text, kFields);
    if (!fragments)
        return std::nullopt;
    // The lambda may run after this call returns, so it keeps its own copy of the row instead of
    // the pointer, and the text and page size by value.
    const std::optional<QSqlRecord> last = after ? std::optional<QSqlRecord>(*after) : std::nullopt;
    return Plan{fragments->question(), [text, last, size = pageSize()](const QSqlRecord& answer) {
                    return statement(text, last ? &*last : nullptr, size,
                                     orders::OrderFragments::areFew(answer));
                }};
}

db::Statement VehicleSearchLogic::lines(int row) const {
    // row must be a row of the current model.
    const QSqlRecord& vehicle = model()->record(row);
    // <=> lets a vehicle listed with a null model or brand find its orders, since plain = never
    // matches null.
    return {
        QStringLiteral("select pedido.dtpedido, pedidoitens.coditem, pedidoitens.numped, cadcliente.cliente, "
                       "cadprod.descricao, pedido.placa, pedido.modelo, pedido.ano, pedidoitens.vlcomissao, "
                       "pedidoitens.dtpagcomissao, pedidoitens.qt from pedidoitens "
                       "inner join pedido on pedidoitens.numped = pedido.numped "
                       "inner join cadcliente on pedidoitens.codcli = cadcliente.codcli "
                       "inner join cadprod on pedidoitens.codprod = cadprod.codprod "
                       "where pedido.placa = ? and pedido.modelo <=> ? and pedido.marca <=> ? "
                       "order by pedido.numped DESC"),
        {vehicle.value(QStringLiteral("placa")), vehicle.value(QStringLiteral("modelo")),
         vehicle.value(QStringLiteral("marca"))}};
}

// The columns ending in _1 are the words pageStatement decodes from the stored codes.
ObservationSearchLogic::ObservationSearchLogic(QObject* parent)
    : ui::PeriodSearchList(
          {{QStringLiteral("STATUS"), QStringLiteral("status_1")},
           {QStringLiteral("GARANTIA"), QStringLiteral("osgarantia_1")},
           {QStringLiteral("TIPO"), QStringLiteral("tipopedido_1")},
           {QStringLiteral("DATA"), QStringLiteral("dtpedido")},
           {QStringLiteral("OS"), QStringLiteral("numped")},
           {QStringLiteral("PLACA"), QStringLiteral("placa")},
           {QStringLiteral("MARCA"), QStringLiteral("Marca")},
           {QStringLiteral("MODELO"), QStringLiteral("modelo")},
           {QStringLiteral("CÓDIGO"), QStringLiteral("codcli")},
           {QStringLiteral("CLIENTE"), QStringLiteral("cliente")},
           {QStringLiteral("Fechamento"), QStringLiteral("funcfechaos")},
           {QStringLiteral("Reabertura"), QStringLiteral("funcreabreos")},
           {QStringLiteral("Colocado em Retirada por:"), QStringLiteral("usuarioaguardaretirada")}},
          parent) {
    // Searches with an empty text at once, so the window opens filled for its starting period.
    search(QString());
}

db::Statement ObservationSearchLogic::pageStatement(const QString& text, const QSqlRecord*) const {
    // The like is bound five times (chassis, model, brand, plate, customer), then the text's
    // digits for the order number, then the period's ends. Unknown status, type or warranty codes
    // pass through as stored. group by numped keeps one row per order. The last row is ignored, so
    // no keyset is added.
    const QString like = db::likeText(text);
    return {
        QStringLiteral(
            "select pedido.numped, pedido.dtpedido, pedido.placa, pedido.Marca, pedido.modelo, "
            "pedido.numchassi, cadcliente.codcli, cadcliente.cliente, pedido.funcfechaos, "
            "pedido.funcreabreos, "
            "pedido.usuarioaguardaretirada, "
            "case pedido.status when 'P' then 'AGUARDANDO PEÇAS' when 'R' then 'AGUARDANDO RETIRADA' "
            "when 'A' then 'APROVADO' when 'F' then 'GARANTIA VENCIDA' when 'I' then 'EM INSPEÇÃO' "
            "when 'E' then 'ENTREGUE' when 'O' then 'ORÇAMENTO' else pedido.status end status_1, "
            "case pedido.tipopedido when 'I' then 'INTERNO' when 'B' then 'BONIFICAÇÃO' "
            "when 'E' then 'EXTERNO' else pedido.tipopedido end tipopedido_1, "
            "case pedido.osgarantia when 'S' then 'SIM' when 'N' then 'NÃO' else pedido.osgarantia end "
            "osgarantia_1 "
            "from pedido inner join cadcliente on pedido.codcli = cadcliente.codcli "
            "where pedido.status is not null and (pedido.numchassi like concat('%', ?, '%') "
            "or pedido.modelo like concat('%', ?, '%') or pedido.Marca like concat('%', ?, '%') "
            "or pedido.placa like concat('%', ?, '%') or cadcliente.cliente like concat('%', ?, '%') "
            "or pedido.numped like concat('%', ?, '%')) "
            "and pedido.dtpedido between ? and ? and pedido.tipoos='S' and pedido.tipopedido <> 'C' "
            "group by pedido.numped order by pedido.dtpedido desc, cadcliente.cliente, pedido.numped desc"),
        {like, like, like, like, like, ui::SoNumeros(text), from(), to()}};
}

} // namespace lookups
