#pragma once

#include <QSqlDatabase>

namespace demo {

// The demo workshop: company, users and the registries the windows show. Loaded into a
// database with the current schema by the tools and the tests, never by the program.
void loadDemoData(const QSqlDatabase& database);

} // namespace demo
