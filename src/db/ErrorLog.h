#pragma once

#include "db/Database.h"

#include <QString>

namespace db {

inline constexpr qint64 kErrorLogLimit = 1024 * 1024;
inline constexpr int kErrorLogKept = 3;

// The file every database error is written to, one line each (time, action, error number, text,
// statement). Past maxBytes the file becomes "<path>.1" and the older ones move up to
// ".<kErrorLogKept>", so the log never takes more than a few megabytes. An empty path logs nothing.
void setErrorLog(const QString& path, qint64 maxBytes = kErrorLogLimit);
QString errorLogPath();

// Never throws: a log that can't be written must not hide the error the user is about to see.
void logError(const Error& error) noexcept;

} // namespace db
