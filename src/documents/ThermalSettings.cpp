/*
 * Reads and writes the receipt printer's [PosPrinter] section of its settings file, and turns the
 * serial parameter text into SerialParams and back. read collects the section's keys into a hash
 * by lower-case name through sectionValues, then lets each of the fourteen members take the file's
 * value or keep the one in defaults. write builds the whole file text with CRLF line endings and
 * replaces the file in one step. The name lists follow the order of the enums, so a stored Modelo
 * or PaginaDeCodigo index picks its name by position.
 */
#include "documents/ThermalSettings.h"

#include "core/Session.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>

namespace documents {

namespace {

// Compared without regard to case against the text between the brackets, so a header written
// [posprinter] matches too.
const QString kSection = QStringLiteral("PosPrinter");

// The keys of our section, by lower-case name: Windows reads INI keys without regard to case.
// Read by hand because QSettings takes backslashes and commas in a value as escapes and lists,
// and a Windows port name ("\\.\COM3") holds backslashes.
QHash<QString, QString> sectionValues(const QString& file) {
    QHash<QString, QString> values;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text))
        return values; // no file: every key takes its default
    bool inSection = false;
    // Text mode and the trim below drop the carriage returns of CRLF lines, so a file written by
    // write reads back cleanly.
    const QStringList lines = QString::fromUtf8(in.readAll()).split(u'\n');
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        // Each section header switches reading on or off, so keys from every [PosPrinter] section
        // in the file are gathered and those of any other section are skipped.
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            inSection = line.mid(1, line.size() - 2).trimmed().compare(kSection, Qt::CaseInsensitive) == 0;
            continue;
        }
        // A line with no '=', one that starts with '=' (equals is 0), or a ';' comment line is
        // skipped.
        const qsizetype equals = line.indexOf(u'=');
        if (!inSection || equals <= 0 || line.startsWith(u';'))
            continue;
        // A key seen twice keeps the later value, since insert replaces it; for example "porta =
        // COM3" stores "porta" -> "COM3".
        values.insert(line.left(equals).trimmed().toLower(), line.mid(equals + 1).trimmed());
    }
    return values;
}

// A missing key gives an empty text, which toInt refuses, so it falls back the same way as a value
// like "12a".
int intValue(const QHash<QString, QString>& values, const char* key, int fallback) {
    bool ok = false;
    const int value = values.value(QString::fromLatin1(key).toLower()).toInt(&ok);
    return ok ? value : fallback;
}

// Only 1, 0, true and false, in any case, are read; "yes" or an empty value keeps the fallback.
bool boolValue(const QHash<QString, QString>& values, const char* key, bool fallback) {
    const QString text = values.value(QString::fromLatin1(key).toLower()).toLower();
    if (text == u"1" || text == u"true")
        return true;
    if (text == u"0" || text == u"false")
        return false;
    return fallback;
}

// Unlike the number and flag readers, a key that is present with an empty value gives the empty
// text, not the fallback.
QString textValue(const QHash<QString, QString>& values, const char* key, const QString& fallback) {
    const auto it = values.constFind(QString::fromLatin1(key).toLower());
    return it == values.cend() ? fallback : *it;
}

} // namespace

// Positions match the Model enum, so the index stored in Modelo picks its name here: index 2 is
// "ppEscBematech".
QStringList ThermalSettings::modelNames() {
    return {QStringLiteral("ppTexto"),       QStringLiteral("ppEscPosEpson"), QStringLiteral("ppEscBematech"),
            QStringLiteral("ppEscDaruma"),   QStringLiteral("ppEscVox"),      QStringLiteral("ppEscDiebold"),
            QStringLiteral("ppEscEpsonP2"),  QStringLiteral("ppCustomPos"),   QStringLiteral("ppEscPosStar"),
            QStringLiteral("ppEscZJiang"),   QStringLiteral("ppEscGPrinter"), QStringLiteral("ppEscDatecs"),
            QStringLiteral("ppEscSunmi"),    QStringLiteral("ppExterno")};
}

QStringList ThermalSettings::codePageNames() {
    return {QStringLiteral("pcNone"), QStringLiteral("pc437"),  QStringLiteral("pc850"), QStringLiteral("pc852"),
            QStringLiteral("pc860"),  QStringLiteral("pcUTF8"), QStringLiteral("pc1252")};
}

QString ThermalSettings::fileName() {
    return core::session().bkpFolder + QStringLiteral("ImpressoraCaixa.ini");
}

// Starts from a copy of defaults, so every member whose key is absent or unreadable keeps the
// caller's value.
ThermalSettings ThermalSettings::read(const QString& file, const ThermalSettings& defaults) {
    const QHash<QString, QString> values = sectionValues(file);
    ThermalSettings s = defaults;
    s.Modelo = intValue(values, "Modelo", s.Modelo);
    s.Porta = textValue(values, "Porta", s.Porta);
    s.PortaNumero = intValue(values, "PortaNumero", s.PortaNumero);
    s.DeviceParams = textValue(values, "DeviceParams", s.DeviceParams);
    s.Colunas = intValue(values, "Colunas", s.Colunas);
    s.EspacoEntreLinhas = intValue(values, "EspacoEntreLinhas", s.EspacoEntreLinhas);
    s.LinhasBuffer = intValue(values, "LinhasBuffer", s.LinhasBuffer);
    s.LinhasPular = intValue(values, "LinhasPular", s.LinhasPular);
    s.CortarPapel = boolValue(values, "CortarPapel", s.CortarPapel);
    s.ControlePorta = boolValue(values, "ControlePorta", s.ControlePorta);
    s.TraduzirTags = boolValue(values, "TraduzirTags", s.TraduzirTags);
    s.IgnorarTags = boolValue(values, "IgnorarTags", s.IgnorarTags);
    s.ArqLog = textValue(values, "ArqLog", s.ArqLog);
    s.PaginaDeCodigo = intValue(values, "PaginaDeCodigo", s.PaginaDeCodigo);
    return s;
}

