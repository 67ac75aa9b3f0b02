#pragma once

#include "items/ItemSearch.h"

#include <optional>

namespace items {

// "Procura Itens" without its widgets: the product search of the item entry. A
// choice hands the product code back to the window that opened it.
class ProcProdOSLogic : public ItemSearch {
    Q_OBJECT
public:
    using ItemSearch::ItemSearch;

    // The code of a listed row; nothing when the row is not there.
    std::optional<qlonglong> escolha(int row) const;

protected:
    db::Statement pageStatement(const QString& text, const QSqlRecord* after) const override;
};

} // namespace items
