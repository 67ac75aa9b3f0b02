#include "orders/OrderFragments.h"

#include "ui/TextHelpers.h"

#include <QStringList>

namespace orders {

namespace {

// The suffix table's name for a field.
QLatin1Char campoOf(FragmentField field) {
    switch (field) {
    case InPlate:
        return QLatin1Char('P');
    case InChassis:
        return QLatin1Char('C');
    case InModel:
        return QLatin1Char('M');
    case InBrand:
        return QLatin1Char('B');
    default:
        return QLatin1Char('N');
    }
}

// A field's values that contain the text start a range of the suffix table; each leads to its
// orders by the field's own index. No "distinct" here, so that a count stops at its limit.
QString byValue(FragmentField field, const char* index, const char* column) {
    return QStringLiteral("select p.numped from busca_sufixo s straight_join pedido p force index (%1) "
                          "on p.%2 = s.valor where s.campo = '%3' and s.sufixo like concat(?, '%')")
        .arg(QLatin1String(index), QLatin1String(column), QString(campoOf(field)));
}

// The customers (c) whose name contains the text: the names' range of the suffix table (its
// condition kNamesHolding), each name to its customers.
const QString kCustomersByName = QStringLiteral(
    "busca_sufixo s straight_join cadcliente c force index (idx_cadcliente_cliente) on c.cliente = s.valor");
const QString kNamesHolding = QStringLiteral("s.campo = 'N' and s.sufixo like concat(?, '%')");

// Numbers that hold the digits D (k of them) j places from the right are the ranges
// [(a*10^k + D)*10^j, ... + 10^j - 1] for a = 0, 1, 2...; a number never starts with a zero, so
// digits that do need a >= 1. Each range is one step of the order number's own key.
const QString kByNumber = QStringLiteral(
    "select p.numped from (with recursive casa (f) as (select 1 union all select f * 10 from casa "
    "where f * 10 <= (select max(numped) from pedido)), faixa (de, f) as (select ? * f, f from casa "
    "where ? <= (select max(numped) from pedido) div f union all select de + ? * f, f from faixa "
    "where de + ? * f <= (select max(numped) from pedido)) select de, f from faixa) r "
    "straight_join pedido p on p.numped between r.de and r.de + r.f - 1");

} // namespace

std::optional<OrderFragments> OrderFragments::of(const QString& text, unsigned fields) {
    if (text.size() < 2)
        return std::nullopt;
    const QString pattern = db::likeText(text);
    QStringList parts;
    OrderFragments result;
    const auto add = [&](const QString& sql) {
        parts << sql;
        result.m_candidates.values << pattern;
    };
    if (fields & InPlate)
        add(byValue(InPlate, "idx_pedido_placa", "placa"));
    if (fields & InChassis)
        add(byValue(InChassis, "idx_pedido_numchassi_dtpedido", "numchassi"));
    if (fields & InModel)
        add(byValue(InModel, "idx_pedido_modelo", "modelo"));
    if (fields & InBrand)
        add(byValue(InBrand, "idx_pedido_marca", "Marca"));
    if (fields & InCustomerName)
        add(QStringLiteral("select p.numped from ") + kCustomersByName +
            QStringLiteral(" straight_join pedido p force index (idx_pedido_codcli) on p.codcli = c.codcli where ") +
            kNamesHolding);
    if (fields & InNumber) {
        const QString digits = ui::SoNumeros(text);
        // One or two digits are in about one number in ten: no quicker than the walk.
        if (digits.size() < 3)
            return std::nullopt;
        // More digits than any order number has match none.
        if (digits.size() <= 10) {
            const qlonglong power = QStringLiteral("1").append(QString(digits.size(), u'0')).toLongLong();
            const qlonglong start = (digits.startsWith(u'0') ? power : 0) + digits.toLongLong();
            parts << kByNumber;
            result.m_candidates.values << start << start << power << power;
        }
    }
    if (parts.isEmpty())
        return std::nullopt;
    result.m_candidates.sql = parts.join(QStringLiteral(" union all "));
    return result;
}

QString OrderFragments::valuesOf(FragmentField field) {
    return QStringLiteral("(select distinct valor from busca_sufixo where campo = '%1' and sufixo like "
                          "concat(?, '%')) s")
        .arg(QString(campoOf(field)));
}

QString OrderFragments::customersNamed() {
    return QStringLiteral("select c.codcli from ") + kCustomersByName + QStringLiteral(" where ") + kNamesHolding +
           QStringLiteral(" and c.cliente like concat('%', ?, '%')");
}

db::Statement OrderFragments::valueCount(FragmentField field, const QString& text, int upTo) {
    return {QStringLiteral("select count(*) from (select 1 from busca_sufixo where campo = '%1' and sufixo like "
                           "concat(?, '%') limit %2) k")
                .arg(QString(campoOf(field)))
                .arg(upTo),
            {db::likeText(text)}};
}

db::Statement OrderFragments::question() const {
    return {QStringLiteral("select count(*) from (%1 limit %2) k").arg(m_candidates.sql).arg(kFew + 1),
            m_candidates.values};
}

bool OrderFragments::areFew(const QSqlRecord& answer) {
    return !answer.isEmpty() && answer.value(0).toLongLong() <= kFew;
}

db::Statement OrderFragments::table() const {
    return {QStringLiteral("(select distinct numped from (%1) c) candidatos").arg(m_candidates.sql),
            m_candidates.values};
}

} // namespace orders
