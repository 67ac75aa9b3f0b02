#pragma once

#include "core/Money.h"

#include <QList>
#include <QSqlRecord>
#include <QString>

// What the order's page documents read from the database, fresh for each print.
namespace documents {

// The order row joined with its customer; empty when the order no longer exists. A customer
// removed from the registry leaves its fields blank instead of hiding the order.
QSqlRecord readOrderWithCustomer(qlonglong numped);

struct PrintedItem {
    QString codprod;
    QString descricao;
    QString und;
    core::Money qt;
    core::Money punit;
    core::Money vlliq;
    QString revenda; // cadprod.revenda: 'S' merchandise, 'N' service
};

// Every line of the order, in the order it was entered, whoever entered it: the printed lines
// must add up to the printed total.
QList<PrintedItem> readItems(qlonglong numped);

// A quantity the way the documents write a plain number: "1", "2,5".
QString quantityText(core::Money quantity);

// The text of a column, "" for NULL.
QString columnText(const QSqlRecord& record, const QString& column);

} // namespace documents
