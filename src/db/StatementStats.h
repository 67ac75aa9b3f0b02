#pragma once

#include <QtGlobal>

namespace db {

// How many statements this thread (or every thread) has sent to the server, transaction steps
// included, to count what an action costs.
quint64 statementsSent(bool everyThread = false);

// Bound statements are prepared once per connection and kept (the default); off, each is prepared
// anew, as the benchmark's comparison runs them.
void setKeepStatements(bool keep);

} // namespace db
