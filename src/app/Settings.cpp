/*
 * Reads and writes the program's INI settings with its own small parser. load starts from
 * defaults, overlays the keys found in the file, then adjusts the backup folder and mail port.
 * save writes every field back, quoted, and the target is replaced only on commit. Keys are
 * matched as section/key in lower case, so capitalisation in the file does not matter. quote and
 * unquote undo each other for backslashes and double quotes, so such characters in a password
 * survive a save and a load.
 */
#include "app/Settings.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

namespace app {

namespace {

// QSettings is not used: it reads "ab,cd" as a list (an empty text) and takes backslashes as
// escapes, and a database password may hold any of them.
QString unquote(const QString& raw) {
    // A quoted value has each backslash escape the next character; the first unescaped quote ends
    // the value and anything after it is dropped, so "a\"b" ; x gives a"b. An unquoted value is
    // cut before a semicolon that follows whitespace, so a;b stays whole while a ;b gives a.
    const QString value = raw.trimmed();
    if (value.startsWith(u'"')) {
        QString result;
        for (qsizetype i = 1; i < value.size(); ++i) {
            const QChar c = value.at(i);
            if (c == u'"')
                return result;
            if (c == u'\\' && i + 1 < value.size())
                result += value.at(++i);
            else
                result += c;
        }
        // With no closing quote, the rest of the line is the value.
        return result;
    }
    static const QRegularExpression comment(QStringLiteral("\\s;"));
    const qsizetype at = value.indexOf(comment);
    return at < 0 ? value : value.left(at).trimmed();
}

QString quote(QString value) {
    // Backslashes are doubled before quotes are escaped, so the backslash added for a quote is not
    // doubled again.
    value.replace(u'\\', QLatin1String("\\\\")).replace(u'"', QLatin1String("\\\""));
    return u'"' + value + u'"';
}

// "section/key" in lower case -> value.
QHash<QString, QString> readIni(const QString& path) {
    QHash<QString, QString> values;
    QFile file(path);
    // A missing or unreadable file gives an empty map, so load keeps every default.
    if (!file.open(QIODevice::ReadOnly))
        return values;
    QString text = QString::fromUtf8(file.readAll());
    // Notepad starts a UTF-8 file with a byte-order mark.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    QString section;
    // Lines starting with ; or # are comments. Keys before any section header get an empty
    // section, for example "/user".
    for (QString line : text.split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(u';') || trimmed.startsWith(u'#'))
            continue;
        if (trimmed.startsWith(u'[') && trimmed.endsWith(u']')) {
            section = trimmed.mid(1, trimmed.size() - 2).trimmed().toLower();
            continue;
        }
        // The key is split at the first equals sign, so a value may contain more of them. A line
        // whose first character is = is skipped, and so is one without any. A later duplicate key
        // overwrites an earlier one.
        const qsizetype equals = line.indexOf(u'=');
        if (equals > 0)
            values.insert(section + u'/' + line.left(equals).trimmed().toLower(),
                          unquote(line.mid(equals + 1)));
    }
    return values;
}

} // namespace

QString Settings::defaultPath(const QString& programFolder) {
    // The environment variable, when set and not empty, takes the place of the file beside the
    // program.
    const QString fromEnvironment = qEnvironmentVariable("RETIFIX_CONFIG");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return QDir(programFolder).filePath(QStringLiteral("retifix.ini"));
}

QString Settings::defaultBkpFolder() {
#ifdef Q_OS_WIN
    return QStringLiteral("C:\\bkp\\");
#else
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/retifix/bkp/");
#endif
}

Settings Settings::load(const QString& path) {
    Settings settings;
    settings.bkpFolder = defaultBkpFolder();
    const QHash<QString, QString> file = readIni(path);
    // Each value falls back to the field's current default when its key is absent; a key that is
    // present but empty gives empty text.
    settings.databaseUser = file.value(QStringLiteral("database/user"), settings.databaseUser);
    settings.databasePassword = file.value(QStringLiteral("database/password"), settings.databasePassword);
    settings.fallbackPassword =
        file.value(QStringLiteral("database/fallbackpassword"), settings.fallbackPassword);
    settings.defaultDatabase = file.value(QStringLiteral("database/defaultname"), settings.defaultDatabase);
    settings.bkpFolder = file.value(QStringLiteral("paths/bkp"), settings.bkpFolder);
    // The folder always ends in a separator so file names can be appended to it; one without a
    // separator gets the platform's.
    if (!settings.bkpFolder.endsWith(u'/') && !settings.bkpFolder.endsWith(u'\\'))
        settings.bkpFolder += QDir::separator();
    settings.cnpjLookupUrl = file.value(QStringLiteral("services/cnpjlookup"), settings.cnpjLookupUrl);
    settings.mailRelayHost = file.value(QStringLiteral("mail/relayhost"));
    bool portRead = false;
    const int port = file.value(QStringLiteral("mail/relayport")).toInt(&portRead);
    // A port that is not a number or lies outside 1 to 65535 keeps the default.
    if (portRead && port > 0 && port < 65536)
        settings.mailRelayPort = port;
    settings.mailRelayUser = file.value(QStringLiteral("mail/relayuser"));
    settings.mailRelayPassword = file.value(QStringLiteral("mail/relaypassword"));
    const QString startTls = file.value(QStringLiteral("mail/relaystarttls")).toLower();
    // StartTLS stays on unless the value is false, no or 0 in any letter case; a missing key
    // leaves it on.
    settings.mailRelayStartTls = !(startTls == u"false" || startTls == u"no" || startTls == u"0");
    settings.mailRelayCaFile = file.value(QStringLiteral("mail/relaycafile"));
    settings.mailNoReplyAddress = file.value(QStringLiteral("mail/noreplyaddress"));
    settings.mailSupportAddress = file.value(QStringLiteral("mail/supportaddress"));
    return settings;
}

bool Settings::save(const QString& path) const {
    // QSaveFile writes to a temporary file; a failed open or commit leaves the old file as it was
    // and returns false.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The file holds the database and mail relay passwords.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Key names are written in mixed case; readIni lowers them, so they load back.
    const QString text =
        QStringLiteral("[database]\nuser=") + quote(databaseUser) + QStringLiteral("\npassword=") +
        quote(databasePassword) + QStringLiteral("\nfallbackPassword=") + quote(fallbackPassword) +
        QStringLiteral("\ndefaultName=") + quote(defaultDatabase) + QStringLiteral("\n[paths]\nbkp=") +
        quote(bkpFolder) + QStringLiteral("\n[services]\ncnpjLookup=") + quote(cnpjLookupUrl) +
        QStringLiteral("\n[mail]\nrelayHost=") + quote(mailRelayHost) + QStringLiteral("\nrelayPort=") +
        QString::number(mailRelayPort) + QStringLiteral("\nrelayUser=") + quote(mailRelayUser) +
        QStringLiteral("\nrelayPassword=") + quote(mailRelayPassword) + QStringLiteral("\nrelayStartTls=") +
        (mailRelayStartTls ? QStringLiteral("true") : QStringLiteral("false")) +
        QStringLiteral("\nrelayCaFile=") + quote(mailRelayCaFile) + QStringLiteral("\nnoReplyAddress=") +
        quote(mailNoReplyAddress) + QStringLiteral("\nsupportAddress=") + quote(mailSupportAddress) + u'\n';
    file.write(text.toUtf8());
    return file.commit();
}

} // namespace app
