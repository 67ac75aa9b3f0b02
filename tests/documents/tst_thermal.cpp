/*
 * Tests the thermal printer settings panel ThermalPanel together with the shared thermalPrinter()
 * object and the ini file it writes. A socat process joins two pseudo-terminals: the program
 * prints to ttyV0, and the test reads from ttyV1 what a printer would receive and decodes those
 * ESC/POS bytes with EscPosDecoded. Two empty files act as file-device ports, and setPortSource
 * fixes the port list to these three paths, so port positions stored in the ini are predictable.
 * The settings file lives under the session's bkpFolder, which init points at the temporary
 * folder. init also deletes the file and switches the printer off, and ScriptedInteraction records
 * every message the panel shows.
 */
#include "EscPosDecoder.h"
#include "ScriptedInteraction.h"
#include "core/Session.h"
#include "documents/ThermalPanel.h"
#include "documents/ThermalPrinter.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

using documents::ThermalPanel;
using documents::ThermalPrinter;
using documents::ThermalSettings;
using documents::thermalPrinter;

namespace {

// The exact key order that must follow the [PosPrinter] header in the written file, as checked by
// fileKeepsItsKeysInOrder.
const QStringList kKeyOrder{"Modelo",      "Porta",         "PortaNumero",  "DeviceParams", "Colunas",
                            "EspacoEntreLinhas", "LinhasBuffer", "LinhasPular", "CortarPapel", "ControlePorta",
                            "TraduzirTags", "IgnorarTags",  "ArqLog",       "PaginaDeCodigo"};

// The order list as far as the panel sees it: a window with a list somewhere inside.
struct ListWindow {
    QWidget window;
    QWidget* list;
    // The list is placed at (300, 200) with size 560x380 inside a 900x600 window, so its centre is
    // about (579, 389) in window coordinates; openingSwitchesOffAndCentresOverTheList expects the
    // panel to be centred there.
    ListWindow() : list(new QWidget(&window)) {
        window.resize(900, 600);
        list->setGeometry(300, 200, 560, 380);
    }
};

// Returns an empty string when the file is missing, so callers can compare contents without a
// separate existence check.
QString iniText() {
    QFile file(ThermalSettings::fileName());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Splits on CRLF, the line ending the tests expect in the written file, and skips lines without
// '=', such as the section header; the value keeps any later '=', so "DeviceParams=BAUD=19200
// DATA=8" yields key DeviceParams and value "BAUD=19200 DATA=8".
QMap<QString, QString> iniValues() {
    QMap<QString, QString> values;
    for (const QString& line : iniText().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        if (line.contains(u'='))
            values.insert(line.section(u'=', 0, 0), line.section(u'=', 1));
    return values;
}

// On failure, QVERIFY in a void helper returns only from this helper, so the calling test keeps
// running.
void writeIni(const QString& text) {
    QFile file(ThermalSettings::fileName());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
}

// qFatal stops the whole run, because each caller dereferences the widget at once.
template <typename T> T* child(QWidget& panel, const char* name) {
    T* widget = panel.findChild<T*>(QLatin1StringView(name));
    if (!widget)
        qFatal("no %s in the panel", name);
    return widget;
}

// Emitting editingFinished on the combo's line edit imitates a user finishing typing, so any
// reaction the panel ties to that signal runs just as it would for a typed port.
void typePort(ThermalPanel& panel, const QString& port) {
    auto* box = child<QComboBox>(panel, "cbxPorta");
    box->setCurrentText(port);
    Q_EMIT box->lineEdit()->editingFinished();
}

// Everything the other end of the line received until it stays quiet, waiting up to the
// patience for the first bytes.
QByteArray drain(int fd, int patienceMs = 5000) {
    QByteArray bytes;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < patienceMs) {
        pollfd wait{fd, POLLIN, 0};
        // Each poll waits 500 ms while nothing has arrived and 300 ms once bytes have come, so a
        // 300 ms silence after data ends the read; with the default 5000 ms patience and no data,
        // the loop gives up after about ten empty polls.
        if (::poll(&wait, 1, bytes.isEmpty() ? 500 : 300) <= 0) {
            if (!bytes.isEmpty())
                break;
            continue;
        }
        char chunk[4096];
        // The descriptor is non-blocking, so a read that returns 0 or -1 ends the loop instead of
        // waiting.
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got <= 0)
            break;
        bytes.append(chunk, got);
    }
    return bytes;
}

// One coupon in tag form; checkCoupon expects it to decode to OFICINA, a separator as wide as the
// column setting, PEDIDO and then a single cut.
const QStringList kCoupon{"</zera>", "</ce><N>OFICINA</N>", "</Linha_Simples>", "</fn></ae>PEDIDO", "</corte_total>"};

void checkCoupon(const QByteArray& bytes, int columns) {
    const EscPosDecoded d = EscPosDecoded::decode(bytes);
    QVERIFY2(d.error.isEmpty(), d.error.constData());
    // Each expected Line holds the text plus the two attributes the decoder reports; with 40
    // columns the separator is 40 dashes.
    QCOMPARE(d.lines, (QList<EscPosDecoded::Line>{
                          {"OFICINA", true, 1}, {QByteArray(columns, '-'), false, 1}, {"PEDIDO", false, 0}}));
    // The only cut comes after the third decoded line, which is where </corte_total> sits in the
    // coupon.
    QCOMPARE(d.cutsAfter, QList<int>{3});
}

} // namespace

