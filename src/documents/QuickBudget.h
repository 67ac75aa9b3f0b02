#pragma once

#include "core/Money.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace documents {

// A line of a budget being typed: nothing of it is in the database.
struct BudgetLine {
    QVariant codprod;
    QString descricao;
    QString und;
    core::Money ptabela; // the product's list price
    core::Money punit;   // the price charged
    core::Money qt;
    core::Money pdesc; // discount percent
    core::Money vlliquido;
};

// The quick budget's width in characters and its print font size.
inline constexpr int kQuickBudgetColumns = 41;
inline constexpr int kQuickBudgetFont = 8;

// The quick budget of the lines, for the text print window: letterhead, validity, items, and the
// prices by payment method (products cheaper in cash and debit, services always at full price).
QStringList quickBudget(const QList<BudgetLine>& lines);

} // namespace documents
