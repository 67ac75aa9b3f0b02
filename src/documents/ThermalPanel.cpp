/*
 * Lets the user set up the receipt printer and switch it on, through a hidden frame laid over the
 * window. The constructor builds the fields, fills them from the settings file with readSettings,
 * and pushes the port and serial parameters into the shared thermalPrinter() at once. Choosing a
 * port or editing the serial line also changes the printer straight away, but the file is written
 * only when toggle switches the printer on. The latest panel built registers itself, through
 * activePanel and setThermalActivator, as the way a print with the printer off switches it on; its
 * destructor removes that registration.
 */
#include "documents/ThermalPanel.h"

#include "documents/ThermalPrinter.h"
#include "ui/Interaction.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace documents {

namespace {

// The panel that switches the printer on for a coupon: the latest one built.
ThermalPanel*& activePanel() {
    // Holds only the most recently built panel; the destructor clears it only when it still points
    // at that panel.
    static ThermalPanel* panel = nullptr;
    return panel;
}

QSpinBox* spinBox(const char* name, int maximum, QWidget* parent) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(QLatin1StringView(name));
    // Only the column count starts at 1; every other spin box accepts 0.
    box->setRange(name == QByteArrayView("seColunas") ? 1 : 0, maximum);
    return box;
}

QCheckBox* checkBox(const char* name, const QString& caption, QWidget* parent) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1StringView(name));
    return box;
}

void warn(const QString& text) {
    ui::interaction().message(QStringLiteral("Atenção"), text, ui::Icon::Warning);
}

// The serial line's parameters, kept as the DeviceParams words.
class SerialDialog : public QDialog {
public:
    // Each field starts from the parsed DeviceParams, and params() reads them all back into a new
    // SerialParams, so a value the dialog cannot show is lost only if its box cannot hold it.
    SerialDialog(const SerialParams& params, QWidget* parent) : QDialog(parent) {
        setObjectName(QStringLiteral("frmSerial"));
        setWindowTitle(QStringLiteral("Porta Serial"));
        auto* form = new QFormLayout(this);
        m_baud = combo("cbxBaud", {"1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200"},
                       QString::number(params.baud));
        m_data = combo("cbxDataBits", {"5", "6", "7", "8"}, QString::number(params.data));
        m_parity = combo("cbxParity", {"N", "E", "O", "M", "S"}, QString(params.parity));
        m_stop = combo("cbxStopBits", {"1", "1.5", "2"}, params.stop);
        m_handshake = combo("cbxHandshake", {"", "XON/XOFF", "RTS/CTS", "DTR/DSR"}, params.handshake);
        m_soft = checkBox("cbSoftFlow", QStringLiteral("Controle de fluxo por software"), this);
        m_soft->setChecked(params.softFlow);
        m_hard = checkBox("cbHardFlow", QStringLiteral("Controle de fluxo por hardware"), this);
        m_hard->setChecked(params.hardFlow);
        m_bandwidth = spinBox("seMaxBandwidth", 1000000, this);
        m_bandwidth->setValue(params.maxBandwidth);
        m_count = spinBox("seSendBytesCount", 65535, this);
        m_count->setValue(params.sendBytesCount);
        m_interval = spinBox("seSendBytesInterval", 60000, this);
        m_interval->setValue(params.sendBytesInterval);
        form->addRow(QStringLiteral("Velocidade"), m_baud);
        form->addRow(QStringLiteral("Bits de dados"), m_data);
        form->addRow(QStringLiteral("Paridade"), m_parity);
        form->addRow(QStringLiteral("Bits de parada"), m_stop);
        form->addRow(QStringLiteral("Handshake"), m_handshake);
        form->addRow(m_soft);
        form->addRow(m_hard);
        form->addRow(QStringLiteral("Bytes por segundo"), m_bandwidth);
        form->addRow(QStringLiteral("Bytes por envio"), m_count);
        form->addRow(QStringLiteral("Intervalo entre envios (ms)"), m_interval);
        auto* buttons = new QDialogButtonBox(this);
        buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("btOK"));
        buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        form->addRow(buttons);
    }

    // The parity box always holds a current item (combo adds any missing value), so its text has a
    // first character to take.
    SerialParams params() const {
        SerialParams p;
        p.baud = m_baud->currentText().toInt();
        p.data = m_data->currentText().toInt();
        p.parity = m_parity->currentText().at(0);
        p.stop = m_stop->currentText();
        p.handshake = m_handshake->currentText();
        p.softFlow = m_soft->isChecked();
        p.hardFlow = m_hard->isChecked();
        p.maxBandwidth = m_bandwidth->value();
        p.sendBytesCount = m_count->value();
        p.sendBytesInterval = m_interval->value();
        return p;
    }

