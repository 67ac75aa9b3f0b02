#pragma once

#include "registries/RegistryLogic.h"
#include "ui/ListItem.h"

#include <QList>

namespace registries {

// "Filtros:" of the product list, in the order the window shows them.
enum class ProductFilter { Nome, Modelo, CodigoFabricante, CodigoInterno, Posicao };

QString filterCaption(ProductFilter filter); // the radio button
QString filterPrompt(ProductFilter filter);  // the label over the text

// The listed columns of the products whose chosen column starts with the text (every product for an
// empty text), by description.
db::Statement productList(ProductFilter filter, const QString& text);

// The products and services the orders sell. A new one is active, in the price table and without stock,
// so the editor's searches find it at once; a product that orders, parts requests or inventories name
// is not deleted. Only the changed columns are posted: stock moves on other workstations meanwhile.
class ProductLogic : public RegistryLogic {
    Q_OBJECT
public:
    explicit ProductLogic(std::function<db::Statement()> list, QObject* parent = nullptr);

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
