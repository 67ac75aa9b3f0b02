#pragma once

#include "core/Money.h"
#include "documents/QuickBudget.h"

#include <QList>
#include <QSqlRecord>
#include <QStringList>

namespace items {

// "DIGITAÇÃO DE ORÇAMENTO" without its widgets: a budget typed for a customer, its lines kept
// in memory only. Nothing is written to the database.
class BudgetEntryLogic {
public:
    struct Valor {
        core::Money preco;
        core::Money subtotal;
    };
    struct Totais {
        core::Money servicos;
        core::Money produtos;
        core::Money liquido;
    };

    // The product of the typed code; one that can't be read counts as none.
    void carregaProduto(const QString& codigo);
    const QSqlRecord& produto() const { return m_produto; }
    core::Money precoTabela() const;

    // The price after the discount (none for a service) and the line's subtotal.
    Valor valorDaLinha(core::Money quantidade, core::Money desconto) const;
    static core::Money subtotal(core::Money quantidade, core::Money unitario);

    // Appends the line as typed, with the loaded product's description, unit and list price.
    void inserir(const QString& codigo, core::Money qt, core::Money punit, core::Money vlliquido,
                 core::Money pdesc);
    // Out of range (an empty list) removes nothing.
    void excluir(int row);
    void limpar() { m_linhas.clear(); }
    const QList<documents::BudgetLine>& linhas() const { return m_linhas; }

    // At list prices: what a line charges is its own business, the totals quote the table.
    Totais totais() const;
    QStringList orcamentoRapido() const { return documents::quickBudget(m_linhas); }

private:
    QSqlRecord m_produto;
    QList<documents::BudgetLine> m_linhas;
};

} // namespace items