private:
    // Every combo, not only the speed, keeps a value its list lacks: a saved speed of 14400
    // becomes a ninth item and is selected, so OK writes it back unchanged.
    QComboBox* combo(const char* name, const QStringList& items, const QString& current) {
        auto* box = new QComboBox(this);
        box->setObjectName(QLatin1StringView(name));
        box->addItems(items);
        // A speed the list lacks is kept as typed in the file.
        if (box->findText(current) < 0)
            box->addItem(current);
        box->setCurrentText(current);
        return box;
    }

    QComboBox* m_baud;
    QComboBox* m_data;
    QComboBox* m_parity;
    QComboBox* m_stop;
    QComboBox* m_handshake;
    QCheckBox* m_soft;
    QCheckBox* m_hard;
    QSpinBox* m_bandwidth;
    QSpinBox* m_count;
    QSpinBox* m_interval;
};

} // namespace

// Order matters: the widgets and the default selections exist before readSettings, which overrides
// them only with values in range, and the panel registers as the activator only after it is fully
// set up.
ThermalPanel::ThermalPanel(QWidget* overWindow) : QFrame(overWindow) {
    setObjectName(QStringLiteral("pnlConfig"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    hide();

    auto* title = new QLabel(QStringLiteral("CONFIGURAÇÕES"), this);
    title->setObjectName(QStringLiteral("lbTitulo"));
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; }"));
    auto* close = new QPushButton(QStringLiteral("X"), this);
    close->setObjectName(QStringLiteral("btFechar"));
    close->setAccessibleName(QStringLiteral("Fechar"));
    close->setFixedWidth(28);
    connect(close, &QPushButton::clicked, this, &QWidget::hide);

    m_modelo = new QComboBox(this);
    m_modelo->setObjectName(QStringLiteral("cbxModelo"));
    m_modelo->addItems(ThermalSettings::modelNames());
    m_porta = new QComboBox(this);
    m_porta->setObjectName(QStringLiteral("cbxPorta"));
    // Editable: a port the system does not list (a network share, a device made later) can be typed.
    m_porta->setEditable(true);
    m_porta->setInsertPolicy(QComboBox::NoInsert);
    m_porta->addItems(ThermalPrinter::ports());
    m_serial = new QPushButton(QStringLiteral("Serial"), this);
    m_serial->setObjectName(QStringLiteral("btSerial"));
    m_colunas = spinBox("seColunas", 999, this);
    m_espLinhas = spinBox("seEspLinhas", 255, this);
    m_linhasBuffer = spinBox("seLinhasBuffer", 255, this);
    m_linhasPular = spinBox("seLinhasPular", 255, this);
    m_cortarPapel = checkBox("cbCortarPapel", QStringLiteral("Cortar Papel"), this);
    m_controlePorta = checkBox("cbControlePorta", QStringLiteral("Controle Porta"), this);
    m_traduzirTags = checkBox("cbTraduzirTags", QStringLiteral("Traduzir Tags"), this);
    m_ignorarTags = checkBox("cbIgnorarTags", QStringLiteral("Ignorar Tags"), this);
    m_log = new QLineEdit(QStringLiteral("PosPrinter.log"), this);
    m_log->setObjectName(QStringLiteral("edLog"));
    m_pagCodigo = new QComboBox(this);
    m_pagCodigo->setObjectName(QStringLiteral("cbxPagCodigo"));
    m_pagCodigo->addItems(ThermalSettings::codePageNames());
    // The defaults stand for whatever the file does not say (or says out of the lists).
    const ThermalSettings defaults;
    // These indices stay when the file's Modelo or PaginaDeCodigo is outside the lists, because
    // readSettings only sets positions that exist.
    m_modelo->setCurrentIndex(defaults.Modelo);
    m_pagCodigo->setCurrentIndex(defaults.PaginaDeCodigo);
    m_ativar = new QPushButton(QStringLiteral("Ativar"), this);
    m_ativar->setObjectName(QStringLiteral("bAtivar"));

    auto* layout = new QVBoxLayout(this);
    auto* head = new QHBoxLayout;
    head->addWidget(title, 1);
    head->addWidget(close);
    layout->addLayout(head);
    auto* grid = new QGridLayout;
    int row = 0;
    // The lambda captures row by reference, so it places the label and its field on whatever row
    // is current when called. The caller advances row. The buddy makes the & letter in each
    // caption move focus to that field.
    const auto add = [&](const QString& caption, QWidget* field, int column) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(field);
        grid->addWidget(label, row, column);
        grid->addWidget(field, row, column + 1);
    };
    add(QStringLiteral("&Modelo"), m_modelo, 0);
    add(QStringLiteral("&Porta"), m_porta, 2);
    // The serial button ends the first row at column 4, which is why the activate button later
    // spans five columns.
    grid->addWidget(m_serial, row++, 4);
    add(QStringLiteral("&Colunas"), m_colunas, 0);
    add(QStringLiteral("&Espaço entre linhas"), m_espLinhas, 2);
    ++row;
    add(QStringLiteral("Linhas &buffer"), m_linhasBuffer, 0);
    add(QStringLiteral("Linhas p&ular"), m_linhasPular, 2);
    ++row;
    grid->addWidget(m_cortarPapel, row, 0, 1, 2);
    grid->addWidget(m_controlePorta, row++, 2, 1, 2);
    grid->addWidget(m_traduzirTags, row, 0, 1, 2);
    grid->addWidget(m_ignorarTags, row++, 2, 1, 2);
    add(QStringLiteral("Arquivo de &log"), m_log, 0);
    add(QStringLiteral("Pá&gina de código"), m_pagCodigo, 2);
    ++row;
    grid->addWidget(m_ativar, row, 0, 1, 5);
    layout->addLayout(grid);

    // A pick from the list comes through activated and typed text through editingFinished. Both go
    // to choosePort, so the box then shows the port as the printer keeps it.
    connect(m_porta, &QComboBox::activated, this, [this](int index) { choosePort(m_porta->itemText(index)); });
    connect(m_porta->lineEdit(), &QLineEdit::editingFinished, this, [this] { choosePort(m_porta->currentText()); });
    connect(m_serial, &QPushButton::clicked, this, &ThermalPanel::editSerial);
    connect(m_ativar, &QPushButton::clicked, this, &ThermalPanel::toggle);

    readSettings();
    adjustSize();

    activePanel() = this;
    // The lambda looks up activePanel() each time it runs, so it always reaches the latest panel,
    // and it reports false once no panel is left.
    setThermalActivator([] { return activePanel() && activePanel()->ensureActive(); });
}

