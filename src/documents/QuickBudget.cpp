/*
 * Builds a quick budget as plain text lines sized to kQuickBudgetColumns: a header with company,
 * user, print time and validity date, then two lines per item, then totals per payment method.
 * Each item's product is looked up in cadprod to sort its subtotal into merchandise or services,
 * and only the merchandise part is scaled in the cash and debit totals.
 */
#include "documents/QuickBudget.h"

#include "core/Session.h"
#include "db/Clock.h"
#include "db/Codes.h"
#include "db/Database.h"
#include "documents/Format.h"
#include "documents/TextLayout.h"

namespace documents {

using core::Money;

QStringList quickBudget(const QList<BudgetLine>& lines) {
    const int q = kQuickBudgetColumns;
    const QString traco = text::dashes(q);
    const QDateTime now = db::clock().workstationNow();
    QStringList l;
    // Blank prefixes centre fixed titles: half the width minus half the title's length. "* * *
    // ORCAMENTO * * *" has 21 characters, so with 40 columns int(20 - 10.5) gives 9 blanks.
    l << traco << text::letterhead(core::session().qryEmpresa, q) << traco
      << text::blanks(int(q / 2.0 - 10.5)) + QStringLiteral("* * * ORCAMENTO * * *") << traco
      << QStringLiteral("IMPRESSO POR: ") + core::session().USUARIO
      << QStringLiteral("IMPRESSO EM.: ") + now.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) << traco;
    // 168 hours make the budget valid for seven days from the workstation's clock.
    l << centred(QStringLiteral("ORCAMENTO VALIDO ATE: ") +
                     now.addSecs(168 * 3600).date().toString(QStringLiteral("dd/MM/yyyy")),
                 q)
      << traco << text::blanks(q) << centred(QStringLiteral("DOCUMENTO AUXILIAR DE VENDA"), q)
      << centred(QStringLiteral("NAO TEM VALOR FISCAL"), q) << text::blanks(q) << traco
      << QStringLiteral("CÓDIGO UND DESCRIÇÃO") << QStringLiteral(" QTDE   PRECO    %DESC.  P.UINT. SUBTOTAL")
      << traco;

    Money produtos;
    Money servicos;
    for (const BudgetLine& line : lines) {
        const Money subtotal = Money::mulDiv(line.punit, line.qt, Money::whole(1));
        const QString qt = padLeft(text::quantity(line.qt), 3) + QStringLiteral(" x ");
        l << text::itemLine(line.codprod, line.und, line.descricao, q);
        if (line.pdesc > Money())
            l << qt + padLeft(text::money(line.ptabela), 8) +
                     padLeft(formatFloat(QStringLiteral("0.00%"), line.pdesc), 9) +
                     padLeft(text::money(line.punit), 9) + padLeft(text::money(subtotal), 9);
        else
            l << qt + padLeft(text::money(line.punit), 8) + padLeft(text::money(line.punit), 18) +
                     padLeft(text::money(subtotal), 9);
        l << QStringLiteral(" ");
        const QString revenda = db::scalar(QStringLiteral("select revenda from cadprod where codprod=?"),
                                           {line.codprod.toLongLong()})
                                    .toString();
        (revenda == codes::Sim ? produtos : servicos) += subtotal;
    }

    auto forma = [](const QString& label, Money value) {
        return text::dotted(label, text::money(value), 30 + label.size());
    };
    const Money um = Money::whole(1);
    l << traco << text::blanks(int(q / 2.0 - 10)) + QStringLiteral("FORMAS DE PAGAMENTOS")
      << forma(QStringLiteral("DINHEIRO 7%"), Money::mulDiv(produtos, Money::fromUnits(9300), um) + servicos)
      << forma(QStringLiteral("DÉBITO   5%"), Money::mulDiv(produtos, Money::fromUnits(9500), um) + servicos)
      << forma(QStringLiteral("APRAZO....."), produtos + servicos);
    l << text::blanks(int(q / 2.0 - 12.5)) + QStringLiteral("OBRIGADO PELA PREFERENCIA") << text::blanks(q)
      << traco << text::blanks(q);
    return l;
}

} // namespace documents
