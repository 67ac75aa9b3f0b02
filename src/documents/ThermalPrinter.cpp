/*
 * Sends receipt lines to a thermal printer over a serial line, a device file or a printer queue
 * fed through lp, all behind one Connection interface. portKind sorts a port string into one of
 * these kinds, and connectPort opens the matching connection. activate checks the model and opens
 * the port, or with ControlePorta only proves that it opens. print encodes the lines with
 * escpos::encodeBlocks, groups the blocks into sends and writes them, logging each step to the
 * optional ArqLog file. One shared printer comes from thermalPrinter(). ensureThermalActive
 * switches it on through the panel's activator when one is set, and otherwise reads the settings
 * file itself.
 */
#include "documents/ThermalPrinter.h"

#include "core/Session.h"
#include "documents/EscPos.h"
#include "ui/Interaction.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSerialPort>
#include <QSerialPortInfo>
#include <QThread>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace documents {

namespace {

// Caps the serial entries taken from the system list at 64. Device and queue entries are not
// counted.
constexpr int kMaxSerialPorts = 64;
// Each wait in drain may last this many milliseconds before the write counts as failed.
constexpr int kWriteTimeoutMs = 10000;

// When set, ports() returns this list instead of probing the system.
std::function<QStringList()>& portSource() {
    static std::function<QStringList()> source;
    return source;
}

// Set by the latest settings panel; while empty, ensureThermalActive activates from the file
// itself.
std::function<bool()>& activator() {
    static std::function<bool()> function;
    return function;
}

// Keeps the text after kQueuePrefix, judged only by the prefix's length, so callers pass a port
// whose kind is Queue.
QString queueName(const QString& port) {
    return port.mid(qsizetype(qstrlen(ThermalPrinter::kQueuePrefix)));
}

// The list comes in a fixed order: serial ports, then Linux /dev/usb/lp* devices, then print
// queues. That order is what PortaNumero positions refer to.
QStringList systemPorts() {
    QStringList ports;
    const QList<QSerialPortInfo> serial = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo& info : serial) {
        if (ports.size() == kMaxSerialPorts)
            break;
#ifdef Q_OS_WIN
        ports << info.portName();
#else
        ports << info.systemLocation();
#endif
    }
#ifdef Q_OS_LINUX
    const QStringList usb = QDir(QStringLiteral("/dev/usb")).entryList({QStringLiteral("lp*")}, QDir::System);
    for (const QString& name : usb)
        ports << QStringLiteral("/dev/usb/") + name;
#endif
    // Printer queues: "lpstat -e" names one per line. No print system (or no lpstat) lists none.
    QProcess lpstat;
    lpstat.start(QStringLiteral("lpstat"), {QStringLiteral("-e")});
    // Only a normal exit within five seconds counts; the exit code is not checked here.
    if (lpstat.waitForFinished(5000) && lpstat.exitStatus() == QProcess::NormalExit) {
        const QStringList queues = QString::fromLocal8Bit(lpstat.readAllStandardOutput()).split(u'\n');
        for (const QString& queue : queues)
            if (!queue.trimmed().isEmpty())
                ports << QLatin1StringView(ThermalPrinter::kQueuePrefix) + queue.trimmed();
    }
    return ports;
}

// Bytes as a person reads them in the log: printable ASCII as it is, anything else as #nn.
QString readable(const QByteArray& bytes) {
    QString text;
    // Escaping '#' keeps the form unambiguous: the bytes 0x1B, 'A', '#' log as "#27A#35".
    for (const char c : bytes) {
        const uchar b = uchar(c);
        if (b >= 0x20 && b < 0x7F && b != '#')
            text += QChar(b);
        else
            text += u'#' + QString::number(b);
    }
    return text;
}

} // namespace

// One open port: how bytes reach the printer.
class ThermalPrinter::Connection {
public:
    // Owned by the printer's m_connection, so resetting that pointer closes the port.
    virtual ~Connection() = default;
    virtual bool write(const QByteArray& bytes, QString* error) = 0;
};

