#pragma once

#include "items/ProductList.h"

#include <optional>

namespace items {

// "Procura Itens" without its widgets: the product search of the item entry. A
// choice hands the product code back to the window that opened it.
class ProcProdOSLogic : public ItemSearch {
    Q_OBJECT
public:
    using ItemSearch::ItemSearch;

    Statement statement() const override;
    // The code of a listed row; nothing when the row is not there.
    std::optional<qlonglong> escolha(int row) const;
};

} // namespace items
