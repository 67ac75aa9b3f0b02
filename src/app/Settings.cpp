#include "app/Settings.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace app {

QString Settings::defaultPath(const QString& programFolder) {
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
    QSettings file(path, QSettings::IniFormat);
    settings.databaseUser = file.value(QStringLiteral("database/user"), settings.databaseUser).toString();
    settings.databasePassword =
        file.value(QStringLiteral("database/password"), settings.databasePassword).toString();
    settings.fallbackPassword =
        file.value(QStringLiteral("database/fallbackPassword"), settings.fallbackPassword).toString();
    settings.defaultDatabase =
        file.value(QStringLiteral("database/defaultName"), settings.defaultDatabase).toString();
    settings.bkpFolder = file.value(QStringLiteral("paths/bkp"), settings.bkpFolder).toString();
    if (!settings.bkpFolder.endsWith(u'/') && !settings.bkpFolder.endsWith(u'\\'))
        settings.bkpFolder += QDir::separator();
    return settings;
}

} // namespace app
