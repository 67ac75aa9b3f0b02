/*
 * Builds the team registry's form: each widget is placed on the details grid with addField and
 * tied to a column of cadequipe through binding(), and the list is read once everything is bound.
 */
#include "registries/TfmCadEquipe.h"

#include "registries/SmallRegistries.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace registries {

TfmCadEquipe::TfmCadEquipe(QWidget* parent)
    : RegistryWindow(QStringLiteral("CADASTRO DE EQUIPES"), teams(), Layout::ListBelow, Deletion::AtOnce,
                     {{QStringLiteral("CÓDIGO"), QStringLiteral("codequipe")},
                      {QStringLiteral("EQUIPE"), QStringLiteral("equipe")},
                      {QStringLiteral("IMEI DO APARELHO"), QStringLiteral("imei")}},
                     parent) {
    setObjectName(QStringLiteral("fmCadEquipe"));
    // A label, so the code is shown but never typed.
    auto* codigo = new QLabel(this);
    codigo->setMinimumWidth(60);
    addField(0, 0, QStringLiteral("CÓDIGO"), codigo);
    binding().bind(codigo, QStringLiteral("codequipe"));
    auto* equipe = new QLineEdit(this);
    equipe->setMinimumWidth(300);
    addField(0, 1, QStringLiteral("EQUIPE"), equipe, 2);
    binding().bind(equipe, QStringLiteral("equipe"), ui::FormBinding::Kind::UpperText);
    auto* ativa = new QCheckBox(QStringLiteral("ATIVA"), this);
    // The caption is on the box itself, so its grid cell gets an empty label and the accessible
    // name comes from the box's text.
    ativa->setAccessibleName(ativa->text());
    addField(0, 3, QString(), ativa);
    // Checked stores "S", unchecked "N".
    binding().bind(ativa, QStringLiteral("Ativo"), QStringLiteral("S"), QStringLiteral("N"));

    auto* imei = new QLineEdit(this);
    addField(1, 0, QStringLiteral("IMEI DO APARELHO"), imei, 2);
    binding().bind(imei, QStringLiteral("imei"), ui::FormBinding::Kind::UpperText);
    // The column Alinhadores holds one letter per kind of team (S, C or N); each item's data is
    // that letter and its text is what the user sees.
    auto* tipo = new QComboBox(this);
    for (const auto& [text, code] :
         {std::pair{"ALINHADOR", "S"}, std::pair{"ALINHADOR DE CAMINHÃO", "C"}, std::pair{"MONTADOR", "N"}})
        tipo->addItem(QString::fromUtf8(text), QString::fromLatin1(code));
    addField(1, 2, QStringLiteral("TIPO DE EQUIPE"), tipo);
    binding().bind(tipo, QStringLiteral("Alinhadores"));
    // Written by the crews' devices; shown here only.
    auto* ultimoServico = new QLabel(this);
    addField(1, 3, QStringLiteral("ÚLTIMO SEVIÇO"), ultimoServico);
    binding().bind(ultimoServico, QStringLiteral("UltimoServico"));
    reloadList();
}

} // namespace registries
