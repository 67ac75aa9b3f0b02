#include "checklists/ChecklistSearch.h"

#include "orders/OrderFragments.h"
#include "ui/TextHelpers.h"

namespace checklists {

namespace {

const QString kColumns = QStringLiteral(
    "select p.numped, c.codcli, p.dtpedido, c.cidade, c.cliente, c.tel1, p.cor, p.placa, p.kilometragem ");
// More names than this holding a text make it common: its orders are met among the newest.
constexpr int kFewNames = 2000;
// Asked of each order as it is met: an "exists" is turned into a join against every checklist,
// read in whole before the first order.
const QString kHasChecklist =
    QStringLiteral("(select 1 from checklist k where k.numped = p.numped limit 1) is not null");

// The orders a typed text finds, whose customer exists: by number through the key; by plate
// through the plates that hold the text (from two characters on; one reads the plate index); by
// name through the names that hold it when they are few, else among the newest orders, where a
// common name is met at once (one character: the customers' search index). Each branch keeps
// only its first rows in the list's order, so the union holds the rows one "or" over every
// order would, without reading every order. condition: what each order must also meet;
// newest: the index that walks the orders in the list's order.
db::Statement found(const QString& text, ChecklistNames names, const QString& condition, const QString& order,
                    const char* newest, int limit) {
    const QString also = condition.isEmpty() ? QString() : QStringLiteral(" and ") + condition;
    const QString tail = also + QStringLiteral(" order by %1 limit %2)").arg(order).arg(limit);
    const QString pattern = db::likeText(text);
    const bool byFragments = text.size() >= 2;
    db::Statement result{kColumns + QStringLiteral("from ((select numped from pedido where numped = ?) union "),
                         {typedOrderNumber(text)}};
    // The order drives and the customer follows by its key: left to itself the server starts from
    // the customers and sorts every order.
    if (byFragments) {
        result.sql += QStringLiteral("(select p.numped from ") + orders::OrderFragments::valuesOf(orders::InPlate) +
                      QStringLiteral(" straight_join pedido p force index (idx_pedido_placa) on p.placa = s.valor "
                                     "straight_join cadcliente c on c.codcli = p.codcli "
                                     "where p.placa like concat('%', ?, '%')");
        result.values << pattern << pattern;
    } else {
        result.sql += QStringLiteral("(select p.numped from pedido x force index (idx_pedido_placa) "
                                     "straight_join pedido p on p.numped = x.numped "
                                     "straight_join cadcliente c on c.codcli = p.codcli "
                                     "where x.placa like concat('%', ?, '%')");
        result.values << pattern;
    }
    result.sql += tail + QStringLiteral(" union ");
    if (byFragments && names == ChecklistNames::Few) {
        result.sql += QStringLiteral("(select p.numped from ") +
                      orders::OrderFragments::valuesOf(orders::InCustomerName) +
                      QStringLiteral(" straight_join cadcliente c force index (idx_cadcliente_cliente) on "
                                     "c.cliente = s.valor straight_join pedido p force index "
                                     "(idx_pedido_codcli_dtpedido) on p.codcli = c.codcli "
                                     "where c.cliente like concat('%', ?, '%')");
        result.values << pattern << pattern;
    } else if (byFragments) {
        result.sql += QStringLiteral("(select p.numped from pedido p force index (%1) straight_join cadcliente c "
                                     "on c.codcli = p.codcli where c.cliente like concat('%', ?, '%')")
                          .arg(QLatin1String(newest));
        result.values << pattern;
    } else {
        result.sql += QStringLiteral("(select p.numped from cadcliente c force index (idx_cadcliente_busca) "
                                     "straight_join pedido p on p.codcli = c.codcli "
                                     "where c.cliente like concat('%', ?, '%')");
        result.values << pattern;
    }
    result.sql += tail + QStringLiteral(") m straight_join pedido p on p.numped = m.numped "
                                        "straight_join cadcliente c on c.codcli = p.codcli where true") +
                  also + QStringLiteral(" order by %1 limit %2").arg(order).arg(limit);
    return result;
}

// How many names hold the text, counted up to one past what is joined through their orders.
std::optional<ui::SearchList::Plan> planFor(const QString& text,
                                            std::function<db::Statement(ChecklistNames)> statement) {
    if (text.size() < 2)
        return std::nullopt;
    return ui::SearchList::Plan{
        orders::OrderFragments::valueCount(orders::InCustomerName, text, kFewNames + 1),
        [statement = std::move(statement)](const QSqlRecord& answer) {
            return statement(!answer.isEmpty() && answer.value(0).toLongLong() <= kFewNames ? ChecklistNames::Few
                                                                                           : ChecklistNames::Many);
        }};
}

} // namespace

qlonglong typedOrderNumber(const QString& text) {
    bool ok = false;
    const qlonglong number = ui::SoNumeros(text).toLongLong(&ok);
    return ok ? number : 0;
}

ChecklistOrderList::ChecklistOrderList(QObject* parent)
    : ui::SearchList({{QStringLiteral("OS/PEDIDO"), QStringLiteral("numped")},
                      {QStringLiteral("DATA"), QStringLiteral("dtpedido")},
                      {QStringLiteral("PLACA"), QStringLiteral("placa")},
                      {QStringLiteral("COR"), QStringLiteral("cor")},
                      {QStringLiteral("CODIGO"), QStringLiteral("codcli")},
                      {QStringLiteral("CLIENTE"), QStringLiteral("cliente")},
                      {QStringLiteral("CIDADE"), QStringLiteral("cidade")},
                      {QStringLiteral("TELEFONE"), QStringLiteral("tel1")}},
                     kLimit, parent) {}

db::Statement ChecklistOrderList::textStatement(const QString& text, ChecklistNames names) {
    return found(text, names, QString(), QStringLiteral("p.numped desc"), "PRIMARY", kLimit);
}

std::optional<ui::SearchList::Plan> ChecklistOrderList::pagePlan(const QString& text, const QSqlRecord*) const {
    return planFor(text, [text](ChecklistNames names) { return textStatement(text, names); });
}

db::Statement ChecklistOrderList::pageStatement(const QString& text, const QSqlRecord* after) const {
    if (!text.isEmpty())
        return textStatement(text, ChecklistNames::Many);
    db::Statement page{
        kColumns + QStringLiteral("from pedido p straight_join cadcliente c on c.codcli = p.codcli "), {}};
    if (after) {
        page.sql += QStringLiteral("where p.numped < ? ");
        page.values << after->value(QStringLiteral("numped"));
    }
    page.sql += QStringLiteral("order by p.numped desc limit %1").arg(pageSize());
    return page;
}

bool ChecklistOrderList::morePagesAfter(const QList<QSqlRecord>& page) const {
    return text().isEmpty() && ui::SearchList::morePagesAfter(page);
}

ClosedChecklistList::ClosedChecklistList(QObject* parent)
    : ui::SearchList({{QStringLiteral("NUM.PEDIDO"), QStringLiteral("numped")},
                      {QStringLiteral("DT.PEDIDO"), QStringLiteral("dtpedido")},
                      {QStringLiteral("CLIENTE"), QStringLiteral("cliente")},
                      {QStringLiteral("TELEFONE"), QStringLiteral("tel1")},
                      {QStringLiteral("PLACA"), QStringLiteral("placa")}},
                     0, parent) {}

db::Statement ClosedChecklistList::statement(const QString& text, ChecklistNames names) {
    // The order number breaks ties between orders of one date, which the list left to chance.
    const QString order = QStringLiteral("p.dtpedido desc, p.numped desc");
    if (!text.isEmpty())
        return found(text, names, kHasChecklist, order, "idx_pedido_dtpedido", kLimit);
    // Nothing typed matches every order with a name or a plate. The 200 newest by date are all on or
    // after the oldest day of the 200 highest-numbered orders with a checklist: only the orders from
    // that day on are read, however few of the shop's orders have a checklist.
    const QString listed = QStringLiteral("(c.cliente is not null or p.placa is not null)");
    return {kColumns +
                QStringLiteral("from (select (select min(n.dtpedido) from (select k.numped, p.dtpedido "
                               "from checklist k force index (idx_checklist_numped) "
                               "straight_join pedido p on p.numped = k.numped "
                               "straight_join cadcliente c on c.codcli = p.codcli where %1 "
                               "group by k.numped order by k.numped desc limit %2) n) desde) limite "
                               "straight_join pedido p force index (idx_pedido_dtpedido) "
                               "straight_join cadcliente c on c.codcli = p.codcli "
                               "where p.dtpedido >= limite.desde and %3 and %1 order by %4 limit %2")
                    .arg(listed)
                    .arg(kLimit)
                    .arg(kHasChecklist, order),
            {}};
}

db::Statement ClosedChecklistList::pageStatement(const QString& text, const QSqlRecord*) const {
    return statement(text, ChecklistNames::Many);
}

std::optional<ui::SearchList::Plan> ClosedChecklistList::pagePlan(const QString& text, const QSqlRecord*) const {
    return planFor(text, [text](ChecklistNames names) { return statement(text, names); });
}

} // namespace checklists
