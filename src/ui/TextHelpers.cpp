/*
 * Small text helpers used by the windows. They strip a text to its digits or to unaccented
 * letters, swap or remove separators, and drop broken surrogate halves. They also parse a positive
 * quantity, decide per key what a decimal or whole-number field accepts, and format numbers with
 * Brazilian separators.
 */
#include "ui/TextHelpers.h"

#include <QLocale>

namespace ui {

QString SoNumeros(const QString& text) {
    QString digits;
    // Only the ASCII digits 0–9 are kept; digits from other scripts are dropped.
    for (QChar c : text) {
        if (c >= u'0' && c <= u'9')
            digits.append(c);
    }
    return digits.isEmpty() ? QStringLiteral("00000000000") : digits;
}

QString TrocaVirgula(const QString& text) {
    QString result = text;
    return result.replace(u',', u'.');
}

QString RetiraPonto(const QString& text) {
    QString result = text;
    return result.remove(u'.');
}

QString RetiraAcentuacao(const QString& text) {
    // The two strings are aligned by index: the character at position i of from becomes the
    // character at position i of to, so "ç" becomes "c". Characters not in from are left as they
    // are.
    static const QString from = QStringLiteral("ÀÁÂÃÄÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜàáâãäçèéêëìíîïñòóôõöùúûü'");
    static const QString to = QStringLiteral("AAAAACEEEEIIIINOOOOOUUUUaaaaaceeeeiiiinooooouuuu ");
    QString result = text;
    for (QChar& c : result) {
        const qsizetype i = from.indexOf(c);
        if (i >= 0)
            c = to.at(i);
    }
    return result;
}

QString wholeCharacters(const QString& text) {
    QString whole;
    whole.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A high surrogate is kept only together with the low surrogate right after it. The pair
        // is copied and i skips the low half. A lone half of either kind is dropped, so "a"
        // followed by a lone high half gives "a".
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            whole += c;
            whole += text.at(++i);
        } else if (!c.isSurrogate()) {
            whole += c;
        }
    }
    return whole;
}

std::optional<core::Money> parseQuantity(const QString& text) {
    const std::optional<core::Money> quantity = core::Money::parse(text);
    if (!quantity || *quantity <= core::Money() || !quantity->fitsColumn())
        return std::nullopt;
    return quantity;
}

KeyFilter PontoDecimal(QChar key, const QString& currentText) {
    // The first separator is accepted and inserted as a comma. A second one, of either kind, is
    // refused with a beep.
    if (key == u',' || key == u'.') {
        if (currentText.contains(u','))
            return {false, key, true};
        return {true, u',', false};
    }
    if ((key >= u'0' && key <= u'9') || key == kBackspace || key == kBell)
        return {true, key, false};
    return {false, key, true};
}

// The current text is not looked at. Anything other than a digit or backspace is refused without a
// beep.
KeyFilter PontoInteiro(QChar key, const QString&) {
    if ((key >= u'0' && key <= u'9') || key == kBackspace)
        return {true, key, false};
    return {false, key, false};
}

namespace {
const QLocale& brazil() {
    static const QLocale locale(QLocale::Portuguese, QLocale::Brazil);
    return locale;
}
} // namespace

// Example: 1234.5 gives "1.234,50", and -0.5 gives "-0,50".
QString FormataNumero(double value) {
    return brazil().toString(value, 'f', 2);
}

QString FormataNumero(core::Money value) {
    return FormataNumero(value.toDouble());
}

// QString::number ignores the locale, so there are no thousands separators. Only the point is
// swapped, so 1234.5 with 2 decimals gives "1234,50".
QString FormataDecimal(double value, int decimals) {
    return QString::number(value, 'f', decimals).replace(u'.', u',');
}

} // namespace ui