namespace {

class SerialConnection : public ThermalPrinter::Connection {
public:
    // An empty parameter text opens the port without setting anything on it.
    bool open(const QString& port, const QString& deviceParams, QString* error) {
        m_port.setPortName(port);
        if (!m_port.open(QIODevice::ReadWrite)) {
            *error = QStringLiteral("Não foi possível abrir a porta %1: %2").arg(port, m_port.errorString());
            return false;
        }
        if (deviceParams.trimmed().isEmpty())
            return true; // the device keeps the parameters it has
        m_params = SerialParams::parse(deviceParams);
        // Any letter other than E, O, M or S means no parity.
        const auto parity = [&] {
            switch (m_params.parity.unicode()) {
            case 'E':
                return QSerialPort::EvenParity;
            case 'O':
                return QSerialPort::OddParity;
            case 'M':
                return QSerialPort::MarkParity;
            case 'S':
                return QSerialPort::SpaceParity;
            default:
                return QSerialPort::NoParity;
            }
        }();
        // Anything but "2" or "1.5" means one stop bit.
        const auto stop = m_params.stop == u"2"     ? QSerialPort::TwoStop
                          : m_params.stop == u"1.5" ? QSerialPort::OneAndHalfStop
                                                    : QSerialPort::OneStop;
        // Hardware flow wins when both kinds are asked for; the handshake text alone can also
        // select either kind.
        const auto flow = m_params.hardFlow || m_params.handshake == u"RTS/CTS" ? QSerialPort::HardwareControl
                          : m_params.softFlow || m_params.handshake == u"XON/XOFF"
                              ? QSerialPort::SoftwareControl
                              : QSerialPort::NoFlowControl;
        // The && chain stops at the first setting the port refuses; DTR is raised only for the
        // DTR/DSR handshake.
        const bool applied = m_port.setBaudRate(m_params.baud) &&
                             m_port.setDataBits(QSerialPort::DataBits(m_params.data)) &&
                             m_port.setParity(parity) && m_port.setStopBits(stop) && m_port.setFlowControl(flow) &&
                             (m_params.handshake != u"DTR/DSR" || m_port.setDataTerminalReady(true));
        if (!applied) {
            *error = QStringLiteral("Não foi possível configurar a porta %1: %2").arg(port, m_port.errorString());
            // Closing on failure keeps a half-configured port from staying open.
            m_port.close();
            return false;
        }
        return true;
    }

    // With a count of 0 and a bandwidth of 100, a 250-byte buffer goes as 100, 100 and 50 bytes
    // with 1000 ms between them. With both 0 it goes in one piece.
    bool write(const QByteArray& bytes, QString* error) override {
        // Slow printers take a number of bytes per interval; the bandwidth is the same per second.
        int piece = m_params.sendBytesCount;
        int interval = m_params.sendBytesInterval;
        if (piece <= 0 && m_params.maxBandwidth > 0) {
            piece = m_params.maxBandwidth;
            interval = 1000;
        }
        if (piece <= 0)
            piece = int(bytes.size());
        for (qsizetype at = 0; at < bytes.size(); at += piece) {
            // There is no pause before the first piece, only between pieces.
            if (at > 0 && interval > 0)
                QThread::msleep(ulong(interval));
            if (m_port.write(bytes.mid(at, piece)) < 0 || !drain()) {
                *error = QStringLiteral("Erro ao enviar para a porta %1: %2").arg(m_port.portName(), m_port.errorString());
                return false;
            }
        }
        return true;
    }

private:
    // Waits until the port has taken every queued byte, allowing up to kWriteTimeoutMs for each
    // wait, so a stalled printer turns into an error instead of lost bytes.
    bool drain() {
        while (m_port.bytesToWrite() > 0)
            if (!m_port.waitForBytesWritten(kWriteTimeoutMs))
                return false;
        return true;
    }

