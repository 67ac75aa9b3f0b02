/*
 * Keeps one product looked up by code and the typed budget lines in a list, pricing each line from
 * that product's list price and totalling the budget from the same table. carregaProduto has to
 * run before valorDaLinha or inserir, since both read the product it loaded; totais queries
 * cadprod again for every line.
 */
#include "items/BudgetEntryLogic.h"

#include "db/Codes.h"
#include "db/Database.h"
#include "ui/TextHelpers.h"

namespace items {

using core::Money;

void BudgetEntryLogic::carregaProduto(const QString& codigo) {
    try {
        // A code that toLongLong can't read becomes 0, which finds no product.
        QSqlQuery query = db::exec(QStringLiteral("select * from cadprod where codprod=?"),
                                   {ui::SoNumeros(codigo).toLongLong()});
        m_produto = query.next() ? query.record() : QSqlRecord();
    } catch (const db::Error&) {
        // A product that can't be read counts as none: the user can still search for it.
        m_produto = QSqlRecord();
    }
}

Money BudgetEntryLogic::precoTabela() const {
    return Money::fromVariant(m_produto.value(QStringLiteral("punit")));
}

BudgetEntryLogic::Valor BudgetEntryLogic::valorDaLinha(Money quantidade, Money desconto) const {
    // A product whose revenda is codes::Nao takes no discount, whatever was typed.
    if (m_produto.value(QStringLiteral("revenda")).toString() == codes::Nao)
        desconto = Money();
    const Money cem = Money::whole(100);
    Valor v;
    // The discount is a percentage of the list price: 80.00 with 25 gives 80.00 × 75 / 100 =
    // 60.00, and 2 units then give a subtotal of 120.00.
    v.preco = Money::mulDiv(precoTabela(), cem - desconto, cem);
    v.subtotal = subtotal(quantidade, v.preco);
    return v;
}

Money BudgetEntryLogic::subtotal(Money quantidade, Money unitario) {
    return Money::mulDiv(quantidade, unitario, Money::whole(1));
}

void BudgetEntryLogic::inserir(const QString& codigo, Money qt, Money punit, Money vlliquido, Money pdesc) {
    documents::BudgetLine line;
    line.codprod = codigo.toLongLong();
    line.descricao = m_produto.value(QStringLiteral("descricao")).toString();
    line.und = m_produto.value(QStringLiteral("und")).toString();
    line.ptabela = precoTabela();
    line.punit = punit;
    line.qt = qt;
    line.pdesc = pdesc;
    line.vlliquido = vlliquido;
    m_linhas << line;
}

void BudgetEntryLogic::excluir(int row) {
    if (row >= 0 && row < m_linhas.size())
        m_linhas.removeAt(row);
}

BudgetEntryLogic::Totais BudgetEntryLogic::totais() const {
    Totais t;
    for (const documents::BudgetLine& line : m_linhas) {
        // One query per line; a revenda of codes::Sim counts toward products and any other text
        // toward services.
        const QString revenda = db::scalar(QStringLiteral("select revenda from cadprod where codprod=?"),
                                           {line.codprod.toLongLong()})
                                    .toString();
        (revenda == codes::Sim ? t.produtos : t.servicos) += subtotal(line.qt, line.ptabela);
    }
    t.liquido = t.produtos + t.servicos;
    return t;
}

} // namespace items
