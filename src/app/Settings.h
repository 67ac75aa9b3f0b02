#pragma once

#include <QString>

namespace app {

// What the program needs that is not in the database and not in sys.txt/banco.txt:
// the database credentials and the folder that stands for "C:\bkp\".
struct Settings {
    QString databaseUser = QStringLiteral("root");
    QString databasePassword;
    QString fallbackPassword = QStringLiteral("4061382");
    QString defaultDatabase = QStringLiteral("retifix");
    QString bkpFolder; // always ends with a separator

    // The settings file: $RETIFIX_CONFIG when set, else retifix.ini in the program's folder.
    static QString defaultPath(const QString& programFolder);
    // Missing file or keys keep the defaults.
    static Settings load(const QString& path);
    static QString defaultBkpFolder();
};

} // namespace app