    QSerialPort m_port;
    SerialParams m_params;
};

class DeviceConnection : public ThermalPrinter::Connection {
public:
    bool open(const QString& path, QString* error) {
        // A missing device is an unplugged printer or a mistyped name, never a file to create.
        if (!QFileInfo::exists(path)) {
            *error = QStringLiteral("A porta %1 não existe").arg(path);
            return false;
        }
        // Append never truncates the device, and Unbuffered sends each write straight to it.
        m_file.setFileName(path);
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
            *error = QStringLiteral("Não foi possível abrir a porta %1: %2").arg(path, m_file.errorString());
            return false;
        }
        return true;
    }

    bool write(const QByteArray& bytes, QString* error) override {
        // A short write counts as a failure, just as an error does.
        if (m_file.write(bytes) != bytes.size()) {
            *error = QStringLiteral("Erro ao enviar para a porta %1: %2").arg(m_file.fileName(), m_file.errorString());
            return false;
        }
        return true;
    }

private:
    QFile m_file;
};

// A printer queue taking raw bytes: each write is one print job. The name goes to lp as its
// own argument, never through a shell.
class QueueConnection : public ThermalPrinter::Connection {
public:
    // The queue name is kept before the check, and lpstat -p must exit with 0 within five seconds
    // for the queue to count as present.
    bool open(const QString& queue, QString* error) {
        m_queue = queue;
        QProcess lpstat;
        lpstat.start(QStringLiteral("lpstat"), {QStringLiteral("-p"), queue});
        if (!lpstat.waitForFinished(5000) || lpstat.exitStatus() != QProcess::NormalExit || lpstat.exitCode() != 0) {
            *error = QStringLiteral("Impressora %1 não encontrada").arg(queue);
            return false;
        }
        return true;
    }

    // Each call starts a new lp job, with the bytes on its standard input and the raw option so
    // they reach the printer as they are. If lp never starts, the wait fails and the message falls
    // back to errorString, since there is no stderr to read.
    bool write(const QByteArray& bytes, QString* error) override {
        QProcess lp;
        lp.start(QStringLiteral("lp"), {QStringLiteral("-d"), m_queue, QStringLiteral("-o"), QStringLiteral("raw")});
        if (lp.waitForStarted(5000)) {
            lp.write(bytes);
            lp.closeWriteChannel();
        }
        if (!lp.waitForFinished(30000) || lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0) {
            const QString why = QString::fromLocal8Bit(lp.readAllStandardError()).trimmed();
            *error = QStringLiteral("Erro ao enviar para a impressora %1: %2")
                         .arg(m_queue, why.isEmpty() ? lp.errorString() : why);
            return false;
        }
        return true;
    }

private:
    QString m_queue;
};

} // namespace

ThermalPrinter::ThermalPrinter() = default;
ThermalPrinter::~ThermalPrinter() = default;

// Examples: the queue prefix typed in any case is rewritten as kQueuePrefix with the name trimmed;
// on Windows "com3" becomes "COM3"; elsewhere "ttyUSB0" becomes "/dev/ttyUSB0", but only when that
// device exists. Anything else comes back trimmed.
QString ThermalPrinter::normalisedPort(const QString& port) {
    const QString trimmed = port.trimmed();
    const QLatin1StringView prefix(kQueuePrefix);
    if (trimmed.startsWith(prefix, Qt::CaseInsensitive))
        return prefix + trimmed.mid(prefix.size()).trimmed();
#ifdef Q_OS_WIN
    if (QRegularExpression(QStringLiteral("^com\\d+$"), QRegularExpression::CaseInsensitiveOption)
            .match(trimmed)
            .hasMatch())
        return trimmed.toUpper();
#else
    // A bare device name as people say it ("ttyUSB0", "usb/lp0").
    if (!trimmed.isEmpty() && !trimmed.startsWith(u'/') && !trimmed.startsWith(u'.') &&
        QFileInfo::exists(QStringLiteral("/dev/") + trimmed))
        return QStringLiteral("/dev/") + trimmed;
#endif
    return trimmed;
}

