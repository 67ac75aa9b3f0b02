/*
 * Builds the user registry window over UsersLogic, with no deletion and a list of ten columns.
 * Detail fields are bound by column; the password edit is not, and instead hands each upper-cased
 * text to UsersLogic, which hashes it when saving. The profile code and the profile list share one
 * column and refresh each other on every user change. applyState, after the base pass, enables or
 * disables the rights controls by rightsLocked and copies the logic's password back into the edit,
 * and markMissing runs when the logic signals fieldsMissing.
 */
#include "registries/TfrmCadastroUsuario.h"

#include "registries/UsersLogic.h"
#include "ui/LetterCase.h"
#include "ui/RereadingCombo.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>

namespace registries {

namespace {
// A pair of radio buttons "Sim"/"Não" for a flag column, titled by its caption.
QGroupBox* flagGroup(const QString& caption, QButtonGroup** group, QWidget* parent) {
    // The button group is handed back through group so the caller can bind it; the box is the
    // group's parent.
    auto* box = new QGroupBox(caption, parent);
    box->setAccessibleName(caption);
    auto* layout = new QHBoxLayout(box);
    *group = new QButtonGroup(box);
    // S and N are the codes the flag columns store, the same values UsersLogic gives as defaults.
    const std::pair<const char*, const char*> choices[] = {{"Sim", "S"}, {"Não", "N"}};
    for (const auto& [text, code] : choices) {
        auto* radio = new QRadioButton(QString::fromUtf8(text), box);
        radio->setProperty("code", QString::fromLatin1(code));
        (*group)->addButton(radio);
        layout->addWidget(radio);
    }
    layout->addStretch();
    return box;
}
} // namespace

// The second string of each pair names a column of the list select in UsersLogic, aliases such as
// descricaoperfil and funcionario included.
TfrmCadastroUsuario::TfrmCadastroUsuario(QWidget* parent)
    : RegistryWindow(QStringLiteral("Cadastro de Usuários"), new UsersLogic, Layout::Pages, Deletion::None,
                     {{QStringLiteral("CÓDIGO"), QStringLiteral("codusur")},
                      {QStringLiteral("LOGIN"), QStringLiteral("login")},
                      {QStringLiteral("PERFIL"), QStringLiteral("perfil")},
                      {QStringLiteral("DESCRIÇÃO PERFIL"), QStringLiteral("descricaoperfil")},
                      {QStringLiteral("DEPARTAMENTO"), QStringLiteral("depto")},
                      {QStringLiteral("FUNCIONÁRIO"), QStringLiteral("funcionario")},
                      {QStringLiteral("ATIVO"), QStringLiteral("status")},
                      {QStringLiteral("EXCLUI ITEM"), QStringLiteral("ExcluiItemPedido")},
                      {QStringLiteral("LIBERA GARANTIA"), QStringLiteral("LiberacaoGarantia")},
                      {QStringLiteral("CAIXA"), QStringLiteral("codcaixa")}},
                     parent) {
    setObjectName(QStringLiteral("frmCadastroUsuario"));
    setPageTitles(QStringLiteral("Detalhes"), QStringLiteral("Listagem"));

    // A plain label: the code is shown, never typed.
    auto* codigo = new QLabel(this);
    addField(0, 0, QStringLiteral("CÓDIGO"), codigo);
    binding().bind(codigo, QStringLiteral("codusur"));

    m_login = new QLineEdit(this);
    m_login->setMaxLength(50);
    m_login->setMinimumWidth(220);
    m_login->setToolTip(
        QStringLiteral("Aqui deve-se colocar o login do usuário, é interessante colocar somente um nome."));
    addField(1, 0, QStringLiteral("LOGIN"), m_login);
    binding().bind(m_login, QStringLiteral("login"), ui::FormBinding::Kind::UpperText);

    // Never bound to the column: it holds the hash, and only a password typed here is stored.
    m_senha = new QLineEdit(this);
    m_senha->setMaxLength(7);
    m_senha->setEchoMode(QLineEdit::Password);
    addField(1, 1, QStringLiteral("SENHA"), m_senha);
    // Every converted text goes to setPassword; nothing is written to the row from here.
    ui::convertAsTyped(m_senha, ui::LetterCase::Upper,
                       [this](const QString& text) { users().setPassword(text); });

    const QString perfilHint = QStringLiteral(
        "Aqui seleciona-se um perfil de usuário para o caso do sistema ter limite de acesso por usuário.");
    m_perfil = new QLineEdit(this);
    m_perfil->setMaxLength(9);
    m_perfil->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), m_perfil));
    m_perfil->setToolTip(perfilHint);
    addField(2, 0, QStringLiteral("PERFIL"), m_perfil);
    binding().bind(m_perfil, QStringLiteral("perfil"));
    auto* perfis = new ui::RereadingCombo(&UsersLogic::profiles, this);
    perfis->setToolTip(perfilHint);
    addField(2, 1, QStringLiteral("DESCRIÇÃO PERFIL"), perfis, 2);
    // Bound to perfil like the code edit above, so both display the same stored value.
    binding().bind(perfis, QStringLiteral("perfil"));
    // The code and the list edit the same column: each shows what the other chose.
    connect(m_perfil, &QLineEdit::textEdited, this, [this] { binding().refresh(); });
    connect(perfis, &QComboBox::activated, this, [this] { binding().refresh(); });

    m_depto = new QLineEdit(this);
    m_depto->setMaxLength(50);
    m_depto->setToolTip(QStringLiteral("Informa-se o departamento do usuário."));
    addField(3, 0, QStringLiteral("DEPARTAMENTO"), m_depto);
    binding().bind(m_depto, QStringLiteral("depto"), ui::FormBinding::Kind::UpperText);
    auto* funcionarios = new ui::RereadingCombo(&UsersLogic::employees, this);
    funcionarios->setMinimumWidth(300);
    addField(3, 1, QStringLiteral("FUNCIONÁRIO"), funcionarios, 2);
    // Bound to CodFunc; the list shows names, as the select joins cadfunc for the name column.
    binding().bind(funcionarios, QStringLiteral("CodFunc"));

    struct Flag {
        const char* caption;
        const char* column;
        const char* hint;
    };
    const Flag flags[] = {
        {"Ativo:", "status",
         "Caso o usuário não deva mais ter acesso ao sistema deve-se informar que ele está inativo."},
        {"Excluir Item da Venda", "ExcluiItemPedido", ""},
        {"Liberar Garantia da O.S.", "LiberacaoGarantia", ""}};
    int position = 0;
    // The three flag boxes fill row 4 at positions 0, 1 and 2.
    for (const auto& [caption, column, hint] : flags) {
        QButtonGroup* group = nullptr;
        QGroupBox* box = flagGroup(QString::fromUtf8(caption), &group, this);
        box->setToolTip(QString::fromUtf8(hint));
        addField(4, position++, QString(), box);
        binding().bind(group, QString::fromLatin1(column));
        m_rights << box;
    }
    // m_rights ends with five controls: the three flag boxes, the profile code and the profile
    // list.
    m_rights << m_perfil << perfis;

    connect(&users(), &UsersLogic::fieldsMissing, this, [this] { markMissing(); });
    perfis->reload();
    funcionarios->reload();
    // Fills the list page as the window opens.
    reloadList();
}

UsersLogic& TfrmCadastroUsuario::users() {
    return static_cast<UsersLogic&>(logic());
}

// The lock is applied after the base pass, so it has the last word on the five rights controls.
void TfrmCadastroUsuario::applyState() {
    RegistryWindow::applyState();
    const bool locked = users().rightsLocked();
    for (QWidget* control : std::as_const(m_rights))
        control->setEnabled(!locked);
    // Compared first so the edit is rewritten only when the logic's password differs, as after it
    // clears the password on novo, editar, cancelar or a save.
    if (m_senha->text() != users().password())
        m_senha->setText(users().password());
}

// The cyan base is set but not taken back here, so the fields stay painted after this call.
void TfrmCadastroUsuario::markMissing() {
    m_login->setFocus();
    for (QLineEdit* edit : {m_login, m_senha, m_perfil, m_depto}) {
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Base, QColor(Qt::cyan));
        edit->setPalette(palette);
    }
}

} // namespace registries
