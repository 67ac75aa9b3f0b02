#pragma once

#include "items/ProductGrid.h"
#include "ui/SearchWindow.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLineEdit;
class QPushButton;

namespace items {

// The layout both item searches share: the search text, "TIPO DE PRODUTO", "SOMENTE
// COM ESTOQUE", "Sair [ESC]" and the grid; a double click or Enter on a row chooses it.
class ItemSearchWindow : public ui::SearchWindow {
    Q_OBJECT
public:
    QLineEdit* searchEdit() const { return m_edit; }
    QComboBox* kindCombo() const { return m_tipo; }
    QCheckBox* stockBox() const { return m_estoque; }
    ProductGrid* grid() const { return m_grid; }
    QPushButton* exitButton() const { return m_sair; }

protected:
    // Lists at once with the search's starting state.
    ItemSearchWindow(std::unique_ptr<ItemSearch> search, const QList<ProductGrid::Column>& columns,
                     QWidget* parent);
    ~ItemSearchWindow() override;
    ItemSearch& search() const { return *m_search; }
    // Where a window adds its own controls beside the search row.
    QGridLayout* searchRow() const { return m_searchRow; }

private:
    std::unique_ptr<ItemSearch> m_search;
    QGridLayout* m_searchRow = nullptr;
    QLineEdit* m_edit = nullptr;
    QComboBox* m_tipo = nullptr;
    QCheckBox* m_estoque = nullptr;
    ProductGrid* m_grid = nullptr;
    QPushButton* m_sair = nullptr;
};

} // namespace items