// Destroying an older panel leaves a newer panel's registration in place.
ThermalPanel::~ThermalPanel() {
    if (activePanel() == this) {
        activePanel() = nullptr;
        setThermalActivator({});
    }
}

// The defaults take the printer's current port and serial parameters, so a file that lacks them
// keeps what the printer already has.
void ThermalPanel::readSettings() {
    ThermalPrinter& printer = thermalPrinter();
    ThermalSettings defaults;
    defaults.Porta = printer.port();
    defaults.DeviceParams = printer.settings().DeviceParams;
    const ThermalSettings s = ThermalSettings::read(ThermalSettings::fileName(), defaults);

    // The saved name is applied first; a saved position in range then overrides it. With
    // PortaNumero 2 and three listed ports, the third entry becomes both the shown port and the
    // printer's port, whatever Porta says.
    m_porta->setCurrentText(s.Porta);
    printer.setPort(s.Porta);
    // A saved position the lists no longer have keeps what the box shows.
    if (s.Modelo >= 0 && s.Modelo < m_modelo->count())
        m_modelo->setCurrentIndex(s.Modelo);
    m_porta->setCurrentText(s.Porta);
    if (s.PortaNumero >= 0 && s.PortaNumero < m_porta->count()) {
        m_porta->setCurrentIndex(s.PortaNumero);
        printer.setPort(m_porta->currentText());
    }
    // The panel keeps its own copy of the serial text, because editSerial and values() read
    // m_deviceParams rather than the printer.
    m_deviceParams = s.DeviceParams;
    printer.setDeviceParams(s.DeviceParams);
    m_colunas->setValue(s.Colunas);
    m_espLinhas->setValue(s.EspacoEntreLinhas);
    m_linhasBuffer->setValue(s.LinhasBuffer);
    m_linhasPular->setValue(s.LinhasPular);
    m_cortarPapel->setChecked(s.CortarPapel);
    m_controlePorta->setChecked(s.ControlePorta);
    m_traduzirTags->setChecked(s.TraduzirTags);
    m_ignorarTags->setChecked(s.IgnorarTags);
    m_log->setText(s.ArqLog);
    if (s.PaginaDeCodigo >= 0 && s.PaginaDeCodigo < m_pagCodigo->count())
        m_pagCodigo->setCurrentIndex(s.PaginaDeCodigo);
    // The box ends by showing the printer's port, and the Serial button appears only when that
    // port is a serial line.
    m_porta->setCurrentText(printer.port());
    m_serial->setVisible(ThermalPrinter::portKind(printer.port()) == ThermalPrinter::PortKind::Serial);
}

