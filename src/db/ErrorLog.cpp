/*
 * Writes each database error as one tab-separated line to the file given to setErrorLog, rotating
 * that file once it reaches its size limit. One mutex guards the path, the limit and all file
 * work, so lookups logging from their own thread never interleave with the user interface's lines.
 */
#include "db/ErrorLog.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>

namespace db {

namespace {
// The background lookups log from their own thread.
QMutex mutex;
QString logPath;
qint64 limit = kErrorLogLimit;

// CR LF is replaced first so that "a\r\nb" becomes "a b" and not "a  b"; tabs are replaced as
// well, so each line keeps exactly five tab-separated fields.
QString oneLine(QString text) {
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    for (const QChar c : {u'\n', u'\r', u'\t'})
        text.replace(c, u' ');
    return text;
}

// Runs with the mutex held. With kErrorLogKept 3: ".3" is deleted, ".2" becomes ".3", ".1" becomes
// ".2", and the live log becomes ".1".
void rotate() {
    const auto old = [](int n) { return logPath + u'.' + QString::number(n); };
    QFile::remove(old(kErrorLogKept));
    for (int n = kErrorLogKept - 1; n >= 1; --n)
        QFile::rename(old(n), old(n + 1));
    QFile::rename(logPath, old(1));
}
} // namespace

void setErrorLog(const QString& path, qint64 maxBytes) {
    QMutexLocker lock(&mutex);
    logPath = path;
    limit = maxBytes;
}

QString errorLogPath() {
    QMutexLocker lock(&mutex);
    return logPath;
}

void logError(const Error& error) noexcept {
    try {
        QMutexLocker lock(&mutex);
        if (logPath.isEmpty())
            return;
        const QFileInfo info(logPath);
        // The size is checked before writing, so a file can pass the limit by the one line that is
        // added.
        if (info.exists() && info.size() >= limit)
            rotate();
        QDir().mkpath(info.absolutePath());
        QFile file(logPath);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
            return;
        const QStringList fields{
            QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")), error.action(),
            error.number(), error.text().isEmpty() ? error.message() : error.text(), error.statement()};
        QStringList line;
        for (const QString& field : fields)
            line << oneLine(field);
        file.write(line.join(u'\t').toUtf8() + '\n');
    } catch (...) {
        // Out of memory at worst; the error itself still reaches the user.
    }
}

} // namespace db
