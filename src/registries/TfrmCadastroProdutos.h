#pragma once

#include "registries/ProductRegistry.h"
#include "registries/RegistryWindow.h"

class QButtonGroup;
class QLabel;
class QLineEdit;

namespace registries {

// The products and services the orders sell: their descriptive columns on "Detalhes", and on
// "Listagem" the products whose chosen column starts with the typed text.
class TfrmCadastroProdutos : public RegistryWindow {
    Q_OBJECT
public:
    explicit TfrmCadastroProdutos(QWidget* parent = nullptr);

    ProductFilter filter() const;
    // Chooses a filter as a click on its button does.
    void setFilter(ProductFilter filter);
    QLineEdit* filterText() const { return m_text; }
    QLabel* promptLabel() const { return m_prompt; }

private:
    void buildDetails();
    void buildFilters();

    QLineEdit* m_text = nullptr;
    QLabel* m_prompt = nullptr;
    QButtonGroup* m_filters = nullptr;
    ProductList m_list;
};

} // namespace registries
