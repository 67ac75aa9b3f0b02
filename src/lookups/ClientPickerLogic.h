#pragma once

#include "ui/SearchList.h"

namespace orders {
class OrderEditor;
class ServiceOrder;
}

namespace lookups {

// The service-order editor's customer picker: customers whose name, nickname, trade name
// or documents contain the text, with their number, and the pick that loads one into the
// editor's order.
class ClientPickerLogic : public ui::SearchList {
    Q_OBJECT
public:
    // Creating the picker resets the editor's ProcuraPlaca and lists every customer.
    explicit ClientPickerLogic(orders::OrderEditor& editor, QObject* parent = nullptr);

    // The count label: "QUANTIDADE: 05".
    static QString quantidade(qlonglong count);

    // Writes the row's customer into the editor's order and runs the editor's customer
    // lookup. False when the database refused (the error has been shown).
    bool pick(int row);

    static constexpr int kPageSize = 300;

protected:
    db::Statement pageStatement(const QString& text, const QSqlRecord* after) const override;
    std::optional<db::Statement> countStatement(const QString& text) const override;

private:
    orders::OrderEditor& m_editor;
};

} // namespace lookups
