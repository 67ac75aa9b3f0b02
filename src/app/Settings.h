#pragma once

#include <QString>

namespace app {

// What the program needs that is not in the database and not in sys.txt/banco.txt:
// the database credentials, the folder that stands for "C:\bkp\", the CNPJ lookup service and the
// mail relay every e-mail leaves through.
struct Settings {
    QString databaseUser = QStringLiteral("root");
    QString databasePassword;
    QString fallbackPassword = QStringLiteral("4061382");
    QString defaultDatabase = QStringLiteral("retifix");
    QString bkpFolder; // always ends with a separator
    // The public CNPJ lookup service: "/v1/cnpj/<CNPJ>" is asked of it.
    QString cnpjLookupUrl = QStringLiteral("https://receitaws.com.br");
    // The mail relay ([mail]); nothing is built in, so without a host no e-mail leaves.
    QString mailRelayHost;
    int mailRelayPort = 587;
    QString mailRelayUser;
    QString mailRelayPassword;
    // Off only for a local test server: an authenticating client otherwise insists on STARTTLS.
    bool mailRelayStartTls = true;
    // A certificate file the relay's certificate is checked against besides the system's ones.
    QString mailRelayCaFile;
    QString mailNoReplyAddress;
    QString mailSupportAddress;

    // The settings file: $RETIFIX_CONFIG when set, else retifix.ini in the program's folder.
    static QString defaultPath(const QString& programFolder);
    // Missing file or keys keep the defaults. A value is read exactly as written: quoted
    // ("...", with \" and \\ inside) or bare (the rest of the line, trimmed, up to a " ;"
    // comment), so a password with commas, semicolons, quotes, backslashes or blanks survives.
    static Settings load(const QString& path);
    // Writes every value quoted, readable only by its owner; false when the file can't be written.
    bool save(const QString& path) const;
    static QString defaultBkpFolder();
};

} // namespace app
