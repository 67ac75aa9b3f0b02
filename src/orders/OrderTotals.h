#pragma once

#include <QString>

namespace orders {

// The figures of one order as its lines make them: the totals panel, the save and
// the line removal all read the same statement.
struct OrderTotals {
    double Desconto = 0;          // the order's discount value
    double TotalReal = 0;         // sum of the lines' net values
    double TotalLiquido = 0;      // TotalReal - Desconto
    double vlcusto = 0;           // sum of the lines' cost
    double vlcomissao = 0;        // sum of the lines' commission
    double VLPCUSTOVENDA = 0;     // cost of sale on the profit cost
    double PERLUCRO = 0;          // profit %, truncated to 3 decimals
    double VLPCUSTOVENDAREAL = 0; // cost of sale on the plain cost
    bool hasLines = false;

    enum class Scope { All, Products, Services };
    // qryTotal (or its products-only / services-only variants); an order without
    // lines reads as all zeros. Throws db::Error.
    static OrderTotals read(qlonglong numped, Scope scope = Scope::All);
};

} // namespace orders
