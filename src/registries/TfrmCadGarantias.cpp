/*
 * Builds the warranty registry: a description in capitals and two digit-only numbers, with the
 * list below and no deletion.
 */
#include "registries/TfrmCadGarantias.h"

#include "registries/SmallRegistries.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace registries {

TfrmCadGarantias::TfrmCadGarantias(QWidget* parent)
    : RegistryWindow(QStringLiteral("Cadastro de Garantias"), warrantyTypes(), Layout::ListBelow,
                     Deletion::None,
                     {{QStringLiteral("CÓDIGO"), QStringLiteral("CodGarantia")},
                      {QStringLiteral("DESCRIÇÃO"), QStringLiteral("Descricao")},
                      {QStringLiteral("KILOMETRAGEM"), QStringLiteral("Kilometragem")},
                      {QStringLiteral("DIAS"), QStringLiteral("Dias")}},
                     parent) {
    setObjectName(QStringLiteral("frmCadGarantias"));
    auto* descricao = new QLineEdit(this);
    descricao->setMaxLength(100);
    descricao->setMinimumWidth(360);
    addField(0, 0, QStringLiteral("DESCRIÇÃO"), descricao);
    binding().bind(descricao, QStringLiteral("Descricao"), ui::FormBinding::Kind::UpperText);
    // Kilometres fit a 64-bit column, days an integer one.
    struct Number {
        const char* caption;
        const char* column;
        int digits;
    };
    // A signed 64-bit column holds up to 9,223,372,036,854,775,807 (19 digits), so 18 digits fit;
    // a 32-bit one holds up to 2,147,483,647, so 9 digits do.
    const Number numbers[] = {{"KILOMETRAGEM", "Kilometragem", 18}, {"DIAS", "Dias", 9}};
    // Column 0 holds the description, so the numbers take columns 1 and 2.
    int position = 1;
    for (const auto& [caption, column, digits] : numbers) {
        auto* edit = new QLineEdit(this);
        edit->setMaxLength(digits);
        // Digits only, in any count the maximum length allows; an empty field passes.
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), edit));
        addField(0, position++, QString::fromUtf8(caption), edit);
        binding().bind(edit, QString::fromLatin1(column), ui::FormBinding::Kind::Number);
    }
    reloadList();
}

} // namespace registries