// On Unix, a path that cannot be examined or opened counts as serial only when it starts with
// /dev/tty, so an unplugged serial adapter keeps its kind. A file that is not a character device
// is written to as it is.
ThermalPrinter::PortKind ThermalPrinter::portKind(const QString& port) {
    if (port.isEmpty())
        return PortKind::None;
    if (port.startsWith(QLatin1StringView(kQueuePrefix), Qt::CaseInsensitive))
        return PortKind::Queue;
#ifdef Q_OS_WIN
    return QRegularExpression(QStringLiteral("^COM\\d+$"), QRegularExpression::CaseInsensitiveOption)
                   .match(port)
                   .hasMatch()
               ? PortKind::Serial
               : PortKind::Device;
#else
    // A terminal device is a serial line (ptys included); any other file takes bytes as they come.
    struct stat info {};
    const QByteArray path = QFile::encodeName(port);
    if (::stat(path.constData(), &info) != 0)
        return port.startsWith(QStringLiteral("/dev/tty")) ? PortKind::Serial : PortKind::Device;
    if (!S_ISCHR(info.st_mode))
        return PortKind::Device;
    // Opening non-blocking without becoming the controlling terminal lets isatty test the device
    // without waiting on carrier or taking over the line.
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return port.startsWith(QStringLiteral("/dev/tty")) ? PortKind::Serial : PortKind::Device;
    const bool tty = ::isatty(fd);
    ::close(fd);
    return tty ? PortKind::Serial : PortKind::Device;
#endif
}

// Every port list in the program comes through here, so a source installed with setPortSource
// replaces the system probe everywhere.
QStringList ThermalPrinter::ports() {
    return portSource() ? portSource()() : systemPorts();
}

void ThermalPrinter::setPortSource(std::function<QStringList()> source) {
    portSource() = std::move(source);
}

// m_connection is replaced only when the new port opens; on failure, error holds the reason.
bool ThermalPrinter::connectPort(QString* error) {
    const QString port = m_settings.Porta;
    switch (portKind(port)) {
    case PortKind::None:
        *error = QStringLiteral("Porta da impressora não informada");
        return false;
    case PortKind::Serial: {
        auto serial = std::make_unique<SerialConnection>();
        if (!serial->open(port, m_settings.DeviceParams, error))
            return false;
        m_connection = std::move(serial);
        return true;
    }
    case PortKind::Device: {
        auto device = std::make_unique<DeviceConnection>();
        if (!device->open(port, error))
            return false;
        m_connection = std::move(device);
        return true;
    }
    case PortKind::Queue: {
        auto queue = std::make_unique<QueueConnection>();
        if (!queue->open(queueName(port), error))
            return false;
        m_connection = std::move(queue);
        return true;
    }
    }
    // Reached only by a kind outside the four handled above.
    return false;
}

// Any open connection closes first, even if the new settings fail. The new settings stay in
// m_settings either way, so the failure is logged to the new ArqLog. An index outside the model
// list, or ppExterno, is refused; the message shows the model's name when the index has one and
// the number otherwise.
bool ThermalPrinter::activate(const ThermalSettings& settings, QString* error) {
    deactivate();
    m_settings = settings;
    m_settings.Porta = normalisedPort(settings.Porta);
    if (m_settings.Modelo < 0 || m_settings.Modelo >= ThermalSettings::modelNames().size() ||
        m_settings.Modelo == ThermalSettings::ppExterno) {
        *error = QStringLiteral("Modelo de impressora não suportado: %1")
                     .arg(ThermalSettings::modelNames().value(m_settings.Modelo, QString::number(m_settings.Modelo)));
        return false;
    }
    if (!connectPort(error)) {
        log(QStringLiteral("Ativar: ") + *error);
        return false;
    }
    // With port control the port is opened for each print; opening it here only proves it opens.
    if (m_settings.ControlePorta)
        m_connection.reset();
    m_active = true;
    log(QStringLiteral("Ativar: ") + m_settings.Porta);
    // The static flag makes the quit hook connect once per process; it captures this, which is the
    // shared printer.
    static bool closesAtQuit = false;
    if (auto* app = QCoreApplication::instance(); app && !closesAtQuit) {
        // The port closes while the event loop still exists, not in the static destructors.
        QObject::connect(app, &QCoreApplication::aboutToQuit, app, [this] { deactivate(); });
        closesAtQuit = true;
    }
    return true;
}

