#pragma once

#include "core/Money.h"

#include <QString>

namespace orders {

// The figures of one order as its lines make them: the totals panel, the save and
// the line removal all read the same statement.
struct OrderTotals {
    core::Money Desconto;          // the order's discount value
    core::Money TotalReal;         // sum of the lines' net values
    core::Money TotalLiquido;      // TotalReal - Desconto
    core::Money vlcusto;           // sum of the lines' cost
    core::Money vlcomissao;        // sum of the lines' commission
    core::Money VLPCUSTOVENDA;     // cost of sale on the profit cost
    core::Money PERLUCRO;          // profit %, truncated to 3 decimals
    core::Money VLPCUSTOVENDAREAL; // cost of sale on the plain cost
    bool hasLines = false;

    enum class Scope { All, Products, Services };
    // qryTotal (or its products-only / services-only variants); an order without
    // lines reads as all zeros. Throws db::Error.
    static OrderTotals read(qlonglong numped, Scope scope = Scope::All);
};

} // namespace orders
