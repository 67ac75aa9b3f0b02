/*
 * Builds the service-area registry's form: a read-only code and a name of up to 30 characters kept
 * in capitals, with the list on its own page and a question before each deletion.
 */
#include "registries/TfrmCadAreaServico.h"

#include "registries/SmallRegistries.h"

#include <QLabel>
#include <QLineEdit>

namespace registries {

TfrmCadEspecialidade::TfrmCadEspecialidade(QWidget* parent)
    : RegistryWindow(QStringLiteral("Cadastro de Especialidade"), serviceAreas(), Layout::Pages,
                     Deletion::Asking,
                     {{QStringLiteral("CÓDIGO"), QStringLiteral("codespecialidade")},
                      {QStringLiteral("ESPECIALIDADE"), QStringLiteral("especialidade")}},
                     parent) {
    setObjectName(QStringLiteral("frmCadEspecialidade"));
    // A label, so the code can be seen but not typed.
    auto* codigo = new QLabel(this);
    addField(0, 0, QStringLiteral("CÓDIGO"), codigo);
    binding().bind(codigo, QStringLiteral("codespecialidade"));
    auto* especialidade = new QLineEdit(this);
    especialidade->setMaxLength(30);
    especialidade->setMinimumWidth(260);
    addField(1, 0, QStringLiteral("ESPECIALIDADE"), especialidade);
    binding().bind(especialidade, QStringLiteral("especialidade"), ui::FormBinding::Kind::UpperText);
    reloadList();
}

} // namespace registries
