/*
 * Loads the demo workshop by running the bundled demo.sql script through the schema installer.
 */
#include "demo/DemoData.h"

#include "db/SchemaInstaller.h"

namespace demo {

void loadDemoData(const QSqlDatabase& database) {
    db::SchemaInstaller(database).runScript(QStringLiteral(":/db/demo/demo.sql"));
}

} // namespace demo
