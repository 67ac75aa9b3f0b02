#pragma once

#include "ui/SearchList.h"

namespace orders {
class OrderEditor;
class ServiceOrder;
}

namespace lookups {

// The editor's vehicle search: customers (never customer 1) with each vehicle of their
// service orders; the pick loads customer and vehicle into the editor, starting a new
// order first when the editor has none open.
class CustomerVehicleSearchLogic : public ui::SearchList {
    Q_OBJECT
public:
    explicit CustomerVehicleSearchLogic(orders::OrderEditor& editor, QObject* parent = nullptr);

    // paramgerais.UsaChassi: the list shows the chassis instead of the plate.
    bool usaChassi() const { return m_usaChassi; }

    // False when the database refused (the error has been shown).
    bool pick(int row);

    // The customer's unpaid instalments, oldest due date first.
    static QList<QSqlRecord> debitos(qlonglong codcli);
    // Those of the customer picked last, for the editor to show.
    const QList<QSqlRecord>& debitosDoCliente() const { return m_debitos; }

    // Customers per page; each brings all of his vehicles.
    static constexpr int kPageSize = 100;

Q_SIGNALS:
    // The pick left the editor without a customer code: the customer picker takes over.
    void customerPickerRequested();

protected:
    db::Statement pageStatement(const QString& text, const QSqlRecord* after) const override;
    bool morePagesAfter(const QList<QSqlRecord>& page) const override;

private:
    orders::OrderEditor& m_editor;
    bool m_usaChassi = false;
    QList<QSqlRecord> m_debitos;
};

} // namespace lookups
