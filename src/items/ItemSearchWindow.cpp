/*
 * Builds the window shared by the item searches: a search row with the text, the kind of product
 * and the stock box above a product grid, with an exit button. Each control passes its change to
 * the owned ItemSearch, which searches again. The grid shows the search's model in the caller's
 * columns, painted by itemSearchStyle. The constructor ends by attaching the edit and grid to the
 * search, listing at once and putting focus in the text.
 */
#include "items/ItemSearchWindow.h"

#include "ui/LetterCase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace items {

ItemSearchWindow::ItemSearchWindow(std::unique_ptr<ItemSearch> search,
                                   const QList<ProductGrid::Column>& columns, QWidget* parent)
    : ui::SearchWindow(parent), m_search(std::move(search)) {
    m_sair = addButton(QStringLiteral("Sair [ESC]"));
    m_sair->setMinimumHeight(34);
    // Leaving closes with Rejected, so the caller can tell it apart from a chosen row.
    connect(m_sair, &QPushButton::clicked, this, [this] { closeWindow(QDialog::Rejected); });

    auto* content = new QVBoxLayout(contentPanel());
    content->setContentsMargins(6, 6, 6, 6);
    m_searchRow = new QGridLayout;
    content->addLayout(m_searchRow);

    auto* produtoLabel = ui::captionLabel(QStringLiteral("DIGITE A DESCRIÇÃO DO PRODUTO"), contentPanel());
    m_edit = new QLineEdit(contentPanel());
    m_edit->setObjectName(QStringLiteral("edtProduto"));
    m_edit->setMinimumWidth(380);
    produtoLabel->setBuddy(m_edit);
    m_edit->setAccessibleName(produtoLabel->text());
    // The handler gets the text already in upper case, so the search always sees upper-case text
    // whatever was typed.
    ui::convertAsTyped(m_edit, ui::LetterCase::Upper,
                       [this](const QString& upper) { m_search->search(upper); });
    m_searchRow->addWidget(produtoLabel, 0, 0);
    m_searchRow->addWidget(m_edit, 1, 0);

    auto* tipoLabel = ui::captionLabel(QStringLiteral("TIPO DE PRODUTO"), contentPanel());
    m_tipo = new QComboBox(contentPanel());
    m_tipo->setObjectName(QStringLiteral("ComboBox1"));
    m_tipo->addItem(QStringLiteral("PRODUTOS"), int(TipoProduto::Produtos));
    m_tipo->addItem(QStringLiteral("SERVIÇOS"), int(TipoProduto::Servicos));
    m_tipo->addItem(QStringLiteral("TODOS"), int(TipoProduto::Todos));
    m_tipo->setCurrentIndex(2);
    tipoLabel->setBuddy(m_tipo);
    m_tipo->setAccessibleName(tipoLabel->text());
    connect(m_tipo, &QComboBox::currentIndexChanged, this,
            [this] { m_search->setTipo(TipoProduto(m_tipo->currentData().toInt())); });
    m_searchRow->addWidget(tipoLabel, 0, 1);
    m_searchRow->addWidget(m_tipo, 1, 1);

    m_estoque = new QCheckBox(QStringLiteral("SOMENTE COM ESTOQUE"), contentPanel());
    m_estoque->setObjectName(QStringLiteral("CheckBox1"));
    connect(m_estoque, &QCheckBox::toggled, this, [this](bool on) { m_search->setSomenteEstoque(on); });
    m_searchRow->addWidget(m_estoque, 1, 2);
    // Only column 4 stretches, so columns 0 to 3 keep their natural width at the left; windows add
    // their own controls through searchRow().
    m_searchRow->setColumnStretch(4, 1);

    m_grid = new ProductGrid(m_search->model(), columns, &itemSearchStyle, contentPanel());
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setAccessibleName(QStringLiteral("Produtos"));
    m_grid->setMinimumSize(780, 420);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    content->addWidget(m_grid, 1);

    attach(m_edit, m_grid, *m_search);
    // The first listing runs only after the grid and edit are attached, so its rows land in a grid
    // that is already showing the model.
    m_search->refresh();
    m_edit->setFocus();
}

ItemSearchWindow::~ItemSearchWindow() = default;

} // namespace items
