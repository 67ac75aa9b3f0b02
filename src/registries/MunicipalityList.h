#pragma once

#include "ui/SearchList.h"

namespace registries {

// The official municipalities whose name contains the text, by name.
class MunicipalityList : public ui::SearchList {
    Q_OBJECT
public:
    explicit MunicipalityList(QObject* parent = nullptr);

protected:
    db::Statement pageStatement(const QString& text, const QSqlRecord* after) const override;
};

} // namespace registries
