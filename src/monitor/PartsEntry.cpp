/*
 * Backs the approval or refusal of one parts request at the counter. Solicitacao is built from a
 * row of the request list. Valores keeps quantity, discount, percentage, unit price and subtotal
 * consistent: each por… method recomputes the other fields from the one the user edited and the
 * table price p. PartsEntry reads the product's cost, zero-profit and lowest prices when built,
 * for the price warnings. aprovar validates the typed values, works out profit from the product's
 * taxes, and in one transaction locks the order, claims the request, writes the order line, takes
 * the stock and stores the totals. desaprovar claims the request as refused. Both report after the
 * fact why a claim failed.
 */
#include "monitor/PartsEntry.h"

#include "core/Session.h"
#include "db/Codes.h"
#include "db/Database.h"
#include "db/Transaction.h"
#include "orders/ServiceOrder.h"
#include "ui/Interaction.h"
#include "ui/TextHelpers.h"

#include <QSqlQuery>

namespace monitor {

using core::Money;
using core::Rounding;

namespace {

const QString kAtencao = QStringLiteral("Atenção");
const Money kCem = Money::whole(100);

// a × b / c, or 0 when c is 0: a request without price or a quantity typed as 0 divides by it.
Money razao(Money a, Money b, Money c) {
    // For example, razao(3, 10, 0) gives 0 rather than dividing.
    return c == Money() ? Money() : Money::mulDiv(a, b, c);
}

Money porCento(Money parte, Money base) {
    // For example, a part of 15 on a base of 150 gives 10.
    return razao(parte, kCem, base);
}

void aviso(const QString& text) {
    ui::interaction().message(kAtencao, text, ui::Icon::Warning);
}

// A price field: nothing when it is empty, no number, not above 0 or too large to store.
std::optional<Money> valorPositivo(const QString& text) {
    // Zero, negative, unparsable and oversized values are all refused alike.
    const std::optional<Money> value = Money::parse(text);
    if (!value || *value <= Money() || !value->fitsColumn())
        return std::nullopt;
    return value;
}

} // namespace

Solicitacao Solicitacao::fromRecord(const QSqlRecord& row) {
    Solicitacao s;
    // Missing or NULL ids become 0. codprod, codproblema and codbox stay variants, so a NULL
    // reaches the queries unchanged.
    s.codsolicitacao = row.value(QStringLiteral("codsolicitacao")).toLongLong();
    s.numped = row.value(QStringLiteral("numped")).toLongLong();
    s.codcli = row.value(QStringLiteral("codcli")).toLongLong();
    s.codprod = row.value(QStringLiteral("codprod"));
    s.descricao = row.value(QStringLiteral("descricao")).toString();
    s.und = row.value(QStringLiteral("und")).toString();
    s.qtestoque = Money::fromVariant(row.value(QStringLiteral("qtestoque")));
    s.qt = Money::fromVariant(row.value(QStringLiteral("qt")));
    s.ptabela = Money::fromVariant(row.value(QStringLiteral("ptabela")));
    s.total = Money::fromVariant(row.value(QStringLiteral("Total")));
    s.codproblema = row.value(QStringLiteral("codproblema"));
    s.codbox = row.value(QStringLiteral("codbox"));
    s.box = row.value(QStringLiteral("BOX")).toString();
    s.dtsolicitacao = row.value(QStringLiteral("dtsolicitacao")).toDate();
    s.hrsolicitacao = row.value(QStringLiteral("hrsolicitacao")).toTime();
    s.usuario = row.value(QStringLiteral("usuario")).toString();
    s.status = row.value(QStringLiteral("status")).toString();
    return s;
}

Valores Valores::inicial(const Solicitacao& s) {
    // The starting values have no discount, the table price as the price, and the row's Total as
    // the subtotal.
    return Valores{s.qt, Money(), Money(), s.ptabela, s.total};
}

Valores Valores::porDesconto(Money p) const {
    Valores v = *this;
    // The typed discount is kept. For example, p 150 with discount 15 gives 10%, price 135, and
    // with qt 2 a subtotal of 270.
    v.percentual = porCento(desconto, p);
    v.preco = p - desconto;
    v.subtotal = Money::mulDiv(v.preco, qt, Money::whole(1));
    return v;
}

Valores Valores::porPercentual(Money p) const {
    Valores v = *this;
    // The discount is rounded to cents. For example, 7% of 33.33 is 2.3331, which becomes 2.33, so
    // the price is 31.00.
    v.desconto = Money::mulDiv(percentual, p, kCem).rounded(2);
    v.preco = p - v.desconto;
    v.subtotal = Money::mulDiv(v.preco, qt, Money::whole(1));
    return v;
}

Valores Valores::porPreco(Money p) const {
    Valores v = *this;
    // The typed price is kept. For example, p 150 and price 120 give a discount of 30, which is
    // 20%, and the subtotal is 120 × qt.
    v.desconto = p - preco;
    v.percentual = porCento(v.desconto, p);
    v.subtotal = Money::mulDiv(preco, qt, Money::whole(1));
    return v;
}

Valores Valores::porSubtotal(Money p) const {
    Valores v = *this;
    // The unit price comes from subtotal ÷ qt, rounded to cents. For example, 100 over qt 3 gives
    // 33.33. A qt of 0 gives price 0, so the discount equals p.
    v.preco = razao(subtotal, Money::whole(1), qt).rounded(2);
    v.desconto = p - v.preco;
    v.percentual = porCento(v.desconto, p);
    return v;
}

PartsEntry::PartsEntry(Solicitacao solicitacao) : m_s(std::move(solicitacao)) {
    QSqlQuery produto = db::exec(
        QStringLiteral("select pcusto,lucrozero,vlmenorpreco from cadprod where codprod=?"), {m_s.codprod});
    // A missing product leaves all three prices at zero, which recado treats as not set.
    if (produto.next()) {
        m_precoDeCusto = Money::fromVariant(produto.value(0));
        m_precoLucroZero = Money::fromVariant(produto.value(1));
        m_precoMenorPreco = Money::fromVariant(produto.value(2));
    }
}

QString PartsEntry::recado(Money preco) const {
    // The checks run from the lowest price to the zero-profit price to the cost, and the first
    // limit hit is returned. A price equal to a limit counts as below it. A limit of zero or less
    // is skipped.
    if (m_precoMenorPreco > Money() && preco <= m_precoMenorPreco)
        return QStringLiteral("VALOR MENOR QUE O MENOR PREÇO");
    if (m_precoLucroZero > Money() && preco <= m_precoLucroZero)
        return QStringLiteral("VALOR MENOR QUE O PREÇO DE LUCRO ZERO");
    if (m_precoDeCusto > Money() && preco <= m_precoDeCusto)
        return QStringLiteral("VALOR MENOR QUE O PREÇO DE CUSTO");
    return {};
}

PartsEntry::Custos PartsEntry::calculaCustos(Money preco, Money qt) const {
    // The product is read again so the tax settings are current. The base cost, though, is the one
    // read at construction.
    QSqlQuery produto = db::exec(
        QStringLiteral(
            "select prconcorrente, iss, perinss, percsll, perirpj, percofins, percdebpiscofins, "
            "percustoop, vlcustooperacional, percdebicms, vldebicms, pcusto, lucrozero, vlmenorpreco "
            "from cadprod where codprod=?"),
        {m_s.codprod});
    Custos c;
    Money custoTotal = m_precoDeCusto;
    if (produto.next()) {
        const Money concorrente = Money::fromVariant(produto.value(QStringLiteral("prconcorrente")));
        // Each tax is a share of the competitor's price, counted only when the product sets it.
        for (const char* taxa : {"iss", "perinss", "percsll", "perirpj", "percofins", "percdebpiscofins"}) {
            const QVariant v = produto.value(QLatin1String(taxa));
            // For example, a competitor's price of 200 with iss 5 adds 10 to the cost.
            if (!v.isNull())
                custoTotal += Money::mulDiv(Money::fromVariant(v), concorrente, kCem);
        }
        // The operational cost and the ICMS debit are added as amounts, and only when their
        // percentage columns are not NULL.
        if (!produto.value(QStringLiteral("percustoop")).isNull())
            custoTotal += Money::fromVariant(produto.value(QStringLiteral("vlcustooperacional")));
        if (!produto.value(QStringLiteral("percdebicms")).isNull())
            custoTotal += Money::fromVariant(produto.value(QStringLiteral("vldebicms")));
        c.lucrozero = produto.value(QStringLiteral("lucrozero"));
        c.vlmenorpreco = produto.value(QStringLiteral("vlmenorpreco"));
    }
    const Money um = Money::whole(1);
    // The profit is the line value minus the cost times qt, and the percentage is taken on the
    // price. The "real" pair measures against the bare cost with no taxes. A missing product
    // leaves lucrozero NULL, which aprovar treats as below cost.
    c.vllucro = Money::mulDiv(preco, qt, um) - Money::mulDiv(custoTotal, qt, um);
    c.perclucro = porCento(preco - custoTotal, preco);
    c.vllucroreal = Money::mulDiv(preco, qt, um) - Money::mulDiv(m_precoDeCusto, qt, um);
    c.perclucroreal = porCento(preco - m_precoDeCusto, preco);
    return c;
}

void PartsEntry::avisaAtendida(const QString& status) {
    // Any other status, the empty one from a deleted request included, gets the message that the
    // request was not found.
    if (status == codes::solicitacao::Recusada)
        aviso(QStringLiteral("Item RECUSADO PELO CLIENTE"));
    else if (status == codes::solicitacao::Aprovada)
        aviso(QStringLiteral("Item JÁ ATENDIDO"));
    else
        aviso(
            QStringLiteral("A solicitação não foi encontrada; ela pode ter sido excluída em outra estação."));
}

bool PartsEntry::aprovar(const QString& qtText, const QString& precoText, const QString& subtotalText,
                         const QString& obs) {
    const db::Action action(QStringLiteral("Aprovar peça/serviço"));
    // The user confirms before any field is checked, so an invalid field ends the approval with a
    // message after the answer.
    if (!ui::interaction().question(kAtencao, QStringLiteral("Aprovar peça/serviço?")))
        return false;
    const std::optional<Money> qt = ui::parseQuantity(qtText);
    if (!qt) {
        aviso(QStringLiteral("Valor da Quantidade não é válido"));
        return false;
    }
    // Price and subtotal must be above zero; the quantity only has to parse.
    const std::optional<Money> preco = valorPositivo(precoText);
    if (!preco) {
        aviso(QStringLiteral("Valor do Preço Final não é válido"));
        return false;
    }
    const std::optional<Money> subtotal = valorPositivo(subtotalText);
    if (!subtotal) {
        aviso(QStringLiteral("Valor do Sub-Total não é válido"));
        return false;
    }
    const Custos custos = calculaCustos(*preco, *qt);
    // A product without a zero-profit price always asks. At most one question is asked, and below
    // cost takes precedence over below lowest price. Both checks use <, while recado's warnings
    // use <=.
    if (custos.lucrozero.isNull() || *preco < Money::fromVariant(custos.lucrozero)) {
        if (!ui::interaction().question(
                kAtencao,
                QStringLiteral("Valor de venda menor que o custo do produto. Deseja liberar mesmo assim?")))
            return false;
    } else if (!custos.vlmenorpreco.isNull() && *preco < Money::fromVariant(custos.vlmenorpreco)) {
        if (!ui::interaction().question(
                kAtencao,
                QStringLiteral("Valor de venda menor que o menor preço. Deseja liberar mesmo assim?")))
            return false;
    }

    const core::Session& s = core::session();
    // The outcome is kept so that messages are shown only after the transaction's block has ended.
    enum class Fim { Aprovada, PedidoAusente, PedidoFaturado, JaAtendida } fim;
    QString status;
    {
        db::Transaction transaction;
        // The order first, as every routine that writes its lines: its totals are read and stored
        // while no other line can come or go.
        QSqlQuery pedido = db::exec(
            QStringLiteral("select codcli, dtfatura from pedido where numped=? for update"), {m_s.numped});
        if (!pedido.next()) {
            fim = Fim::PedidoAusente;
        } else if (!pedido.value(1).isNull()) {
            // A billed order gets no new lines.
            fim = Fim::PedidoFaturado;
        } else if (!orders::ServiceOrder::contaMudancaDeItens(m_s.numped)) {
            // A false answer from ServiceOrder::contaMudancaDeItens is reported as the order
            // missing.
            fim = Fim::PedidoAusente;
        } else {
            // Claimed before the line is written: of two counters approving it, one charges it.
            const QSqlQuery claim = db::exec(
                QStringLiteral("UPDATE solicitacaoitens SET status='A', obs=?, codusurApv=?, usuarioApv=?, "
                               "dtApv=current_date, hrApv=current_time where codsolicitacao=? "
                               "and (status is null or status not in ('A','R'))"),
                {ui::RetiraAcentuacao(obs), ui::SoNumeros(s.CODUSUARIO).toLongLong(), s.USUARIO,
                 m_s.codsolicitacao});
            // Losing the claim means another counter answered first. The status stored now is read
            // for the message.
            if (claim.numRowsAffected() != 1) {
                fim = Fim::JaAtendida;
                status =
                    db::scalar(QStringLiteral("select status from solicitacaoitens where codsolicitacao=?"),
                               {m_s.codsolicitacao})
                        .toString();
            } else {
                // codcli comes from the order row read under lock. Profits are rounded to three
                // places, half away from zero.
                db::exec(
                    QStringLiteral(
                        "Insert into pedidoitens set numped=?, codcli=?, codprod=?, punit=?, qt=?, vlliq=?, "
                        "dtpedido=CURRENT_DATE, pcusto=?, ptabela=?, vllucro=?, perlucro=?, vllucroreal=?, "
                        "perlucroreal=?, vlcomissao=0, Estatistica='S', xUND=?, codproblema=?, codbox=?, "
                        "CodImpressora=1"),
                    {m_s.numped, pedido.value(0), m_s.codprod, preco->toVariant(), qt->toVariant(),
                     subtotal->toVariant(), m_precoDeCusto.toVariant(), m_s.ptabela.toVariant(),
                     custos.vllucro.rounded(3, Rounding::HalfAwayFromZero).toVariant(),
                     custos.perclucro.rounded(3, Rounding::HalfAwayFromZero).toVariant(),
                     custos.vllucroreal.rounded(3, Rounding::HalfAwayFromZero).toVariant(),
                     custos.perclucroreal.rounded(3, Rounding::HalfAwayFromZero).toVariant(), m_s.und,
                     m_s.codproblema, m_s.codbox});
                // The order is opened after the insert, so the stored totals include the new line.
                // The commit comes only after the stock and the totals are written.
                orders::ServiceOrder order;
                order.open(m_s.numped);
                order.tiraEstoque(m_s.codprod, qt->toDouble());
                order.gravaTotais();
                transaction.commit();
                fim = Fim::Aprovada;
            }
        }
    }
    switch (fim) {
    case Fim::Aprovada:
        return true;
    case Fim::PedidoAusente:
        aviso(QStringLiteral("A O.S. não foi encontrada; ela pode ter sido excluída em outra estação."));
        return false;
    case Fim::PedidoFaturado:
        aviso(QStringLiteral("A O.S. já foi faturada; a peça não pode ser aprovada."));
        return false;
    case Fim::JaAtendida:
        avisaAtendida(status);
        return false;
    }
    // Not reached, since every outcome is handled in the switch.
    return false;
}

bool PartsEntry::desaprovar(const QString& obs, bool* invalidNote) {
    const db::Action action(QStringLiteral("Recusar peça/serviço"));
    // Reset first, so a caller reading it after any return sees whether the note was what stopped
    // the refusal.
    if (invalidNote)
        *invalidNote = false;
    if (!ui::interaction().question(kAtencao, QStringLiteral("O Cliente não aprovou esta peça/serviço")))
        return false;
    // The trimmed note must have more than four characters: "nada" is refused, while "sem uso" is
    // accepted.
    if (obs.trimmed().size() <= 4) {
        aviso(QStringLiteral("Por favor, preencher o campo de observação"));
        if (invalidNote)
            *invalidNote = true;
        return false;
    }
    const core::Session& s = core::session();
    // A single conditional update with no transaction. Open requests, NULL status included, become
    // 'R'.
    const QSqlQuery refusal = db::exec(
        QStringLiteral(
            "UPDATE solicitacaoitens SET status='R', codusurApv=?, usuarioApv=?, dtApv=current_date, "
            "hrApv=current_time, obs=? where codsolicitacao=? and (status is null or status not in "
            "('A','R'))"),
        {ui::SoNumeros(s.CODUSUARIO).toLongLong(), s.USUARIO, ui::RetiraAcentuacao(obs), m_s.codsolicitacao});
    if (refusal.numRowsAffected() == 1)
        return true;
    // No row changed, so the request was answered already or is gone; its stored status picks the
    // message.
    avisaAtendida(db::scalar(QStringLiteral("select status from solicitacaoitens where codsolicitacao=?"),
                             {m_s.codsolicitacao})
                      .toString());
    return false;
}

} // namespace monitor
