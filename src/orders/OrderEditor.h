#pragma once

#include <QString>
#include <QVariant>

namespace orders {

class ServiceOrder;

// What the windows the editor opens (pickers, defect window, discount window) may ask of it:
// the open order and the editor's named routines. They never see the editor's own state.
class OrderEditor {
public:
    virtual ~OrderEditor() = default;

    virtual ServiceOrder& order() = 0;
    virtual const ServiceOrder& order() const = 0;

    // An order is being typed (its save is usable).
    virtual bool isEditing() const = 0;
    // Nothing is being typed and a new order may start.
    virtual bool isIdle() const = 0;
    virtual void novo() = 0;
    // The customer of the order's code: his panel, then his vehicles.
    virtual void ProcuraCliente() = 0;
    // The customer picker is opening: a pick from it fills one vehicle only, it never opens the
    // vehicle picker.
    virtual void customerPickerOpened() = 0;
    // Throws ui::Abort, after telling the user, when the product was counted in a stock inventory
    // after this order was opened.
    virtual void TestaInventario(const QVariant& codprod) const = 0;
    // The technician-code field.
    virtual void setTecnico(const QString& codfunc) = 0;
    // Which of the customer's two phones was clicked (1 or 2).
    virtual int Telefone() const = 0;
    // A line of the item list was chosen: the defect window rewrites it instead of adding one.
    virtual bool EstouEditando() const = 0;
    // Every way of taking a line out of the order asks this first: false, after telling the user,
    // when he may not remove lines of an order made before this window opened it.
    virtual bool podeExcluirItem() const = 0;
};

} // namespace orders
