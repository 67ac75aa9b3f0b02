/*
 * Builds fixed-width text pieces for the coupon-like documents. These are dash and blank runs,
 * quantities and money as text, item and dotted lines, letterhead lines, and a test for nonzero
 * digits. Each function works only from its arguments and keeps no state.
 */
#include "documents/TextLayout.h"

#include "documents/Format.h"

#include <QRegularExpression>

namespace documents::text {

// A negative count gives an empty string instead of failing.
QString dashes(int q) {
    return QString(std::max(0, q), u'-');
}

QString blanks(int q) {
    return QString(std::max(0, q), u' ');
}

// Drops trailing zeros from the four decimals, then a bare comma. So "2,5000" becomes "2,5", and
// "1,0000" becomes "1," and then "1".
QString quantity(core::Money value) {
    QString s = value.toPlainString(4);
    while (s.endsWith(u'0'))
        s.chop(1);
    if (s.endsWith(u','))
        s.chop(1);
    return s;
}

QString money(core::Money value) {
    return formatFloat(QStringLiteral("##,##0.00"), value);
}

// The code is zero-padded to six digits: 123 becomes "000123", and a null code becomes "000000".
// The description is trimmed, then the whole line is cut to the width.
QString itemLine(const QVariant& codprod, const QString& und, const QString& descricao, int width) {
    const QString code = QStringLiteral("%1").arg(codprod.toLongLong(), 6, 10, QChar(u'0'));
    return (code + u' ' + und + QStringLiteral("  ") + descricao.trimmed()).left(width);
}

// Label "TOTAL", value "10,00" and width 20 give 10 dots. When the label and value already fill
// the width, no dots are added and the line can run past it.
QString dotted(const QString& label, const QString& value, int width) {
    return label + QString(std::max<qsizetype>(0, width - label.size() - value.size()), u'.') + value;
}

// Each line is centred on q characters with the shared centred helper from Format.
QStringList letterhead(const QSqlRecord& empresa, int q) {
    auto field = [&empresa](const char* name) {
        return empresa.value(QLatin1String(name)).toString().trimmed();
    };
    const QString fantasia = empresa.value(QStringLiteral("fantasia")).toString();
    return {centred(fantasia, q), centred(field("endereco") + QStringLiteral(", ") + field("numero"), q),
            centred(field("cidade") + QStringLiteral(", ") + field("uf"), q), centred(field("telefone"), q)};
}

// "000" gives false; "0010" gives true.
bool hasNumber(const QString& text) {
    // Digits form a number above zero when any of them is not 0, however long the number.
    static const QRegularExpression nonZero(QStringLiteral("[1-9]"));
    return text.contains(nonZero);
}

} // namespace documents::text
