#include "checklists/ChecklistSearch.h"

#include "ui/TextHelpers.h"

namespace checklists {

namespace {

const QString kOrderColumns = QStringLiteral(
    "select p.numped, c.codcli, p.dtpedido, c.cidade, c.cliente, c.tel1, p.cor, p.placa, p.kilometragem "
    "from pedido p join cadcliente c on c.codcli = p.codcli ");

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

db::Statement ChecklistOrderList::textStatement(const QString& text) {
    // Three branches each walk their own index (the key, the plate, the customer's name) and stop
    // after the newest 50; their union holds the same 50 rows one "or" over every order would.
    const QString tail = QStringLiteral(" order by p.numped desc limit %1)").arg(kLimit);
    return {u'(' + kOrderColumns + QStringLiteral("where p.numped=?) union (") + kOrderColumns +
                QStringLiteral("where p.placa like concat('%', ?, '%')") + tail + QStringLiteral(" union (") +
                kOrderColumns + QStringLiteral("where c.cliente like concat('%', ?, '%')") + tail +
                QStringLiteral(" order by numped desc limit %1").arg(kLimit),
            {typedOrderNumber(text), db::likeText(text), db::likeText(text)}};
}

db::Statement ChecklistOrderList::pageStatement(const QString& text, const QSqlRecord* after) const {
    if (!text.isEmpty())
        return textStatement(text);
    db::Statement page{kOrderColumns, {}};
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

db::Statement ClosedChecklistList::statement(const QString& text) {
    // The order number breaks ties between orders of one date, which the list left to chance.
    return {kOrderColumns +
                QStringLiteral("where exists (select 1 from checklist k where k.numped = p.numped) "
                               "and (c.cliente like concat('%', ?, '%') or p.placa like concat('%', ?, '%') "
                               "or p.numped=?) order by p.dtpedido desc, p.numped desc limit %1")
                    .arg(kLimit),
            {db::likeText(text), db::likeText(text), typedOrderNumber(text)}};
}

db::Statement ClosedChecklistList::pageStatement(const QString& text, const QSqlRecord*) const {
    return statement(text);
}

} // namespace checklists
