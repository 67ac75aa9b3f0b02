#pragma once

#include <QString>
#include <QVariant>

namespace ui {

// One entry of a drop-down list read from a registry.
struct ListItem {
    QVariant code;
    QString text;
    QString ativo; // employee lists only
};

} // namespace ui
