#pragma once

#include "core/Money.h"

#include <QSqlRecord>
#include <QString>
#include <QStringList>

// Pieces the coupon-like text documents share: fixed-width lines of a given number of characters.
namespace documents::text {

QString dashes(int q);
QString blanks(int q);
// A quantity as plain number text: "1", "2,5".
QString quantity(core::Money value);
// Money with the documents' mask "##,##0.00".
QString money(core::Money value);
// The item's first line: code with six digits, unit and description, cut to the width.
QString itemLine(const QVariant& codprod, const QString& und, const QString& descricao, int width);
// The label, dots and the value, the dots filling the two to the width.
QString dotted(const QString& label, const QString& value, int width);
// The company's letterhead lines, each centred on q characters: trade name, address and number,
// city and state, phone.
QStringList letterhead(const QSqlRecord& empresa, int q);
// Digits of a document or phone number that form a number above zero.
bool hasNumber(const QString& text);

} // namespace documents::text