// Logs only a real switch-off, but always drops the connection.
void ThermalPrinter::deactivate() {
    if (m_active)
        log(QStringLiteral("Desativar"));
    m_connection.reset();
    m_active = false;
}

// With blocks [setup, l1…l5] and LinhasBuffer 2, the sends are setup+l1+l2, then l3+l4, then l5;
// with LinhasBuffer 0, everything goes in one send.
bool ThermalPrinter::print(const QStringList& buffer, QString* error) {
    if (!m_active) {
        *error = QStringLiteral("A impressora não está ativa");
        return false;
    }
    // The first block sets the printer up and goes with the first lines.
    const QList<QByteArray> blocks = escpos::encodeBlocks(buffer, m_settings);
    const qsizetype lines = m_settings.LinhasBuffer > 0 ? m_settings.LinhasBuffer : blocks.size();
    QList<QByteArray> sends{blocks.value(0)};
    for (qsizetype at = 1; at < blocks.size(); at += lines) {
        // The first group joins the setup block; each later group starts a send of its own.
        if (at > 1)
            sends << QByteArray();
        sends.last() += blocks.mid(at, lines).join();
    }
    // With port control the port opens for this print only, and it closes again below whether or
    // not every send succeeded.
    if (m_settings.ControlePorta && !connectPort(error)) {
        log(QStringLiteral("Imprimir: ") + *error);
        return false;
    }
    bool sent = true;
    for (const QByteArray& bytes : std::as_const(sends)) {
        log(QStringLiteral("TX"), bytes);
        // The first failing send stops the print, and later sends are not tried.
        if (!m_connection->write(bytes, error)) {
            log(QStringLiteral("Imprimir: ") + *error);
            sent = false;
            break;
        }
    }
    if (m_settings.ControlePorta)
        m_connection.reset();
    return sent;
}

// Nothing is logged when ArqLog is blank; a relative name is appended directly to the session's
// bkpFolder.
void ThermalPrinter::log(const QString& what, const QByteArray& bytes) const {
    if (m_settings.ArqLog.trimmed().isEmpty())
        return;
    QString path = m_settings.ArqLog.trimmed();
    if (QFileInfo(path).isRelative())
        path = core::session().bkpFolder + path;
    QFile file(path);
    // The log is a help for whoever sets the printer up; a log that cannot be written must not stop a print.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return;
    // Each entry is one line: a timestamp to the millisecond, then the event, then the readable
    // bytes when there are any.
    QString line = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss.zzz ")) + what;
    if (!bytes.isEmpty())
        line += QStringLiteral(" -> ") + readable(bytes);
    file.write(line.toUtf8() + '\n');
}

// A single printer for the whole process, built on first use and shared by the panel and every
// print.
ThermalPrinter& thermalPrinter() {
    static ThermalPrinter printer;
    return printer;
}

void setThermalActivator(std::function<bool()> function) {
    activator() = std::move(function);
}

// Already on returns true straight away, and a registered panel handles the rest on its own.
// Without a panel, the file is read, a saved position in range replaces the saved name, and on
// success the printer's port is written back. A failed write warns but still returns true, because
// the printer is on.
bool ensureThermalActive() {
    ThermalPrinter& printer = thermalPrinter();
    if (printer.active())
        return true;
    if (activator())
        return activator()();
    const QString file = ThermalSettings::fileName();
    ThermalSettings settings = ThermalSettings::read(file);
    // The saved position wins over the saved name, as when the panel reads the file.
    const QStringList ports = ThermalPrinter::ports();
    if (settings.PortaNumero >= 0 && settings.PortaNumero < ports.size())
        settings.Porta = ports.at(settings.PortaNumero);
    QString error;
    if (!printer.activate(settings, &error)) {
        ui::interaction().message(QStringLiteral("Atenção"), error, ui::Icon::Warning);
        return false;
    }
    settings.Porta = printer.port();
    error = settings.write(file);
    if (!error.isEmpty())
        ui::interaction().message(QStringLiteral("Atenção"), error, ui::Icon::Warning);
    return true;
}

} // namespace documents
