/*
 * Builds the bay registry. The list comes from bays(), whose filter asks the SOMENTE OS ATIVOS box
 * at each read. Inactive rows are coloured. The service area is picked from a combo whose button
 * opens the service-area registry, so an area can be added on the spot.
 */
#include "registries/TfrmCadBox.h"

#include "registries/Lists.h"
#include "registries/SmallRegistries.h"
#include "registries/TfrmCadAreaServico.h"
#include "ui/RereadingCombo.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace registries {

TfrmCadBox::TfrmCadBox(QWidget* parent)
    : RegistryWindow(QStringLiteral("Cadatro de Box"),
                     bays([this] { return !m_somenteAtivos || m_somenteAtivos->isChecked(); }), Layout::Pages,
                     Deletion::Asking,
                     {{QStringLiteral("CÓDIGO"), QStringLiteral("CodBox")},
                      {QStringLiteral("DESCRIÇÃO"), QStringLiteral("Descricao")},
                      {QStringLiteral("ESPECIALIDADE"), QStringLiteral("especialidade")},
                      {QStringLiteral("ATIVO"), QStringLiteral("Ativo")}},
                     parent) {
    setObjectName(QStringLiteral("frmCadBox"));
    setRowColours([](const QSqlRecord& row) {
        // Only rows whose Ativo is "N" get colours of their own, red and white; every other row
        // gets an empty RowColours.
        return row.value(QStringLiteral("Ativo")).toString() == QLatin1String("N")
                   ? RowColours{QColor(Qt::red), QColor(Qt::white)}
                   : RowColours{};
    });

    auto* codigo = new QLabel(this);
    addField(0, 0, QStringLiteral("CÓDIGO"), codigo);
    binding().bind(codigo, QStringLiteral("CodBox"));
    auto* descricao = new QLineEdit(this);
    descricao->setMaxLength(30);
    descricao->setMinimumWidth(260);
    addField(1, 0, QStringLiteral("DESCRIÇÃO"), descricao);
    binding().bind(descricao, QStringLiteral("Descricao"), ui::FormBinding::Kind::UpperText);
    auto* ativo = new QCheckBox(QStringLiteral("ATIVO"), this);
    ativo->setAccessibleName(ativo->text());
    addField(1, 1, QString(), ativo);
    binding().bind(ativo, QStringLiteral("Ativo"), QStringLiteral("S"), QStringLiteral("N"));

    auto* especialidade = new ui::RereadingCombo(&registries::especialidades, this);
    addField(2, 0, QStringLiteral("ESPECIALIDADE"), especialidade);
    auto* cadastro = new QPushButton(QStringLiteral("..."), this);
    cadastro->setAccessibleName(QStringLiteral("Cadastro de Especialidade"));
    cadastro->setAutoDefault(false);
    addField(2, 1, QString(), cadastro);
    // 0 is also the service area a new bay starts with in bays().
    binding().bind(especialidade, QStringLiteral("CODESPECIALIDADE"), 0);
    // The dialog is modal. Once it closes, the combo is read again so a new area appears, and only
    // then is the binding refreshed, so the current value finds its item.
    connect(cadastro, &QPushButton::clicked, this, [this, especialidade] {
        TfrmCadEspecialidade registry(this);
        registry.exec();
        especialidade->reload();
        binding().refresh();
    });
    // Fills the combo before the first read of the list.
    especialidade->reload();

    m_somenteAtivos = new QCheckBox(QStringLiteral("SOMENTE OS ATIVOS"), this);
    m_somenteAtivos->setChecked(true);
    addAboveList(m_somenteAtivos);
    // Each change re-runs the statement, whose WHERE clause follows the box.
    connect(m_somenteAtivos, &QCheckBox::toggled, this, [this] { reloadList(); });
    reloadList();
}

} // namespace registries
