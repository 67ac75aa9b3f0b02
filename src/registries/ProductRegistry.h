#pragma once

#include "registries/RegistryLogic.h"
#include "ui/ListItem.h"
#include "ui/SearchList.h"

#include <QList>
#include <functional>

namespace registries {

// "Filtros:" of the product list, in the order the window shows them.
enum class ProductFilter { Nome, Modelo, CodigoFabricante, CodigoInterno, Posicao };

QString filterCaption(ProductFilter filter); // the radio button
QString filterPrompt(ProductFilter filter);  // the label over the text

// The listed products: those whose chosen column starts with the text (every product for an empty
// text), by description, a page at a time, read away from the interface thread.
class ProductList : public ui::SearchList {
    Q_OBJECT
public:
    explicit ProductList(std::function<ProductFilter()> filter, QObject* parent = nullptr);
    static constexpr int kPageSize = 300;

protected:
    db::Statement pageStatement(const QString& text, const QSqlRecord* after) const override;

private:
    std::function<ProductFilter()> m_filter;
};

// The products and services the orders sell. A new one is active, in the price table and without stock,
// so the editor's searches find it at once; a product that orders, parts requests or inventories name
// is not deleted. Only the changed columns are posted: stock moves on other workstations meanwhile.
class ProductLogic : public RegistryLogic {
    Q_OBJECT
public:
    explicit ProductLogic(QObject* parent = nullptr);

    // Throws db::Error.
    void novo() override;
    void salvar() override;
    // Always asks. Throws db::Error.
    bool excluir(bool ask) override;
};

// "SEÇÃO:", "MARCA" and the alignment kinds, by name.
QList<ui::ListItem> sections();
QList<ui::ListItem> brands();
QList<ui::ListItem> alignments();
// The supplier's name, empty when no supplier has the code. Throws db::Error.
QString supplierName(const QVariant& code);

} // namespace registries
