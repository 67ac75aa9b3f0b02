#pragma once

#include <QString>

namespace registries {

// Check digits of the Brazilian taxpayer numbers; ".", "/" and "-" are ignored.
// A CPF is 11 digits. A CNPJ is 14 characters: since July 2026 the first twelve may also be capital
// letters (the two check digits stay digits); each counts as its character code minus 48, so the
// numeric CNPJs compute as they always did.
bool cpfValido(const QString& text);
bool cnpjValido(const QString& text);
// The 14 characters of a CNPJ without its punctuation, as the lookup service takes them.
QString cnpjSemMascara(const QString& text);

} // namespace registries
