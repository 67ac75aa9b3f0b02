#pragma once

#include <QString>
#include <QVariantList>

namespace db {

// A statement with its bound values, built in one place and run in another.
struct Statement {
    QString sql;
    QVariantList values;
};

// Typed text for a like pattern in which it matches only itself: a percent sign, an underscore
// or a backslash in a name is a character, not a wildcard or the escape. The server's default
// escape (the backslash) applies to bound patterns whatever its sql_mode; an empty text stays
// an empty (not null) value, so it still matches everything.
inline QString likeText(const QString& text) {
    QString escaped = text;
    escaped.replace(u'\\', QStringLiteral("\\\\"));
    escaped.replace(u'%', QStringLiteral("\\%"));
    escaped.replace(u'_', QStringLiteral("\\_"));
    // A null text would be bound as NULL, which matches nothing.
    return escaped.isNull() ? QStringLiteral("") : escaped;
}

} // namespace db
