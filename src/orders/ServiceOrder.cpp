/*
 * Keeps one order row in a row buffer, together with the record of its customer, and does the
 * database work around them. That work covers loading and creating the order, editing fields,
 * deleting it, moving stock when lines are removed, and recomputing the discount and the stored
 * totals. The field setters do nothing until a row is loaded. Changes emit changed, fieldChanged
 * or customerChanged so views can refresh. Line removal goes through travaItens, which bumps the
 * order's item version and reports whether the order is a budget, and a budget moves no stock. The
 * discount routines check the branch maximum before writing, then post and store totals inside
 * atomically.
 */
#include "orders/ServiceOrder.h"

#include "db/Codes.h"
#include "db/Columns.h"
#include "db/Database.h"
#include "db/Transaction.h"
#include "ui/Interaction.h"
#include "ui/TextHelpers.h"

#include <QSqlQuery>

namespace orders {

using core::Money;

namespace {
namespace cadcliente = db::col::cadcliente;
namespace cadparametos = db::col::cadparametos;
namespace pedido = db::col::pedido;
namespace pedidoitens = db::col::pedidoitens;

const QString kAtencao = QStringLiteral("Atenção");
const Money kCem = Money::whole(100);

// part as a percentage of whole; 0 when whole is 0.
Money percentual(Money part, Money whole) {
    // Computed as part×100/whole. For example, a part of 25 over a whole of 200 gives 12,5.
    return whole == Money() ? Money() : Money::mulDiv(part, kCem, whole);
}

// Whether a discount percentage passes the branch's maximum (0: no limit). The order keeps its
// percentage with two decimals, rounded as the server rounds it: a value kept to four decimals
// (12,5 % of 10,03 is 1,25375) must not make a discount at the limit look a trace above it.
bool acimaDoMaximo(Money percentual, Money maximo) {
    // With a maximum of 10, a percentage of 10,004 rounds to 10,00 and passes. A percentage of
    // 10,005 rounds to 10,01 and is above the limit.
    return maximo > Money() && percentual.rounded(2, core::Rounding::HalfAwayFromZero) > maximo;
}
} // namespace

// The row buffer is bound to the pedido table and keyed by numped.
ServiceOrder::ServiceOrder(QObject* parent) : QObject(parent), m_row(pedido::table, pedido::numped) {}

// The number is kept even when no row is found, so hasLines, itens and totais still address it.
// changed is emitted either way, and only the return value tells the caller whether the row was
// found.
bool ServiceOrder::open(qlonglong number) {
    const bool found = m_row.load(number);
    m_number = number;
    Q_EMIT changed();
    return found;
}

// The customer record is cleared before the new row opens, so the previous order's customer does
// not linger. The new row is located through the driver's last insert id.
void ServiceOrder::create(const QString& insertStatement, const QVariantList& values) {
    const QSqlQuery insert = db::exec(insertStatement, values);
    m_customer = QSqlRecord();
    open(insert.lastInsertId().toLongLong());
    Q_EMIT customerChanged();
}

void ServiceOrder::close() {
    m_row.clear();
    m_customer = QSqlRecord();
    Q_EMIT changed();
    Q_EMIT customerChanged();
}

QVariant ServiceOrder::value(const QString& column) const {
    return m_row.value(column);
}

QString ServiceOrder::text(const QString& column) const {
    return m_row.text(column);
}

bool ServiceOrder::isNull(const QString& column) const {
    return m_row.isNull(column);
}

void ServiceOrder::setValue(const QString& column, const QVariant& value) {
    if (!m_row.isLoaded())
        return;
    m_row.setValue(column, value);
    Q_EMIT fieldChanged(column);
}

// The listed columns are copied without per-field signals, and a single changed is emitted at the
// end.
void ServiceOrder::copy(const QSqlRecord& from, const QStringList& columns) {
    if (!m_row.isLoaded())
        return;
    for (const QString& column : columns)
        m_row.setValue(column, from.value(column));
    Q_EMIT changed();
}

void ServiceOrder::post() {
    m_row.post();
}

void ServiceOrder::refresh() {
    m_row.refresh();
    Q_EMIT changed();
}

// The buffer is copied before the steps run. If anything throws, the copy is put back and the
// exception goes on to the caller, so values the steps had already posted become pending edits
// again.
void ServiceOrder::atomically(const std::function<void()>& steps) {
    const db::RowBuffer before = m_row;
    try {
        db::Transaction transaction;
        steps();
        transaction.commit();
    } catch (...) {
        // Rolled back: what the steps posted is not stored, so it is pending again.
        m_row = before;
        throw;
    }
}

QString ServiceOrder::customerCodeText() const {
    if (!m_row.isLoaded() || m_row.isNull(pedido::codcli))
        return {};
    return m_row.text(pedido::codcli);
}

// A customer code text that does not convert to a number gives 0.
qlonglong ServiceOrder::customerCode() const {
    return ui::SoNumeros(customerCodeText()).toLongLong();
}

// With withoutConsumer, the condition codcli<>1 keeps customer code 1 from ever being returned.
// When no row matches, the result is an empty record.
QSqlRecord ServiceOrder::readCustomer(const QVariant& codcli, bool withoutConsumer) {
    QSqlQuery query = db::exec(QStringLiteral("select * from cadcliente where codcli=?") +
                                   (withoutConsumer ? QStringLiteral(" and codcli<>1") : QString()),
                               {codcli});
    return query.next() ? query.record() : QSqlRecord();
}

bool ServiceOrder::customerExists(bool withoutConsumer) const {
    return !readCustomer(customerCode(), withoutConsumer).isEmpty();
}

void ServiceOrder::loadCustomer(bool withoutConsumer) {
    m_customer = readCustomer(customerCode(), withoutConsumer);
    Q_EMIT customerChanged();
}

// The customer is reread by the code of the record already held, not by the order's field. With no
// record held, a null code is bound, which matches no row and leaves the record empty.
void ServiceOrder::reloadCustomer() {
    m_customer =
        readCustomer(m_customer.isEmpty() ? QVariant() : m_customer.value(cadcliente::codcli), false);
    Q_EMIT customerChanged();
}

// Empty text stores a null customer code. The lookup that follows excludes customer code 1.
void ServiceOrder::setCustomerCodeText(const QString& text) {
    if (!m_row.isLoaded())
        return;
    m_row.setValue(pedido::codcli, text.isEmpty() ? QVariant() : QVariant(ui::SoNumeros(text).toLongLong()));
    Q_EMIT fieldChanged(pedido::codcli);
    try {
        loadCustomer(true);
    } catch (const db::Error&) {
        // While the code is typed the panel just keeps what it showed; the save checks the customer.
    }
}

bool ServiceOrder::isOrcamento() const {
    return m_row.isLoaded() && m_row.text(pedido::tipopedido) == codes::tipopedido::Orcamento;
}

bool ServiceOrder::hasLines() const {
    return db::exec(QStringLiteral("select 1 from pedidoitens where numped=? limit 1"), {m_number}).next();
}

// perdesc is (ptabela-punit)×100/ptabela, rounded to two decimals, so a list price of 50 sold at
// 40 shows 20. When nullPercentages is false, a null result shows as 0. A valid codproblema limits
// the list to that problem's lines, and lines always come in coditem order.
QList<QSqlRecord> ServiceOrder::itens(bool nullPercentages, const QVariant& codproblema) const {
    // A line whose employee left the registry still shows (with a blank name): it counts in the totals.
    const QString perdesc = nullPercentages
                                ? QStringLiteral("round(((pedidoitens.ptabela-pedidoitens.punit)*100)/"
                                                 "pedidoitens.ptabela,2) perdesc")
                                : QStringLiteral("ifnull(round(((pedidoitens.ptabela-pedidoitens.punit)*100)/"
                                                 "pedidoitens.ptabela,2),0) perdesc");
    QVariantList values{m_number};
    QString problema;
    if (codproblema.isValid()) {
        problema = QStringLiteral(" and pedidoitens.codproblema = ?");
        values << codproblema;
    }
    return db::rows(db::exec(
        QStringLiteral("SELECT cadprod.referencia, pedidoitens.numped, pedidoitens.codprod, cadprod.und, ") +
            perdesc +
            QStringLiteral(", cadprod.descricao, cadprod.revenda, cadprod.codfabricante, cadprod.ean13, "
                           "pedidoitens.qt, pedidoitens.punit, pedidoitens.vldesc, pedidoitens.coditem, "
                           "pedidoitens.vlliq, pedidoitens.ptabela, pedidoitens.codproblema, "
                           "ifnull(pedidoitens.codfunc, 0) codfunc, ifnull(cadfunc.nome, ' ') nome "
                           "FROM pedidoitens join cadprod on cadprod.codprod = pedidoitens.codprod "
                           "left join cadfunc on cadfunc.codfunc = pedidoitens.codfunc "
                           "WHERE pedidoitens.numped = ?") +
            problema + QStringLiteral(" order by pedidoitens.coditem"),
        values));
}

QVariant ServiceOrder::problemaDoItem(const QVariant& coditem) const {
    return db::scalar(QStringLiteral("SELECT  CODPROBLEMA FROM PEDIDOITENS WHERE CODITEM=?"), {coditem});
}

// The update returns true only when exactly one order row took the increment, that is, when the
// order still exists.
bool ServiceOrder::contaMudancaDeItens(qlonglong numped) {
    return db::exec(QStringLiteral("update pedido set versaoitens=versaoitens+1 where numped=?"), {numped})
               .numRowsAffected() == 1;
}

// The order type is read from the database rather than from the buffer, so a type being edited but
// not yet stored does not decide whether stock moves.
bool ServiceOrder::travaItens() const {
    // Deleted at another workstation: a line written now would belong to no order and its stock
    // would never come back.
    if (!contaMudancaDeItens(m_number))
        throw db::rowGone(pedido::table, m_number);
    return db::scalar(QStringLiteral("select tipopedido from pedido where numped=?"), {m_number}).toString() ==
           codes::tipopedido::Orcamento;
}

// Budgets and zero quantities move nothing, and only products with revenda='S' are touched. A
// positive quantity lowers the stock. devolveEstoque passes the negative, so returning 2 units
// raises the stock by 2.
void ServiceOrder::moveEstoque(const QVariant& codprod, double qt, bool orcamento) const {
    if (!orcamento && qt != 0)
        db::exec(QStringLiteral("update cadprod set qtestoque=qtestoque-? where codprod=? and revenda='S'"),
                 {qt, codprod});
}

void ServiceOrder::tiraEstoque(const QVariant& codprod, double qt) const {
    moveEstoque(codprod, qt, travaItens());
}

void ServiceOrder::devolveEstoque(const QVariant& codprod, double qt) const {
    moveEstoque(codprod, -qt, travaItens());
}

// Stock comes back only when the delete removed exactly one row. A line already deleted elsewhere
// therefore does not return its stock twice.
void ServiceOrder::apagaLinha(const QSqlRecord& linha, bool orcamento) const {
    const QSqlQuery apagada = db::exec(QStringLiteral("delete from pedidoitens where coditem=? and numped=?"),
                                       {linha.value(pedidoitens::coditem), m_number});
    if (apagada.numRowsAffected() == 1)
        moveEstoque(linha.value(pedidoitens::codprod), -linha.value(pedidoitens::qt).toDouble(), orcamento);
}

// The line is locked with "for update" before anything is decided. When it is not found, false is
// returned and the transaction is left uncommitted. A line marked as printed goes to
// cancelaImpressao before it is deleted.
bool ServiceOrder::removeLinha(const QVariant& coditem,
                               const std::function<void(const QSqlRecord& item)>& cancelaImpressao) const {
    db::Transaction transaction;
    const bool orcamento = travaItens();
    QSqlQuery item = db::exec(QStringLiteral("select coditem, codbox, impresso, codprod, qt from pedidoitens "
                                             "where coditem=? and numped=? for update"),
                              {coditem, m_number});
    if (!item.next())
        return false;
    if (item.value(pedidoitens::impresso).toString() == codes::Sim)
        cancelaImpressao(item.record());
    apagaLinha(item.record(), orcamento);
    transaction.commit();
    return true;
}

void ServiceOrder::avisaLinhaAusente() {
    ui::interaction().message(kAtencao,
                              QStringLiteral("O item não foi encontrado; ele pode ter sido excluído em outra "
                                             "estação."),
                              ui::Icon::Warning);
}

// The problem's lines are read and locked before the problemaitens rows are deleted. Each line is
// then deleted through apagaLinha, which returns its stock unless the order is a budget.
void ServiceOrder::excluiProblema(const QVariant& codproblema) const {
    db::Transaction transaction;
    const bool orcamento = travaItens();
    const QList<QSqlRecord> linhas = db::rows(db::exec(
        QStringLiteral("select coditem, codprod, qt from pedidoitens where numped=? and codproblema=? "
                       "for update"),
        {m_number, codproblema}));
    db::exec(QStringLiteral("delete from problemaitens where codproblema=?"), {codproblema});
    for (const QSqlRecord& linha : linhas)
        apagaLinha(linha, orcamento);
    transaction.commit();
}

// An invoiced order, one whose dtfatura is set, is refused with false. If the order row is already
// gone, it is not treated as a budget, so the stock of its remaining lines still comes back. The
// inner scope ends the transaction before close clears the buffer.
bool ServiceOrder::excluir() {
    {
        db::Transaction transaction;
        QSqlQuery gravado = db::exec(
            QStringLiteral("Select dtfatura, tipopedido from pedido where numped=? for update"), {m_number});
        const bool existe = gravado.next();
        if (existe && !gravado.value(pedido::dtfatura).isNull())
            return false;
        const bool orcamento =
            existe && gravado.value(pedido::tipopedido).toString() == codes::tipopedido::Orcamento;
        const QList<QSqlRecord> linhas = db::rows(
            db::exec(QStringLiteral("Select coditem, codprod, qt from pedidoitens where numped=? for update"),
                     {m_number}));
        for (const QSqlRecord& linha : linhas)
            apagaLinha(linha, orcamento);
        db::exec(QStringLiteral("delete FROM pedido  where numped=?"), {m_number});
        transaction.commit();
    }
    close();
    return true;
}

// A number of 0 or less gives empty totals without querying.
OrderTotals ServiceOrder::totais(OrderTotals::Scope scope) const {
    return m_number > 0 ? OrderTotals::read(m_number, scope) : OrderTotals{};
}

// Only the first row of cadparametos is read. With no row, the maximum is 0, which acimaDoMaximo
// treats as no limit.
Money ServiceOrder::maximoDesconto() const {
    QSqlQuery parametros = db::exec(QStringLiteral("select * from cadparametos"));
    return parametros.next() ? Money::fromVariant(parametros.value(cadparametos::MaxDescPed)) : Money();
}

void ServiceOrder::avisaMaximoDesconto() const {
    ui::interaction().message(kAtencao, QStringLiteral("Máximo desconto permitido atingido"),
                              ui::Icon::Warning);
}

// If the net total is 0, the method returns with the percentage only set to 0 in the buffer and
// nothing posted. Otherwise, 10 % of a gross total of 250 writes a discount of 25 and a stored
// percentage of 10,00. A percentage above the maximum is warned about and replaced by 0, which
// gives a discount of 0.
void ServiceOrder::recalculaDescontoPorPercentual() {
    const Money maxDesc = maximoDesconto();
    if (m_row.isNull(pedido::percdesconto))
        m_row.setValue(pedido::percdesconto, 0);
    if (OrderTotals::read(m_number).TotalLiquido == Money())
        return;
    Money percentualDigitado = Money::fromVariant(m_row.value(pedido::percdesconto));
    // Decided before anything is written: no transaction stays open behind the message.
    if (acimaDoMaximo(percentualDigitado, maxDesc)) {
        avisaMaximoDesconto();
        percentualDigitado = Money();
    }
    atomically([&] {
        // The order's own lines make the value: its stored gross total is empty until the totals
        // are first stored, and stale after more lines.
        const Money bruto = OrderTotals::read(m_number).TotalReal;
        const Money valor = Money::mulDiv(percentualDigitado, bruto, kCem);
        m_row.setValue(pedido::vldesconto, valor.toVariant());
        m_row.setValue(pedido::percdesconto,
                       percentual(valor, bruto).rounded(2, core::Rounding::HalfAwayFromZero).toVariant());
        m_row.post();
        storeTotals();
    });
    Q_EMIT changed();
}

void ServiceOrder::recalculaDescontoPorValor() {
    if (recalculaPorValor())
        Q_EMIT changed();
}

// Returns false, without posting, when the net total is 0. A typed value of 30 on a gross total of
// 200 makes 15 %, so with a maximum of 10 both discount fields are reset to 0. After posting, the
// totals are reread, and the stored percentage comes from the discount the totals report.
bool ServiceOrder::recalculaPorValor() {
    const Money maxDesc = maximoDesconto();
    if (m_row.isNull(pedido::vldesconto))
        m_row.setValue(pedido::vldesconto, 0);
    const OrderTotals antes = OrderTotals::read(m_number);
    if (antes.TotalLiquido == Money())
        return false;
    // The limit applies to the percentage this value makes, not the one of the previous change;
    // decided before anything is written, so no transaction stays open behind the message.
    const Money digitado = Money::fromVariant(m_row.value(pedido::vldesconto));
    if (acimaDoMaximo(percentual(digitado, antes.TotalReal), maxDesc)) {
        avisaMaximoDesconto();
        m_row.setValue(pedido::percdesconto, 0);
        m_row.setValue(pedido::vldesconto, 0);
    }
    atomically([&] {
        m_row.post();
        const OrderTotals totals = OrderTotals::read(m_number);
        m_row.setValue(pedido::percdesconto, percentual(totals.Desconto, totals.TotalReal)
                                                 .rounded(2, core::Rounding::HalfAwayFromZero)
                                                 .toVariant());
        storeTotals();
    });
    return true;
}

void ServiceOrder::aplicaPercentual(Money percentual) {
    if (!m_row.isLoaded())
        return;
    m_row.setValue(pedido::percdesconto, percentual.toVariant());
    recalculaDescontoPorPercentual();
}

// changed is emitted even when recalculaPorValor skipped the order because its net total was 0.
void ServiceOrder::aplicaDesconto(Money valor) {
    if (!m_row.isLoaded())
        return;
    m_row.setValue(pedido::vldesconto, valor.toVariant());
    recalculaPorValor();
    Q_EMIT changed();
}

void ServiceOrder::gravaTotais() {
    storeTotals();
    Q_EMIT changed();
}

// The commission and real-profit percentages are taken over the net total. For example, a net
// total of 200 with a commission of 10 stores 5, and a real cost of 150 stores a real profit of
// 25. Unlike gravaTotaisAoSalvar, this method posts the row itself.
void ServiceOrder::storeTotals() {
    const OrderTotals t = OrderTotals::read(m_number);
    // Percentages over a net total of 0 are stored as null, as the database computes them.
    const auto percent = [&t](Money part) {
        return t.TotalLiquido != Money() ? percentual(part, t.TotalLiquido).toVariant()
                                         : QVariant(QMetaType(QMetaType::Double));
    };
    storeAmounts(t);
    m_row.setValue(pedido::PercComiss, percent(t.vlcomissao));
    m_row.setValue(pedido::perlucro, t.PERLUCRO.toVariant());
    m_row.setValue(pedido::perlucroreal, percent(t.TotalLiquido - t.VLPCUSTOVENDAREAL));
    m_row.setValue(pedido::vlpcustovenda, t.VLPCUSTOVENDA.toVariant());
    m_row.setValue(pedido::vlpcustovendareal, t.VLPCUSTOVENDAREAL.toVariant());
    m_row.post();
}

// Writes only into the buffer. Posting is left to the caller.
void ServiceOrder::storeAmounts(const OrderTotals& t) {
    m_row.setValue(pedido::vltotal, t.TotalReal.toVariant());
    m_row.setValue(pedido::vlliquido, t.TotalLiquido.toVariant());
    m_row.setValue(pedido::vldesconto, t.Desconto.toVariant());
    m_row.setValue(pedido::vlcusto, t.vlcusto.toVariant());
    m_row.setValue(pedido::vlcomissao, t.vlcomissao.toVariant());
}

// Nothing is posted here, so the values reach the database only when the row is next posted. Where
// storeTotals stores null percentages, this method stores 0 for every figure when the gross total
// is not above 0.
void ServiceOrder::gravaTotaisAoSalvar() {
    const OrderTotals t = OrderTotals::read(m_number);
    storeAmounts(t);
    // An order without value stores 0 for the figures that need one.
    const bool comValor = t.TotalReal > Money();
    const auto figure = [comValor](Money value) { return (comValor ? value : Money()).toVariant(); };
    m_row.setValue(pedido::PercComiss, figure(percentual(t.vlcomissao, t.TotalLiquido)));
    m_row.setValue(pedido::perlucro, figure(t.PERLUCRO));
    m_row.setValue(pedido::perlucroreal,
                   figure(percentual(t.TotalLiquido - t.VLPCUSTOVENDAREAL, t.TotalLiquido)));
    m_row.setValue(pedido::vlpcustovenda, figure(t.VLPCUSTOVENDA));
    m_row.setValue(pedido::vlpcustovendareal, figure(t.VLPCUSTOVENDAREAL));
}

// Rewrites each line's totals from its own quantity and price. For example, a quantity of 3 at
// 12,50 becomes 37,50 in both columns.
void ServiceOrder::corrigeMultiplicacao() {
    db::exec(QStringLiteral("update pedidoitens set  vlliq= qt*punit, vlorigin= qt*punit where numped=?"),
             {m_number});
}

// Lists the vehicles from the customer's earlier orders, with codcli bound as the only parameter.
// It gives one row per plate, sorted by brand, and skips orders that have neither a plate nor a
// brand.
QString ServiceOrder::vehiclesStatement() {
    return QStringLiteral(
        "select  placa,marca,modelo,ano,cor,AnoFabticacao,numchassi "
        " from pedido where (placa is not null or marca is not null) and codcli=? GROUP BY placa "
        "order by marca");
}

} // namespace orders
