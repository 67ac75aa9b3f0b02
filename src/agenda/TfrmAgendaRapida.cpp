/*
 * Builds the quick-appointment window for one customer and plate. It shows read-only customer
 * fields, editable date, time, plate and service, and five buttons whose clicks and function keys
 * go to AgendaRapidaLogic. The logic holds the record, the mode and which buttons are enabled.
 * Each time it emits changed, refresh copies its fields back into the editors and resets the
 * buttons, so the window keeps no appointment state of its own. The constructor calls create
 * before it reads customer() and maxLength, and refreshes last so the editors start from the
 * logic's fields.
 */
#include "agenda/TfrmAgendaRapida.h"

#include "ui/Guarded.h"
#include "ui/LetterCase.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimeEdit>

namespace agenda {

namespace {
using Button = AgendaRapidaLogic::Button;
using Mode = AgendaRapidaLogic::Mode;

// Captions double as keys into m_buttons, so the same constant must be used when adding a button,
// looking it up and mapping keys in windowKey.
const QString kNovo = QStringLiteral("Novo");
const QString kEditar = QStringLiteral("Editar");
const QString kSalvar = QStringLiteral("Salvar");
const QString kCancelar = QStringLiteral("Cancelar");
const QString kSair = QStringLiteral("Sair [ESC]");
} // namespace

TfrmAgendaRapida::TfrmAgendaRapida(qlonglong codcli, const QString& placa, QWidget* parent)
    : TfrmModelo(parent), m_logic(codcli, placa) {
    setObjectName(QStringLiteral("frmAgendaRapida"));
    setWindowTitle(QStringLiteral("Agenda Rápida"));
    // Each button is stored under its caption; button() returns null for any caption not listed
    // here.
    for (const QString& caption : {kNovo, kEditar, kSalvar, kCancelar, kSair})
        m_buttons.insert(caption, addButton(caption));

    // The grid is installed on contentPanel, which addShown reaches through
    // contentPanel()->layout(), so it must exist before the first addShown call.
    auto* grid = new QGridLayout(contentPanel());
    grid->setContentsMargins(8, 8, 8, 8);
    grid->setVerticalSpacing(2);
    // addShown puts the caption at the given row and its value one row below. For example,
    // ENDEREÇO has its caption at row 2, columns 0 to 2, and its value at row 3.
    addShown(QStringLiteral("CÓDIGO"), 0, 0);
    addShown(QStringLiteral("CÓD.CLIENTE"), 0, 1);
    addShown(QStringLiteral("CLIENTE"), 0, 2, 2);
    addShown(QStringLiteral("ENDEREÇO"), 2, 0, 3);
    addShown(QStringLiteral("NÚMERO"), 2, 3);
    addShown(QStringLiteral("BAIRRO"), 4, 0, 2);
    addShown(QStringLiteral("CIDADE"), 4, 2, 2);
    // TELEFONES sits in column 3 with its value spanning rows 7 to 9, beside the date, time, plate
    // and service editors, and holds one phone per line.
    addShown(QStringLiteral("TELEFONES"), 6, 3, 1, 3)->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_data = new QDateEdit(contentPanel());
    m_data->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    m_data->setCalendarPopup(true);
    // A blank date while nothing is loaded.
    m_data->setSpecialValueText(QStringLiteral(" "));
    m_hora = new QTimeEdit(contentPanel());
    m_hora->setDisplayFormat(QStringLiteral("HH:mm"));
    m_placa = new QLineEdit(contentPanel());
    ui::convertAsTyped(m_placa, ui::LetterCase::Upper);
    m_servico = new QPlainTextEdit(contentPanel());
    m_servico->setStyleSheet(QStringLiteral("QPlainTextEdit { background-color: #FFFFE1; }"));
    // DATA, HORA and PLACA fill columns 0, 1 and 2, with captions on row 6 and editors on row 7;
    // column 3 of those rows belongs to TELEFONES.
    int column = 0;
    for (const auto& [caption, field] :
         std::initializer_list<std::pair<QString, QWidget*>>{{QStringLiteral("DATA"), m_data},
                                                             {QStringLiteral("HORA"), m_hora},
                                                             {QStringLiteral("PLACA"), m_placa}}) {
        QLabel* label = ui::captionLabel(caption, contentPanel());
        label->setBuddy(field);
        field->setAccessibleName(caption);
        grid->addWidget(label, 6, column);
        grid->addWidget(field, 7, column++);
    }
    // The service caption gets no buddy; its text becomes the editor's accessible name instead.
    QLabel* servicoCaption = ui::captionLabel(QStringLiteral("SERVIÇO"), contentPanel());
    m_servico->setAccessibleName(servicoCaption->text());
    grid->addWidget(servicoCaption, 8, 0);
    grid->addWidget(m_servico, 9, 0, 1, 3);
    grid->setRowStretch(9, 1);
    // The window's size follows its content.
    contentPanel()->setMinimumSize(687, 475);

    connect(button(kNovo), &QPushButton::clicked, this, [this] { m_logic.novo(); });
    connect(button(kEditar), &QPushButton::clicked, this, [this] { m_logic.editar(); });
    // The editors are read only here, on Salvar. The logic's fields change only through this call
    // and come back into the editors through refresh.
    connect(button(kSalvar), &QPushButton::clicked, this, [this] {
        ui::guarded([this] {
            m_logic.salvar({m_data->date(), m_hora->time(), m_placa->text(), m_servico->toPlainText()});
        });
    });
    connect(button(kCancelar), &QPushButton::clicked, this, [this] { m_logic.cancelar(); });
    connect(button(kSair), &QPushButton::clicked, this, [this] { closeWindow(); });
    // Every change in the logic, whichever button caused it, redraws the whole window through
    // refresh.
    connect(&m_logic, &AgendaRapidaLogic::changed, this, [this] { refresh(); });

    // maxLength is read after create; a result of zero or less leaves the plate editor at its
    // default limit.
    ui::guarded([this] {
        m_logic.create();
        if (const int length = m_logic.maxLength(QStringLiteral("placa")); length > 0)
            m_placa->setMaxLength(length);
    });
    // The customer fields are filled once here, and refresh does not touch them.
    const QSqlRecord& customer = m_logic.customer();
    shown(QStringLiteral("CÓD.CLIENTE"))->setText(QString::number(m_logic.codcli()));
    for (const auto& [caption, column] : std::initializer_list<std::pair<QString, QString>>{
             {QStringLiteral("CLIENTE"), QStringLiteral("cliente")},
             {QStringLiteral("ENDEREÇO"), QStringLiteral("endereco")},
             {QStringLiteral("NÚMERO"), QStringLiteral("numero")},
             {QStringLiteral("BAIRRO"), QStringLiteral("bairro")},
             {QStringLiteral("CIDADE"), QStringLiteral("cidade")}})
        shown(caption)->setText(customer.value(column).toString());
    // All three phone columns are joined, so an empty one still leaves a blank line. For example,
    // with only tel1 and tel3 set the text is "tel1\n\ntel3".
    QStringList phones;
    for (const char* column : {"tel1", "tel2", "tel3"})
        phones << customer.value(QLatin1String(column)).toString();
    shown(QStringLiteral("TELEFONES"))->setText(phones.join(u'\n'));
    refresh();
}

QLabel* TfrmAgendaRapida::addShown(const QString& caption, int row, int column, int span, int rows) {
    auto* grid = static_cast<QGridLayout*>(contentPanel()->layout());
    QLabel* label = ui::captionLabel(caption, contentPanel());
    auto* value = new QLabel(contentPanel());
    value->setFrameShape(QFrame::StyledPanel);
    value->setMinimumHeight(22);
    value->setAccessibleDescription(caption);
    label->setBuddy(value);
    grid->addWidget(label, row, column, 1, span);
    grid->addWidget(value, row + 1, column, rows, span);
    m_shown.insert(caption, value);
    return value;
}

// Copies the logic's state into the window. An invalid date or time falls back to the blank
// minimum date and 00:00, a null codigo shows as empty, the editors are enabled only outside
// Browse mode, and each button follows isEnabled.
void TfrmAgendaRapida::refresh() {
    const AgendaRapidaLogic::Fields& fields = m_logic.fields();
    m_data->setDate(fields.data.isValid() ? fields.data : m_data->minimumDate());
    m_hora->setTime(fields.hora.isValid() ? fields.hora : QTime(0, 0));
    m_placa->setText(fields.placa);
    m_servico->setPlainText(fields.servico);
    const QVariant codigo = m_logic.codigo();
    shown(QStringLiteral("CÓDIGO"))->setText(codigo.isNull() ? QString() : codigo.toString());
    const bool editing = m_logic.mode() != Mode::Browse;
    for (QWidget* field : {static_cast<QWidget*>(m_data), static_cast<QWidget*>(m_hora),
                           static_cast<QWidget*>(m_placa), static_cast<QWidget*>(m_servico)})
        field->setEnabled(editing);
    button(kNovo)->setEnabled(m_logic.isEnabled(Button::Novo));
    button(kEditar)->setEnabled(m_logic.isEnabled(Button::Editar));
    button(kSalvar)->setEnabled(m_logic.isEnabled(Button::Salvar));
    button(kCancelar)->setEnabled(m_logic.isEnabled(Button::Cancelar));
    button(kSair)->setEnabled(m_logic.isEnabled(Button::Sair));
}

// Maps F1, F2, F5, and F6 or F8 to the button with that caption, and clicks it only when it is
// enabled. A mapped key returns true even when its button is disabled; any other key returns
// false.
bool TfrmAgendaRapida::windowKey(QKeyEvent* event) {
    QString caption;
    switch (event->key()) {
    case Qt::Key_F1:
        caption = kNovo;
        break;
    case Qt::Key_F2:
        caption = kEditar;
        break;
    case Qt::Key_F5:
        caption = kSalvar;
        break;
    case Qt::Key_F6:
    case Qt::Key_F8:
        caption = kCancelar;
        break;
    default:
        return false;
    }
    if (button(caption)->isEnabled())
        button(caption)->click();
    return true;
}

} // namespace agenda
