/*
 * Checks CPF and CNPJ numbers. The text is stripped of punctuation and its length and characters
 * are checked. Both check digits are then recomputed with checkDigit and compared with the last
 * two characters.
 */
#include "registries/TaxpayerNumbers.h"

#include <QList>

namespace registries {

namespace {

QString withoutPunctuation(const QString& text) {
    QString plain = text;
    plain.remove(u'.').remove(u'/').remove(u'-');
    return plain.trimmed();
}

// Modulus 11 over the weights: a remainder below 2 gives 0, otherwise 11 minus it.
int checkDigit(const QString& text, const QList<int>& weights) {
    int sum = 0;
    for (qsizetype i = 0; i < weights.size(); ++i)
        sum += (text.at(i).unicode() - u'0') * weights.at(i);
    // The number of weights sets how many leading characters count: 9, then 10 for a CPF, and 12,
    // then 13 for a CNPJ, so the second check digit includes the first. Example: a sum of 162
    // leaves 8, giving 3; a sum of 154 leaves 0, giving 0.
    const int remainder = sum % 11;
    return remainder < 2 ? 0 : 11 - remainder;
}

// Accepts only ASCII digits from position from to the end, because isDigit alone would also pass
// digits of other scripts, which the subtraction of '0' in checkDigit could not use. An empty tail
// passes.
bool digitsFrom(const QString& text, qsizetype from) {
    for (qsizetype i = from; i < text.size(); ++i)
        if (!text.at(i).isDigit() || text.at(i).unicode() > 0x7f)
            return false;
    return true;
}

} // namespace

bool cpfValido(const QString& text) {
    const QString cpf = withoutPunctuation(text);
    if (cpf.size() != 11 || !digitsFrom(cpf, 0))
        return false;
    const int first = checkDigit(cpf, {10, 9, 8, 7, 6, 5, 4, 3, 2});
    const int second = checkDigit(cpf, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2});
    return cpf.at(9).unicode() - u'0' == first && cpf.at(10).unicode() - u'0' == second;
}

QString cnpjSemMascara(const QString& text) {
    return withoutPunctuation(text).toUpper();
}

bool cnpjValido(const QString& text) {
    const QString cnpj = cnpjSemMascara(text);
    if (cnpj.size() != 14 || !digitsFrom(cnpj, 12))
        return false;
    for (qsizetype i = 0; i < 12; ++i) {
        const char16_t c = cnpj.at(i).unicode();
        if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z')))
            return false;
    }
    const int first = checkDigit(cnpj, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
    const int second = checkDigit(cnpj, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
    return cnpj.at(12).unicode() - u'0' == first && cnpj.at(13).unicode() - u'0' == second;
}

} // namespace registries
