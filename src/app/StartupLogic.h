#pragma once

#include "app/Settings.h"
#include "db/Database.h"

#include <QString>

namespace app {

// The part of the program's start that reaches outside the main window: the two
// configuration files, the one connection, the upgrade after connecting and the
// company row.
class StartupLogic {
public:
    StartupLogic(QString programFolder, Settings settings);

    // False when the program must end; the user has already been told why.
    bool run();
    const db::ConnectionParams& connectionParams() const { return m_params; }

    // UniConnection1AfterConnect: runs after every successful connect, a reconnect's included.
    static void afterConnect();

    // The first line of a text file as ordinary line input reads it (no trimming).
    static QString firstLine(const QString& path);

private:
    bool connect();

    QString m_programFolder;
    Settings m_settings;
    db::ConnectionParams m_params;
};

} // namespace app
