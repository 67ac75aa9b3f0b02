/*
 * Declares the product consultation window. The window owns its ConsultaProdutosLogic through a
 * unique_ptr and keeps plain pointers to the widgets it builds, which are Qt children of the
 * window. The public accessors hand out the logic and those widgets so that other code can drive
 * and inspect the window.
 */
#pragma once

#include "items/ConsultaProdutosLogic.h"
#include "ui/SearchWindow.h"

#include <QHash>
#include <memory>

class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;

namespace items {

class ProductGrid;

// "Consulta de Produtos": products and stock, opened maximised over any window with F7.
// It only shows; a clerk can also report a product missing from stock.
class TfrmConsultaProdutos : public ui::SearchWindow {
    Q_OBJECT
public:
    explicit TfrmConsultaProdutos(QWidget* parent = nullptr);
    ~TfrmConsultaProdutos() override;

    ConsultaProdutosLogic& logic() { return *m_logic; }
    QLineEdit* searchEdit() const { return m_edit; }
    // Returns null for a filter that has no button, since QHash::value returns a
    // default-constructed pointer.
    QRadioButton* filterButton(ConsultaProdutosLogic::Filtro filtro) const {
        return m_filtros.value(int(filtro));
    }
    QCheckBox* stockBox() const { return m_estoque; }
    QLabel* searchLabel() const { return m_rotulo; }
    QLabel* countLabel() const { return m_quantidade; }
    ProductGrid* grid() const { return m_grid; }
    QAction* shortageAction() const { return m_faltaAction; }
    QFrame* shortagePanel() const { return m_painelFalta; }
    QLineEdit* quantityEdit() const { return m_qtde; }
    QPushButton* reportButton() const { return m_informar; }
    QPushButton* exitButton() const { return m_sair; }

protected:
    bool windowKey(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildFilters();
    QFrame* buildShortagePanel();
    void openShortage();
    void closeShortage();
    void reportShortage();
    void placeShortagePanel();

    std::unique_ptr<ConsultaProdutosLogic> m_logic;
    QWidget* m_filtrosPanel = nullptr;
    QLabel* m_rotulo = nullptr;
    QLineEdit* m_edit = nullptr;
    // Keyed by the Filtro's int value, the same number used as the button's id in the button
    // group.
    QHash<int, QRadioButton*> m_filtros;
    QCheckBox* m_estoque = nullptr;
    QLabel* m_quantidade = nullptr;
    ProductGrid* m_grid = nullptr;
    QMenu* m_menu = nullptr;
    QAction* m_faltaAction = nullptr;
    // Floats over the window, not placed in any layout; hidden except while a shortage is being
    // reported.
    QFrame* m_painelFalta = nullptr;
    QLabel* m_faltaDescricao = nullptr;
    QLabel* m_faltaEstoque = nullptr;
    QLineEdit* m_qtde = nullptr;
    QPushButton* m_informar = nullptr;
    QPushButton* m_sair = nullptr;
    // A copy of the row chosen when the shortage panel opened; reportShortage sends this record,
    // not the grid's current row.
    QSqlRecord m_produtoFalta;
};

// Makes F7 open the consultation in every window of the program.
void registerProductLookup();

} // namespace items