class TstThermal : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    // Owns the pty pair for the whole run; cleanupTestCase terminates it.
    QProcess m_socat;
    int m_holder = -1; // keeps the program's end open, so socat outlives the program closing it
    int m_far = -1;    // the printer's end of the line
    std::unique_ptr<testing::ScriptedInteraction> m_ui;

    QString path(const char* name) const { return m_dir.filePath(QLatin1StringView(name)); }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        // Without socat there is no serial line to test, so the run fails instead of skipping.
        if (QStandardPaths::findExecutable(QStringLiteral("socat")).isEmpty())
            QFAIL("socat is needed for the serial line");
        // raw,echo=0 passes bytes through unchanged and sends nothing back to the writer; link=
        // gives each pty a fixed path inside the temporary folder.
        m_socat.start(QStringLiteral("socat"),
                      {QStringLiteral("-d"), QStringLiteral("-d"),
                       QStringLiteral("pty,raw,echo=0,link=") + path("ttyV0"),
                       QStringLiteral("pty,raw,echo=0,link=") + path("ttyV1")});
        QVERIFY(m_socat.waitForStarted());
        // socat creates the links only after it has started, so this polls until both exist.
        QTRY_VERIFY(QFile::exists(path("ttyV0")) && QFile::exists(path("ttyV1")));
        // O_NOCTTY keeps either pty from becoming the test's controlling terminal; O_NONBLOCK
        // keeps open and read from waiting.
        m_holder = ::open(QFile::encodeName(path("ttyV0")).constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
        m_far = ::open(QFile::encodeName(path("ttyV1")).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        QVERIFY(m_holder >= 0 && m_far >= 0);
        // Empty files that serve as file-device ports.
        for (const char* name : {"usb.bin", "outro.bin"}) {
            QFile file(path(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        const QStringList ports{path("ttyV0"), path("usb.bin"), path("outro.bin")};
        // Fixes the port positions: 0 is ttyV0, 1 is usb.bin and 2 is outro.bin, which later tests
        // rely on when they check PortaNumero.
        ThermalPrinter::setPortSource([ports] { return ports; });
    }

    void cleanupTestCase() {
        // The printer is switched off before the descriptors are closed and socat is stopped.
        thermalPrinter().deactivate();
        ::close(m_holder);
        ::close(m_far);
        m_socat.terminate();
        m_socat.waitForFinished();
    }

    void init() {
        // The settings file path follows this folder, as the error text in
        // unwritableFolderIsReported shows (bkp/ImpressoraCaixa.ini); the trailing slash is
        // included because the file name is appended to it.
        core::session().bkpFolder = m_dir.path() + u'/';
        QFile::remove(ThermalSettings::fileName());
        thermalPrinter().deactivate();
        // Port and device parameters are cleared as well, so nothing carries over from an earlier
        // test into the next activation.
        thermalPrinter().setPort({});
        thermalPrinter().setDeviceParams({});
        drain(m_far, 0);
        m_ui = std::make_unique<testing::ScriptedInteraction>();
    }

    void cleanup() { m_ui.reset(); }

    void serialLineActivatesWritesAndPrints_data() {
        QTest::addColumn<bool>("controlePorta");
        QTest::newRow("port kept open") << false;
        QTest::newRow("port opened per print") << true;
    }
    // Prints twice in each row to show that the line still works after the first coupon, whether
    // the port stays open or is reopened for each print.
    void serialLineActivatesWritesAndPrints() {
        QFETCH(bool, controlePorta);
        ListWindow owner;
        ThermalPanel panel(&owner.window);
        // An ESC/POS model on a pty port makes the serial-parameters button visible, as the next
        // check requires.
        child<QComboBox>(panel, "cbxModelo")->setCurrentIndex(ThermalSettings::ppEscPosEpson);
        typePort(panel, path("ttyV0"));
        QVERIFY(child<QPushButton>(panel, "btSerial")->isVisibleTo(&panel));
        child<QSpinBox>(panel, "seColunas")->setValue(40);
        child<QCheckBox>(panel, "cbControlePorta")->setChecked(controlePorta);
        // The serial parameters from their own dialog.
        QTimer::singleShot(0, this, [] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialog->findChild<QComboBox*>(QStringLiteral("cbxBaud"))->setCurrentText(QStringLiteral("19200"));
            dialog->accept();
        });
        child<QPushButton>(panel, "btSerial")->click();

        child<QPushButton>(panel, "bAtivar")->click();
        QVERIFY2(m_ui->shown.isEmpty(), qPrintable(m_ui->describe()));
        QVERIFY(thermalPrinter().active());
        QCOMPARE(child<QPushButton>(panel, "bAtivar")->text(), QStringLiteral("Desativar"));
        QVERIFY(!child<QPushButton>(panel, "btSerial")->isEnabled());
        // After a successful activation the panel hides itself.
        QVERIFY(panel.isHidden());

        const QMap<QString, QString> ini = iniValues();
        QCOMPARE(ini.value("Porta"), path("ttyV0"));
        // 0 is ttyV0's position in the port list set in initTestCase.
        QCOMPARE(ini.value("PortaNumero"), QStringLiteral("0"));
        // Only the baud rate was changed in the dialog; 8, N and 1 are the values the dialog
        // supplied.
        QCOMPARE(ini.value("DeviceParams"), QStringLiteral("BAUD=19200 DATA=8 PARITY=N STOP=1"));
        QCOMPARE(ini.value("Colunas"), QStringLiteral("40"));
        QCOMPARE(ini.value("ControlePorta"), controlePorta ? QStringLiteral("1") : QStringLiteral("0"));

        for (int print = 0; print < 2; ++print) {
            QString error;
            QVERIFY2(thermalPrinter().print(kCoupon, &error), qPrintable(error));
            checkCoupon(drain(m_far), 40);
        }
    }

    void fileAsPrinterDevice_data() {
        QTest::addColumn<int>("linhasBuffer");
        QTest::newRow("all at once") << 0;
        QTest::newRow("two lines at a time") << 2;
    }
    // The decoded coupon must be the same whether lines are sent all at once or two at a time.
    void fileAsPrinterDevice() {
        ListWindow owner;
        ThermalPanel panel(&owner.window);
        QFETCH(int, linhasBuffer);
        child<QSpinBox>(panel, "seLinhasBuffer")->setValue(linhasBuffer);
        child<QComboBox>(panel, "cbxModelo")->setCurrentIndex(ThermalSettings::ppEscBematech);
        typePort(panel, path("usb.bin"));
        // A file port does not show the serial button.
        QVERIFY(!child<QPushButton>(panel, "btSerial")->isVisibleTo(&panel));
        QVERIFY(panel.ensureActive());
        // The file is emptied after activation, so it holds only the coupon printed next.
        QFile::resize(path("usb.bin"), 0);
        QString error;
        QVERIFY2(thermalPrinter().print(kCoupon, &error), qPrintable(error));
        QFile file(path("usb.bin"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // 48 is the column count used when the panel's column setting is left alone.
        checkCoupon(file.readAll(), 48);
    }

    void fileKeepsItsKeysInOrder() {
        ListWindow owner;
        ThermalPanel panel(&owner.window);
        typePort(panel, path("usb.bin"));
        // Only the port is set, so every other key is written with its default value.
        child<QPushButton>(panel, "bAtivar")->click();
        QStringList keys;
        const QStringList lines = iniText().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(lines.value(0), QStringLiteral("[PosPrinter]"));
        for (const QString& line : lines.mid(1))
            keys << line.section(u'=', 0, 0);
        QCOMPARE(keys, kKeyOrder);
        const QMap<QString, QString> ini = iniValues();
        QCOMPARE(ini.value("CortarPapel"), QStringLiteral("1"));
        QCOMPARE(ini.value("TraduzirTags"), QStringLiteral("1"));
        QCOMPARE(ini.value("IgnorarTags"), QStringLiteral("0"));
        QCOMPARE(ini.value("PaginaDeCodigo"), QStringLiteral("2"));
    }

    // The first panel sets every field and activates, which writes the file; once it is destroyed,
    // a fresh panel must load each value back from the file, and writing those values again must
    // give byte-for-byte the same text.
    void everyValueRestored() {
        QString written;
        {
            ListWindow owner;
            ThermalPanel panel(&owner.window);
            child<QComboBox>(panel, "cbxModelo")->setCurrentIndex(ThermalSettings::ppEscPosStar);
            child<QComboBox>(panel, "cbxPorta")->setCurrentIndex(2);
            // Qt emits activated only on user interaction, not on setCurrentIndex, so the test
            // emits it itself; position 2 is outro.bin.
            Q_EMIT child<QComboBox>(panel, "cbxPorta")->activated(2);
            child<QSpinBox>(panel, "seColunas")->setValue(42);
            child<QSpinBox>(panel, "seEspLinhas")->setValue(30);
            child<QSpinBox>(panel, "seLinhasBuffer")->setValue(5);
            child<QSpinBox>(panel, "seLinhasPular")->setValue(4);
            child<QCheckBox>(panel, "cbCortarPapel")->setChecked(false);
            child<QCheckBox>(panel, "cbControlePorta")->setChecked(true);
            child<QCheckBox>(panel, "cbTraduzirTags")->setChecked(false);
            child<QCheckBox>(panel, "cbIgnorarTags")->setChecked(true);
            child<QLineEdit>(panel, "edLog")->setText(QStringLiteral("cupom.log"));
            child<QComboBox>(panel, "cbxPagCodigo")->setCurrentIndex(ThermalSettings::pc1252);
            child<QPushButton>(panel, "bAtivar")->click();
            QVERIFY(thermalPrinter().active());
            written = iniText();
        }
        // Switched off so the second panel starts with the printer off and its values come from
        // the file.
        thermalPrinter().deactivate();
        ListWindow owner;
        ThermalPanel panel(&owner.window);
        const ThermalSettings s = panel.values();
        QCOMPARE(s.Modelo, int(ThermalSettings::ppEscPosStar));
        QCOMPARE(child<QComboBox>(panel, "cbxPorta")->currentText(), path("outro.bin"));
        QCOMPARE(child<QSpinBox>(panel, "seColunas")->value(), 42);
        QCOMPARE(child<QSpinBox>(panel, "seEspLinhas")->value(), 30);
        QCOMPARE(child<QSpinBox>(panel, "seLinhasBuffer")->value(), 5);
        QCOMPARE(child<QSpinBox>(panel, "seLinhasPular")->value(), 4);
        QVERIFY(!child<QCheckBox>(panel, "cbCortarPapel")->isChecked());
        QVERIFY(child<QCheckBox>(panel, "cbControlePorta")->isChecked());
        QVERIFY(!child<QCheckBox>(panel, "cbTraduzirTags")->isChecked());
        QVERIFY(child<QCheckBox>(panel, "cbIgnorarTags")->isChecked());
        QCOMPARE(child<QLineEdit>(panel, "edLog")->text(), QStringLiteral("cupom.log"));
        QCOMPARE(child<QComboBox>(panel, "cbxPagCodigo")->currentIndex(), int(ThermalSettings::pc1252));
        // Written again from the restored panel, the file is the same.
        QCOMPARE(s.write(ThermalSettings::fileName()), QString());
        QCOMPARE(iniText(), written);
        // The log names what went to the printer.
        QVERIFY(QFile::exists(path("cupom.log")));
    }

    void positionWinsOverPortName() {
        // Porta names usb.bin, at position 1, but PortaNumero says 2; the position wins, for the
        // panel and for the printer. The text uses LF line endings, and the reader accepts them.
        writeIni(QStringLiteral("[PosPrinter]\nPorta=%1\nPortaNumero=2\n").arg(path("usb.bin")));
        ListWindow owner;
        ThermalPanel panel(&owner.window);
        QCOMPARE(child<QComboBox>(panel, "cbxPorta")->currentText(), path("outro.bin"));
        QCOMPARE(thermalPrinter().port(), path("outro.bin"));
    }

    void positionsOutOfRangeKeepDefaults_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("port");
        QTest::newRow("past the lists") << "99" << "usb.bin";
        QTest::newRow("negative") << "-1" << "usb.bin";
        // Not a number is no position at all: the default, the list's first port.
        QTest::newRow("no number") << "abc" << "ttyV0";
    }
    void positionsOutOfRangeKeepDefaults() {
        QFETCH(QString, value);
        // The same value goes into Modelo, PortaNumero and PaginaDeCodigo, so one row checks how
        // each is read.
        writeIni(QStringLiteral("[PosPrinter]\nModelo=%1\nPorta=%2\nPortaNumero=%1\nPaginaDeCodigo=%1\n")
                     .arg(value, path("usb.bin")));
        ListWindow owner;
        ThermalPanel panel(&owner.window);
        QCOMPARE(child<QComboBox>(panel, "cbxModelo")->currentIndex(), 0);
        // Only the file name is compared; out-of-range numbers fall back to the name in Porta,
        // usb.bin.
        QTEST(child<QComboBox>(panel, "cbxPorta")->currentText().section(u'/', -1), "port");
        QCOMPARE(child<QComboBox>(panel, "cbxPagCodigo")->currentIndex(), int(ThermalSettings::pc850));
    }

    void missingFileGivesDefaults() {
        ListWindow owner;
        ThermalPanel panel(&owner.window);
        ThermalSettings expected;
        // Apart from the port, which is taken as position 0 of the list, the loaded values must
        // equal a default-constructed ThermalSettings.
        expected.Porta = path("ttyV0"); // position 0 of the list
        expected.PortaNumero = 0;
        QVERIFY(panel.values() == expected);
    }

    void unwritableFolderIsReported() {
        // A plain file named "arquivo" sits where the backup folder's parent must go, so
        // arquivo/bkp cannot be created and the activation must report it.
        QFile blocker(path("arquivo"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        ListWindow owner;
        ThermalPanel panel(&owner.window);
        typePort(panel, path("usb.bin"));
        core::session().bkpFolder = path("arquivo") + QStringLiteral("/bkp/");
        child<QPushButton>(panel, "bAtivar")->click();
        QCOMPARE(m_ui->describe(),
                 QStringLiteral("Atenção|warning|Não foi possível gravar as configurações da impressora em %1"
                                "/bkp/ImpressoraCaixa.ini: a pasta não pôde ser criada")
                     .arg(path("arquivo")));
    }

    void missingFolderIsCreated() {
        ListWindow owner;
        ThermalPanel panel(&owner.window);
        typePort(panel, path("usb.bin"));
        // Neither nova nor bkp exists yet; activation creates both and shows no message.
        core::session().bkpFolder = path("nova/bkp") + u'/';
        QVERIFY(panel.ensureActive());
        QVERIFY(m_ui->shown.isEmpty());
        QCOMPARE(iniValues().value("Porta"), path("usb.bin"));
    }

    void printingWithThePrinterOffSwitchesItOn() {
        {
            ListWindow owner;
            ThermalPanel panel(&owner.window);
            typePort(panel, path("usb.bin"));
            QVERIFY(!thermalPrinter().active());
            // With a panel open, ensureThermalActive uses the panel's values, writes the file and
            // updates the panel's button.
            QVERIFY(documents::ensureThermalActive());
            QVERIFY(thermalPrinter().active());
            QCOMPARE(iniValues().value("Porta"), path("usb.bin"));
            QCOMPARE(child<QPushButton>(panel, "bAtivar")->text(), QStringLiteral("Desativar"));
        }
        // With no panel the settings file says how.
        thermalPrinter().deactivate();
        // The port is cleared so it can come only from the settings file.
        thermalPrinter().setPort({});
        QVERIFY(documents::ensureThermalActive());
        QCOMPARE(thermalPrinter().port(), path("usb.bin"));
        QVERIFY(m_ui->shown.isEmpty());
    }

    void failedActivationLeavesThePrinterOff_data() {
        QTest::addColumn<int>("modelo");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing device") << int(ThermalSettings::ppEscPosEpson) << "falta.bin"
                                        << "A porta %1/falta.bin não existe";
        QTest::newRow("external model") << int(ThermalSettings::ppExterno) << "usb.bin"
                                        << "Modelo de impressora não suportado: ppExterno";
        // An empty port name, which typePort passes through as an empty string.
        QTest::newRow("no port") << int(ThermalSettings::ppEscPosEpson) << "" << "Porta da impressora não informada";
    }
    void failedActivationLeavesThePrinterOff() {
        QFETCH(int, modelo);
        QFETCH(QString, port);
        QFETCH(QString, message);
        ListWindow owner;
        ThermalPanel panel(&owner.window);
        child<QComboBox>(panel, "cbxModelo")->setCurrentIndex(modelo);
        // Relative names are placed in the temporary folder so the message can be matched; an
        // empty name stays empty.
        typePort(panel, port.isEmpty() ? QString() : m_dir.filePath(port));
        QVERIFY(!panel.ensureActive());
        QVERIFY(!thermalPrinter().active());
        // replace changes message in place, filling %1 with the folder path for the "missing
        // device" row.
        QCOMPARE(m_ui->describe(), QStringLiteral("Atenção|warning|") + message.replace(QStringLiteral("%1"), m_dir.path()));
        QCOMPARE(child<QPushButton>(panel, "bAtivar")->text(), QStringLiteral("Ativar"));
        // A failed activation writes no settings file.
        QVERIFY(!QFile::exists(ThermalSettings::fileName()));
        QString error;
        // With the printer still off, printing fails as well.
        QVERIFY(!thermalPrinter().print(kCoupon, &error));
    }

    void openingSwitchesOffAndCentresOverTheList() {
        ListWindow owner;
        ThermalPanel panel(&owner.window);
        // The button is given its own parent widget and the list to centre over; clicking it must
        // switch the printer off and show the panel.
        QPushButton* button = panel.addOpenButton(new QWidget(&owner.window), owner.list);
        typePort(panel, path("usb.bin"));
        QVERIFY(panel.ensureActive());
        owner.window.show();
        button->click();
        QVERIFY(!thermalPrinter().active());
        QVERIFY(panel.isVisible());
        QCOMPARE(child<QPushButton>(panel, "bAtivar")->text(), QStringLiteral("Ativar"));
        // Allows up to 2 pixels of offset in total, since centring rounds to whole pixels.
        QVERIFY((panel.geometry().center() - owner.list->geometry().center()).manhattanLength() <= 2);
        child<QPushButton>(panel, "btFechar")->click();
        QVERIFY(panel.isHidden());
    }
};

QTEST_MAIN(TstThermal)
#include "tst_thermal.moc"
