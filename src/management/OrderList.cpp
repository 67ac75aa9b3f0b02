/*
 * Builds the management order list's SQL and its display rules. OrderList is a SearchList whose
 * page statement comes from statement(). conditions() turns the filter, brand and typed text into
 * a WHERE clause used by a date-ordered walk bounded by kLimit. For non-blank text, plan() first
 * sends an OrderFragments question. From the answer it chooses between rareTextStatement(), which
 * starts from the fragments' candidate orders, and the walk. The file also supplies the filter
 * names, brand list, count text, row colours, a budget status fix-up and the check that an order
 * may be opened for editing.
 */
#include "management/OrderList.h"

#include "db/Database.h"
#include "orders/OrderFragments.h"
#include "ui/Interaction.h"
#include "ui/TextHelpers.h"

#include <QSqlQuery>

namespace management {

namespace {

// Title of every message box shown here.
const QString kAtencao = QStringLiteral("Atenção");

// The order list's columns: the statement names every field the window reads.
const QString kColumns = QStringLiteral(
    "select cadcliente.codcli,cadcliente.cliente,pedido.numped,pedido.dtpedido,pedido.numchassi,"
    "pedido.funcfechaos,pedido.dtfatura,pedido.funcreabreos,pedido.tipopedido,"
    "pedido.usuarioaguardaretirada,pedido.codusuarioaguadaretirarada,cadcliente.obs,pedido.codGarantia,"
    "case pedido.status when 'P' then 'AGUARDANDO PEÇAS' when 'R' then 'AGUARDANDO RETIRADA' "
    "when 'A' then 'APROVADO' when 'F' then 'GARANTIA VENCIDA' when 'I' then 'EM INSPEÇÃO' "
    "when 'E' then 'ENTREGUE' when 'O' then 'ORÇAMENTO' else pedido.status end status_1,"
    "case pedido.tipopedido when 'I' then 'INTERNO' when 'B' then 'BONIFICAÇÃO' when 'E' then 'EXTERNO' "
    "when 'O' then 'ORÇAMENTO' else pedido.tipopedido end tipopedido_1,"
    "case pedido.osgarantia when 'S' then 'SIM' when 'N' then 'NÃO' else pedido.osgarantia end osgarantia_1,"
    "pedido.status,pedido.vlliquido,pedido.vltotal,pedido.Estatistica,pedido.dtprevisao,pedido.osgarantia,"
    "pedido.obsinterna,pedido.marca,pedido.modelo,pedido.placa,cadmoeda.moeda");

QString filterClause(OrderList::Filter filter) {
    switch (filter) {
    // Orders not yet invoiced, excluding budgets, warranty orders and bonuses.
    case OrderList::Filter::NaoFaturados:
        return QStringLiteral(
            " and pedido.dtfatura is null and pedido.tipopedido<>'O' and pedido.osgarantia='N' "
            "and pedido.tipopedido<>'B'");
    case OrderList::Filter::Faturados:
        return QStringLiteral(" and pedido.dtfatura is not null and pedido.tipopedido<>'O' "
                              "and pedido.tipopedido<>'B' and pedido.osgarantia='N'");
    case OrderList::Filter::Orcamentos:
        return QStringLiteral(" and pedido.tipopedido='O' and pedido.osgarantia='N'");
    case OrderList::Filter::EmGarantia:
        return QStringLiteral(
            " and pedido.osgarantia='S' and pedido.tipopedido<>'O' and pedido.tipopedido<>'B'");
    case OrderList::Filter::Todos:
        return {};
    case OrderList::Filter::Bonificacoes:
        return QStringLiteral(" and pedido.tipopedido='B'");
    case OrderList::Filter::Entregue:
        // Filters by status alone, so budgets, bonuses and warranty orders can appear here.
        return QStringLiteral(" and pedido.status='E'");
    }
    return {};
}

} // namespace

QStringList OrderList::filterNames() {
    return {QStringLiteral("NÃO FATURADOS"), QStringLiteral("FATURADOS"), QStringLiteral("ORÇAMENTOS"),
            QStringLiteral("EM GARANTIA"),   QStringLiteral("TODOS"),     QStringLiteral("BONIFICAÇÕES"),
            QStringLiteral("ENTREGUE")};
}

// Each pair maps a display title to a result column; the _1 names are the CASE aliases in
// kColumns.
OrderList::OrderList(QObject* parent)
    : ui::SearchList(
          {{QStringLiteral("STATUS"), QStringLiteral("status_1")},
           {QStringLiteral("GARANTIA"), QStringLiteral("osgarantia_1")},
           {QStringLiteral("TIPO"), QStringLiteral("tipopedido_1")},
           {QStringLiteral("DATA"), QStringLiteral("dtpedido")},
           {QStringLiteral("\"OS\""), QStringLiteral("numped")},
           {QStringLiteral("PLACA"), QStringLiteral("placa")},
           {QStringLiteral("MARCA"), QStringLiteral("marca")},
           {QStringLiteral("MODELO"), QStringLiteral("modelo")},
           {QStringLiteral("CÓDIGO"), QStringLiteral("codcli")},
           {QStringLiteral("CLIENTE"), QStringLiteral("cliente")},
           {QStringLiteral("Fechamento"), QStringLiteral("funcfechaos")},
           {QStringLiteral("Reabertura"), QStringLiteral("funcreabreos")},
           {QStringLiteral("Colocado em Retirada por:"), QStringLiteral("usuarioaguardaretirada")}},
          0, parent) {}

namespace {

// Everything a listed order must meet.
db::Statement conditions(const QString& text, OrderList::Filter filter, qlonglong codmarca) {
    // Every listed order has a status; the conditions below are appended to this one.
    db::Statement where{QStringLiteral(" pedido.status is not null"), {}};
    // Blank or whitespace-only text adds no text condition and binds no value.
    if (!text.trimmed().isEmpty()) {
        const QString pattern = db::likeText(text);
        // The customers are matched once, not once per order: from three characters on, through the
        // names that contain the text (each tested again, as the name's trailing spaces count here),
        // else over the names' index.
        const bool byFragment = orders::OrderFragments::isLongEnough(text);
        where.sql += QStringLiteral(
            " and (pedido.numchassi like concat('%',?,'%') or pedido.modelo like concat('%',?,'%')"
            " or pedido.Marca like concat('%',?,'%') or pedido.placa like concat('%',?,'%')"
            " or pedido.codcli in (") +
            (byFragment ? orders::OrderFragments::customersNamed()
                        : QStringLiteral("select codcli from cadcliente where cliente like concat('%',?,'%')")) +
            QStringLiteral(") or pedido.numped like concat('%',?,'%'))");
        where.values << pattern << pattern << pattern << pattern << pattern;
        // The plain subquery takes one pattern, so the fragment subquery takes two; the extra
        // value is bound only in that case.
        if (byFragment)
            where.values << pattern;
        // Order numbers are matched by the digits typed; a text without any matches none.
        where.values << ui::SoNumeros(text);
    }
    // 0 means every brand, matching the "<< TODAS >>" entry that brands() puts first.
    if (codmarca != 0) {
        where.sql += QStringLiteral(" and pedido.codmarca=?");
        where.values << codmarca;
    }
    where.sql += filterClause(filter) + QStringLiteral(" and pedido.tipoos='S' and pedido.tipopedido<>'C'");
    return where;
}

// Newest date first, then customer name, then highest number, capped at kLimit rows.
const QString kOrder =
    QStringLiteral(" order by pedido.dtpedido desc, cadcliente.cliente, pedido.numped desc limit %1")
        .arg(OrderList::kLimit);

} // namespace

db::Statement OrderList::statement(const QString& text, Filter filter, qlonglong codmarca) {
    // Tested twice below, so its values are bound twice.
    const db::Statement where = conditions(text, filter, codmarca);

    // The first matches in date order are read off the date-ordered index that holds every
    // column the conditions test: the walk stops at the kLimit-th match, and a rare text reads
    // that narrow index once, not the orders. The orders of the last of them's day are then
    // joined in whole, so that the day is ordered by customer name exactly as over every
    // match; undated orders come last, so an undated one among them makes that "day" the
    // undated orders. Only the listed orders' rows are read.
    const QString customer = QStringLiteral(" join cadcliente on cadcliente.codcli=pedido.codcli");
    // Example with kLimit 3 and matches dated day 5, day 5, day 4, day 4. The inner walk takes 5,
    // 5 and one of the day-4 orders. That last one has ultimo=1, so the left join adds every
    // matching day-4 order. For the other rows coalesce keeps their own number. kOrder then keeps
    // three, choosing among the day-4 orders by customer name. The <=> operator lets a null date
    // match null.
    db::Statement result{
        kColumns +
            QStringLiteral(
                " from (select distinct coalesce(pedido.numped, primeiros.numped) numped from (select "
                "numped, dtpedido, row_number() over (order by dtpedido, numped) ultimo from (select "
                "pedido.numped, pedido.dtpedido from pedido") +
            customer + QStringLiteral(" where") + where.sql +
            QStringLiteral(" order by pedido.dtpedido desc limit %1) achados) primeiros left join (pedido")
                .arg(kLimit) +
            customer +
            QStringLiteral(") on primeiros.ultimo=1 and pedido.dtpedido<=>primeiros.dtpedido and") +
            where.sql + QStringLiteral(") listados join pedido on pedido.numped=listados.numped") + customer +
            QStringLiteral(" left join cadmoeda on cadmoeda.codmoeda=pedido.codmoeda") + kOrder,
        where.values + where.values};
    return result;
}

// nullopt for blank text. Otherwise the fragments cover every field the text condition searches.
std::optional<orders::OrderFragments> OrderList::fragmentsOf(const QString& text) {
    if (text.trimmed().isEmpty())
        return std::nullopt;
    return orders::OrderFragments::of(text, orders::InPlate | orders::InChassis | orders::InModel |
                                                orders::InBrand | orders::InCustomerName | orders::InNumber);
}

std::optional<db::Statement> OrderList::rareTextStatement(const QString& text, Filter filter,
                                                          qlonglong codmarca) {
    const std::optional<orders::OrderFragments> fragments = fragmentsOf(text);
    if (!fragments)
        return std::nullopt;
    // Every candidate is read and tested again in full: the same rows, in the same order, as the walk.
    const db::Statement candidates = fragments->table();
    const db::Statement where = conditions(text, filter, codmarca);
    // The candidates' values come first because their SQL precedes the WHERE clause. straight_join
    // makes MySQL read the candidates before the orders.
    return db::Statement{kColumns + QStringLiteral(" from ") + candidates.sql +
                             QStringLiteral(" straight_join pedido on pedido.numped=candidatos.numped join "
                                            "cadcliente on cadcliente.codcli=pedido.codcli left join cadmoeda on "
                                            "cadmoeda.codmoeda=pedido.codmoeda where") +
                             where.sql + kOrder,
                         candidates.values + where.values};
}

std::optional<ui::SearchList::Plan> OrderList::plan(const QString& text, Filter filter, qlonglong codmarca) {
    const std::optional<orders::OrderFragments> fragments = fragmentsOf(text);
    if (!fragments)
        return std::nullopt;
    // The question goes first. The callback gets its answer and builds the statement from values
    // captured here, so later filter changes do not affect it.
    return Plan{fragments->question(), [text, filter, codmarca](const QSqlRecord& answer) {
                    // The text is non-blank here, since fragmentsOf() returned a value, so
                    // rareTextStatement() yields a statement.
                    return orders::OrderFragments::areFew(answer) ? *rareTextStatement(text, filter, codmarca)
                                                                  : statement(text, filter, codmarca);
                }};
}

// The cursor row is ignored: the list is one page of at most kLimit rows.
std::optional<ui::SearchList::Plan> OrderList::pagePlan(const QString& text, const QSqlRecord*) const {
    return plan(text, m_filter, m_brand);
}

// Same as pagePlan(): the cursor row is ignored and the whole list is one statement.
db::Statement OrderList::pageStatement(const QString& text, const QSqlRecord*) const {
    return statement(text, m_filter, m_brand);
}

QList<ui::ListItem> OrderList::brands() {
    // The 0 row stands for every brand; blank brand names are left out, and union also removes
    // duplicates.
    QSqlQuery query = db::exec(QStringLiteral(
        "select 0 codmarca, '<< TODAS >>' marca union select codmarca, marca from cadmarcas where marca<>' ' "
        "order by marca"));
    QList<ui::ListItem> list;
    while (query.next())
        list << ui::ListItem{query.value(0), query.value(1).toString(), {}};
    return list;
}

void OrderList::normalizeBudgets() {
    // Budget-type orders get status 'O'. A null status does not satisfy status<>'O', so those
    // orders stay null and unlisted.
    db::exec(QStringLiteral("update pedido set status='O' where status<>'O' and tipopedido='O'"));
}

QString OrderList::summaryStatement() {
    // Counts the open (uninvoiced) orders per model and brand, skipping brands shorter than two
    // characters.
    return QStringLiteral(
        "select pedido.Marca, pedido.modelo, count(*) QTDE from pedido, cadcliente "
        "where pedido.codcli=cadcliente.codcli and pedido.dtfatura is null and pedido.status is not null "
        "and char_length(pedido.Marca)>1 group by pedido.modelo, pedido.Marca order by pedido.modelo");
}

QString OrderList::countText(int rows) {
    // Padded to two digits: 7 rows give "QUANTIDADE: 07", 120 give "QUANTIDADE: 120".
    return QStringLiteral("QUANTIDADE: %1").arg(rows, 2, 10, QLatin1Char('0'));
}

std::optional<OrderList::Colours> OrderList::colours(const QSqlRecord& row) {
    const QString status = row.value(QStringLiteral("status")).toString();
    const QString tipo = row.value(QStringLiteral("tipopedido")).toString();
    // An order is invoiced when dtfatura reads as non-empty text.
    const bool faturado = !row.value(QStringLiteral("dtfatura")).toString().isEmpty();
    const QColor white(255, 255, 255);
    const QColor black(0, 0, 0);
    // In the order the rules are checked: a later rule that matches paints over an earlier one.
    const struct {
        bool matches;
        Colours colours;
    } rules[] = {
        {status == u"I", {QColor(128, 0, 128), QColor(255, 255, 0)}},
        {status == u"A", {QColor(192, 220, 192), black}},
        {faturado, {QColor(0, 128, 0), white}},
        {status == u"E", {QColor(0, 215, 215), black}},
        {status == u"P", {QColor(128, 128, 128), white}},
        {status == u"O", {QColor(0, 0, 255), white}},
        {tipo == u"O", {QColor(128, 0, 0), white}},
        {row.value(QStringLiteral("osgarantia")).toString() == u"S", {QColor(255, 255, 0), black}},
        {tipo == u"B", {black, white}},
        {status == u"R", {QColor(255, 125, 125), black}},
    };
    // Stays nullopt when no rule matches. Otherwise the last match wins: status 'R' on a bonus
    // gives the 'R' colours, not the bonus ones.
    std::optional<Colours> result;
    for (const auto& rule : rules)
        if (rule.matches)
            result = rule.colours;
    return result;
}

// Refuses a missing order, an invoiced one, and one whose StatusServico is A, P or C, each with
// its message. Any other service status, including null, may be opened.
bool OrderList::mayOpen(qlonglong numped) {
    QSqlQuery query =
        db::exec(QStringLiteral("select StatusServico, dtfatura from pedido where numped=?"), {numped});
    if (!query.next()) {
        ui::interaction().message(kAtencao, QStringLiteral("Pedido não encontrado"), ui::Icon::Information);
        return false;
    }
    if (!query.value(1).isNull()) {
        ui::interaction().message(
            kAtencao,
            QStringLiteral(
                "Esta \"OS\" não será possível ser editada pelo fato de já ter passada pelo caixa."),
            ui::Icon::Warning);
        return false;
    }
    const QString servico = query.value(0).toString();
    const QString reason = servico == u"A"   ? QStringLiteral("ESTÁ EM SERVIÇO")
                           : servico == u"P" ? QStringLiteral("ESTÁ EM PAUSA")
                           : servico == u"C" ? QStringLiteral("ESTÁ CONCLUÍDO")
                                             : QString();
    if (reason.isEmpty())
        return true;
    ui::interaction().message(kAtencao, QStringLiteral("Pedido não pode ser editado ") + reason,
                              ui::Icon::Information);
    return false;
}

} // namespace management
