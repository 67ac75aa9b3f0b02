#pragma once

#include "db/Database.h"

namespace db {

// The server the tools and benchmarks work on: RETIFIX_DB_HOST, RETIFIX_DB_PORT, RETIFIX_DB_USER
// and RETIFIX_DB_PASSWORD (the program itself reads its sys.txt). No database chosen.
inline ConnectionParams serverFromEnvironment() {
    ConnectionParams params;
    params.host = qEnvironmentVariable("RETIFIX_DB_HOST", QStringLiteral("127.0.0.1"));
    params.port = qEnvironmentVariable("RETIFIX_DB_PORT", QStringLiteral("3306")).toInt();
    params.user = qEnvironmentVariable("RETIFIX_DB_USER", QStringLiteral("root"));
    params.password = qEnvironmentVariable("RETIFIX_DB_PASSWORD");
    return params;
}

} // namespace db