// PortaNumero is the exact position of the normalised port in the list, or -1 for a typed port the
// list lacks; ensureThermalActive later prefers a valid position over the name.
ThermalSettings ThermalPanel::values() const {
    ThermalSettings s;
    s.Modelo = m_modelo->currentIndex();
    s.Porta = ThermalPrinter::normalisedPort(m_porta->currentText());
    s.PortaNumero = m_porta->findText(s.Porta, Qt::MatchExactly);
    s.DeviceParams = m_deviceParams;
    s.Colunas = m_colunas->value();
    s.EspacoEntreLinhas = m_espLinhas->value();
    s.LinhasBuffer = m_linhasBuffer->value();
    s.LinhasPular = m_linhasPular->value();
    s.CortarPapel = m_cortarPapel->isChecked();
    s.ControlePorta = m_controlePorta->isChecked();
    s.TraduzirTags = m_traduzirTags->isChecked();
    s.IgnorarTags = m_ignorarTags->isChecked();
    s.ArqLog = m_log->text();
    s.PaginaDeCodigo = m_pagCodigo->currentIndex();
    return s;
}

// The printer takes the port first and the box shows it back afterwards, so the box and the
// printer agree, and the Serial button follows the new port's kind.
void ThermalPanel::choosePort(const QString& port) {
    ThermalPrinter& printer = thermalPrinter();
    printer.setPort(port);
    m_porta->setCurrentText(printer.port());
    m_serial->setVisible(ThermalPrinter::portKind(printer.port()) == ThermalPrinter::PortKind::Serial);
}

// Cancel changes nothing. OK stores the new text in the panel and the printer, but it reaches the
// file only when the printer is next switched on.
void ThermalPanel::editSerial() {
    SerialDialog dialog(SerialParams::parse(m_deviceParams), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_deviceParams = dialog.params().text();
    thermalPrinter().setDeviceParams(m_deviceParams);
}

// Only the model and the port are refreshed from the printer; the other fields keep what the user
// set.
void ThermalPanel::showPrinterValues() {
    const ThermalPrinter& printer = thermalPrinter();
    if (printer.settings().Modelo >= 0 && printer.settings().Modelo < m_modelo->count())
        m_modelo->setCurrentIndex(printer.settings().Modelo);
    m_porta->setCurrentText(printer.port());
}

// When the printer is on, the button switches it off and hides the panel. Otherwise the window is
// disabled while activate opens the port, then re-enabled.
void ThermalPanel::toggle() {
    ThermalPrinter& printer = thermalPrinter();
    if (printer.active()) {
        printer.deactivate();
        m_ativar->setText(QStringLiteral("Ativar"));
        m_serial->setEnabled(true);
        hide();
        return;
    }
    QWidget* owner = window();
    owner->setEnabled(false);
    ThermalSettings settings = values();
    QString error;
    // On success the printer's normalised port and its position in the list are what get saved.
    // write returns an error text, empty when the file was written. On failure nothing is written,
    // and the error is shown only after the panel is hidden.
    const bool on = printer.activate(settings, &error);
    QString written;
    if (on) {
        m_serial->setEnabled(false);
        m_ativar->setText(QStringLiteral("Desativar"));
        settings.Porta = printer.port();
        settings.PortaNumero = m_porta->findText(settings.Porta, Qt::MatchExactly);
        written = settings.write(ThermalSettings::fileName());
    }
    owner->setEnabled(true);
    showPrinterValues();
    hide();
    if (!on)
        warn(error);
    else if (!written.isEmpty())
        warn(written);
}

// Runs the same action as the activate button, including writing the file and showing any warning,
// then reports the printer's actual state.
bool ThermalPanel::ensureActive() {
    if (!thermalPrinter().active())
        toggle();
    return thermalPrinter().active();
}

// Switching the printer off here means any change made in the panel takes effect on the next
// activation. The area's centre is mapped into the parent's coordinates, so area must lie inside
// the parent. A centre at (400,300) with a 200×100 panel puts the top-left corner at (300,250).
void ThermalPanel::showOver(QWidget* area) {
    ThermalPrinter& printer = thermalPrinter();
    printer.deactivate();
    m_ativar->setText(QStringLiteral("Ativar"));
    m_serial->setEnabled(true);
    adjustSize();
    const QPoint centre = area->mapTo(parentWidget(), area->rect().center());
    move(centre - QPoint(width() / 2, height() / 2));
    show();
    raise();
}

// A place without a layout gets a zero-margin horizontal one, so the button fills it. Each click
// reopens the panel over the same area.
QPushButton* ThermalPanel::addOpenButton(QWidget* place, QWidget* area) {
    auto* button = new QPushButton(QStringLiteral("Impressora"), place);
    button->setObjectName(QStringLiteral("AdvGlowButton133"));
    button->setToolTip(QStringLiteral("Configurações da impressora térmica"));
    if (!place->layout()) {
        auto* layout = new QHBoxLayout(place);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    place->layout()->addWidget(button);
    connect(button, &QPushButton::clicked, this, [this, area] { showOver(area); });
    return button;
}

} // namespace documents
