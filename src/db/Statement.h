#pragma once

#include <QString>
#include <QVariantList>

namespace db {

// A statement with its bound values, built in one place and run in another.
struct Statement {
    QString sql;
    QVariantList values;
};

} // namespace db
