/*
 * The window for recording a consented warranty release, built on TfrmModelo. Customer and order
 * codes are prefilled from the NovaLiberacao passed in. The customer's details are looked up
 * through ReleaseLogic::cliente when the window opens and whenever the code edit finishes. Leaving
 * through the exit button copies the edited codes into the release and calls ReleaseLogic::salvar
 * with the justification; only a true result marks it saved and closes.
 */
#include "warranty/TfrmLiberacaoGarantia.h"

#include "ui/FormBinding.h"
#include "ui/Guarded.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSqlRecord>

namespace warranty {

namespace {

QLineEdit* codeEdit(const QVariant& value, QWidget* parent) {
    auto* edit = new QLineEdit(value.toString(), parent);
    // At most 18 digits, which always fits the qint64 that toLongLong gives; an empty field is
    // allowed.
    edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,18}")), edit));
    edit->setMaximumWidth(110);
    return edit;
}

} // namespace

TfrmLiberacaoGarantia::TfrmLiberacaoGarantia(NovaLiberacao liberacao, QWidget* parent)
    : TfrmModelo(parent), m_liberacao(std::move(liberacao)) {
    setObjectName(QStringLiteral("frmLiberacaoGarantia"));
    setWindowTitle(QStringLiteral("Liberação de Garantia"));
    // "Sair e Salvar [ESC]" is not the exact caption addButton looks for, so Esc is tied to saving
    // by setExitButton below.
    QPushButton* salvar = addButton(QStringLiteral("Sair e Salvar [ESC]"));
    QPushButton* cancelar = addButton(QStringLiteral("Cancelar"));
    setExitButton(salvar);

    auto* grid = new QGridLayout(contentPanel());
    m_codCli = codeEdit(m_liberacao.codcli, contentPanel());
    m_codCli->setAccessibleName(QStringLiteral("CÓDIGO CLIENTE"));
    m_pedido = codeEdit(m_liberacao.pedido, contentPanel());
    m_pedido->setAccessibleName(QStringLiteral("PEDIDO"));
    grid->addWidget(ui::captionLabel(QStringLiteral("CÓDIGO CLIENTE"), contentPanel()), 0, 0);
    grid->addWidget(m_codCli, 1, 0);
    grid->addWidget(ui::captionLabel(QStringLiteral("PEDIDO"), contentPanel()), 0, 1);
    grid->addWidget(m_pedido, 1, 1);
    int row = 2;
    // Each caption is paired with the record column shown under it. The column name is stored as
    // the label's objectName, which mostraCliente reads, and m_fields is keyed by caption for
    // field().
    for (const auto& [caption, column] : {std::pair{"CLIENTE", "cliente"},
                                          {"ENDEREÇO", "ENDCLI"},
                                          {"CIDADE", "CIDADECLI"},
                                          {"BAIRRO", "bairro"},
                                          {"CNPJ/CPF", "cnpj"},
                                          {"FONE", "tel1"}}) {
        const QString text = QString::fromUtf8(caption);
        auto* value = new QLabel(contentPanel());
        value->setObjectName(QString::fromLatin1(column));
        value->setAccessibleName(text);
        value->setFrameShape(QFrame::StyledPanel);
        value->setMinimumWidth(420);
        m_fields.insert(text, value);
        grid->addWidget(ui::captionLabel(text, contentPanel()), row, 0);
        grid->addWidget(value, row++, 1, 1, 2);
    }
    grid->addWidget(ui::captionLabel(QStringLiteral("JUSTIFICATIVA"), contentPanel()), row++, 0, 1, 3);
    m_justificativa = new QPlainTextEdit(contentPanel());
    m_justificativa->setAccessibleName(QStringLiteral("JUSTIFICATIVA"));
    m_justificativa->setFixedHeight(90);
    // The column keeps 150 characters: a longer text would be refused when saved.
    ui::limitLength(m_justificativa, ReleaseLogic::kJustificativa);
    grid->addWidget(m_justificativa, row, 0, 1, 3);

    // editingFinished fires on Enter or when the field loses focus, so the labels follow the typed
    // code.
    connect(m_codCli, &QLineEdit::editingFinished, this, [this] { mostraCliente(); });
    connect(salvar, &QPushButton::clicked, this, [this] { sairESalvar(); });
    connect(cancelar, &QPushButton::clicked, this, [this] { closeWindow(QDialog::Rejected); });
    // The labels are filled once at construction from the code passed in.
    mostraCliente();
    m_justificativa->setFocus();
}

void TfrmLiberacaoGarantia::mostraCliente() {
    QSqlRecord cliente;
    // Empty or non-numeric text is passed as 0. If the lookup does not complete, the record stays
    // empty and every label is blanked.
    ui::guarded([this, &cliente] { cliente = ReleaseLogic::cliente(m_codCli->text().toLongLong()); });
    for (QLabel* value : std::as_const(m_fields))
        value->setText(cliente.value(value->objectName()).toString());
}

void TfrmLiberacaoGarantia::sairESalvar() {
    NovaLiberacao liberacao = m_liberacao;
    // An empty code becomes a null QVariant and any other becomes a number. The other members of
    // m_liberacao are copied unchanged.
    liberacao.codcli = m_codCli->text().isEmpty() ? QVariant() : QVariant(m_codCli->text().toLongLong());
    liberacao.pedido = m_pedido->text().isEmpty() ? QVariant() : QVariant(m_pedido->text().toLongLong());
    bool salvo = false;
    ui::guarded([&] { salvo = ReleaseLogic::salvar(liberacao, m_justificativa->toPlainText()); });
    // A false result or an interrupted save leaves the window open and m_salvo false.
    if (!salvo)
        return;
    m_salvo = true;
    closeWindow(QDialog::Accepted);
}

} // namespace warranty
