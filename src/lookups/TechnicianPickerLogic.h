#pragma once

#include "ui/SearchList.h"

namespace orders {
class OrderEditor;
class ServiceOrder;
}

namespace lookups {

// The service-order editor's employee picker: employees who earn commission whose name
// starts with the text; the pick becomes the editor's technician.
class TechnicianPickerLogic : public ui::SearchList {
    Q_OBJECT
public:
    explicit TechnicianPickerLogic(orders::OrderEditor& editor, QObject* parent = nullptr);

    // False when the database refused (the error has been shown).
    bool pick(int row);

protected:
    db::Statement pageStatement(const QString& text, const QSqlRecord* after) const override;

private:
    orders::OrderEditor& m_editor;
};

} // namespace lookups