ThermalSettings ThermalSettings::read(const QString& file) {
    return read(file, ThermalSettings{});
}

QString ThermalSettings::write(const QString& file) const {
    const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    // Keys go out in the order read takes them; Porta, DeviceParams and ArqLog are written as they
    // stand, since the reader takes all that follows the first '=' without unescaping.
    const QString text = QStringLiteral("[PosPrinter]\r\n") +
                         QStringLiteral("Modelo=%1\r\n").arg(Modelo) + QStringLiteral("Porta=") + Porta +
                         QStringLiteral("\r\nPortaNumero=%1\r\n").arg(PortaNumero) +
                         QStringLiteral("DeviceParams=") + DeviceParams +
                         QStringLiteral("\r\nColunas=%1\r\n").arg(Colunas) +
                         QStringLiteral("EspacoEntreLinhas=%1\r\n").arg(EspacoEntreLinhas) +
                         QStringLiteral("LinhasBuffer=%1\r\n").arg(LinhasBuffer) +
                         QStringLiteral("LinhasPular=%1\r\n").arg(LinhasPular) +
                         QStringLiteral("CortarPapel=") + flag(CortarPapel) +
                         QStringLiteral("\r\nControlePorta=") + flag(ControlePorta) +
                         QStringLiteral("\r\nTraduzirTags=") + flag(TraduzirTags) +
                         QStringLiteral("\r\nIgnorarTags=") + flag(IgnorarTags) + QStringLiteral("\r\nArqLog=") +
                         ArqLog + QStringLiteral("\r\nPaginaDeCodigo=%1\r\n").arg(PaginaDeCodigo);

    const QString failure = QStringLiteral("Não foi possível gravar as configurações da impressora em %1: %2");
    const QString folder = QFileInfo(file).absolutePath();
    // mkpath also succeeds when the folder already exists, so only a folder that can't be made
    // stops the write.
    if (!QDir().mkpath(folder))
        return failure.arg(QDir::toNativeSeparators(file), QStringLiteral("a pasta não pôde ser criada"));
    // QSaveFile writes to a temporary file and puts it in place only on commit, so a failed write
    // leaves the previous settings file as it was.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(text.toUtf8()) < 0 || !out.commit())
        return failure.arg(QDir::toNativeSeparators(file), out.errorString());
    return {};
}

SerialParams SerialParams::parse(const QString& text) {
    SerialParams p;
    // Words are split on blanks, skipping repeats; each key is the text before the first '=',
    // upper-cased, and the value all that follows it, so "baud=19200" sets baud to 19200.
    const QStringList words = text.split(u' ', Qt::SkipEmptyParts);
    for (const QString& word : words) {
        const QString key = word.section(u'=', 0, 0).toUpper();
        const QString value = word.section(u'=', 1).trimmed();
        bool ok = false;
        const int number = value.toInt(&ok);
        // A word whose value fails its check is ignored and the field keeps its default, e.g.
        // DATA=9 leaves 8; when a key repeats, the last valid word wins. SOFTFLOW and HARDFLOW are
        // set by the key alone, whatever follows an '='.
        if (key == u"BAUD" && ok && number > 0)
            p.baud = number;
        else if (key == u"DATA" && ok && number >= 5 && number <= 8)
            p.data = number;
        else if (key == u"PARITY" && value.size() == 1 && QStringLiteral("NEOMS").contains(value.toUpper()))
            p.parity = value.toUpper().at(0);
        else if (key == u"STOP" && (value == u"1" || value == u"1.5" || value == u"2"))
            p.stop = value;
        else if (key == u"HANDSHAKE")
            p.handshake = value.toUpper();
        else if (key == u"SOFTFLOW")
            p.softFlow = true;
        else if (key == u"HARDFLOW")
            p.hardFlow = true;
        else if (key == u"MAXBANDWIDTH" && ok && number >= 0)
            p.maxBandwidth = number;
        else if (key == u"SENDBYTESCOUNT" && ok && number >= 0)
            p.sendBytesCount = number;
        else if (key == u"SENDBYTESINTERVAL" && ok && number >= 0)
            p.sendBytesInterval = number;
    }
    return p;
}

QString SerialParams::text() const {
    // The four line words are always written; the optional ones only when they differ from their
    // defaults, which parse gives back when those words are absent.
    QStringList words{QStringLiteral("BAUD=%1").arg(baud), QStringLiteral("DATA=%1").arg(data),
                      QStringLiteral("PARITY=") + parity, QStringLiteral("STOP=") + stop};
    if (!handshake.isEmpty())
        words << QStringLiteral("HANDSHAKE=") + handshake;
    if (softFlow)
        words << QStringLiteral("SOFTFLOW");
    if (hardFlow)
        words << QStringLiteral("HARDFLOW");
    if (maxBandwidth > 0)
        words << QStringLiteral("MAXBANDWIDTH=%1").arg(maxBandwidth);
    if (sendBytesCount > 0)
        words << QStringLiteral("SENDBYTESCOUNT=%1").arg(sendBytesCount);
    if (sendBytesInterval > 0)
        words << QStringLiteral("SENDBYTESINTERVAL=%1").arg(sendBytesInterval);
    return words.join(u' ');
}

} // namespace documents
