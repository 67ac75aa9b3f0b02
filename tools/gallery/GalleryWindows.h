#pragma once

// The windows of the program as the gallery draws them: each built with the demo workshop as the
// user would find it after logging in as ADMIN. The window tests walk the same list.

#include "app/Settings.h"
#include "db/Database.h"
#include "ui/Interaction.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>

namespace gallery {

// Counts what would have popped up: the gallery fails when any window complains.
class RecordingInteraction : public ui::Unattended {
public:
    void message(const QString& caption, const QString& text, ui::Icon) override;
    int complaints = 0;
};

struct Context {
    QString programFolder;
    app::Settings settings;
};

// The program's folder as it starts from it: sys.txt and banco.txt name the server and the
// database. Throws db::Error when the files can't be written.
Context programFolder(const QString& folder, const db::ConnectionParams& server, const QString& database);

using Factory = std::function<std::unique_ptr<QWidget>(const Context&)>;
std::map<QString, Factory> windows();

// Lists are read in the background: waits (at most 10 s) until every one of the window's has answered.
void settle(QWidget& window);

} // namespace gallery
