/*
 * Changes a service order's commercial type between budget, internal order and bonus for the
 * list's menu. converter() takes the conversion's Rule, asks the user, and reads the current type
 * without a lock. It then checks that type against the rule and, when a budget is leaving that
 * state, asks about each stock shortfall. attempt() then re-reads the type under a row lock inside
 * a transaction, updates the row only if it still has the asked type, moves stock, and writes the
 * log. Converter runs at most three rounds, starting over when attempt() sees a new type or the
 * database reports deadlock 1213.
 */
#include "management/OrderConversions.h"

#include "db/Codes.h"
#include "db/Columns.h"
#include "db/Database.h"
#include "db/RowBuffer.h"
#include "db/Transaction.h"
#include "management/OrderLog.h"
#include "ui/Interaction.h"

#include <QLocale>
#include <QSqlQuery>
#include <QSqlRecord>

namespace management {

namespace {

// Title of every question and message box shown here.
const QString kAtencao = QStringLiteral("Atenção");

// The texts and type codes of one conversion, chosen by ruleOf().
struct Rule {
    // Name given to the db::Action that converter() holds for the whole conversion.
    QString action;
    // Yes/No question asked before anything is read; No ends the conversion with false.
    QString question;
    QString tipo; // the type written
    // Each character is one accepted type code. Because a substring test is used, converter() also
    // requires the current type to be a single character.
    QString from; // the types it applies to
    // Text that logOrder() records inside the transaction, only when the row changed.
    QString log;
};

// ParaBonificacao breaks out of the switch to reach the last return, so any value outside the
// three named ones also gets the bonus rule.
const Rule& ruleOf(Conversion conversion) {
    static const Rule orcamento{QStringLiteral("Transformar em orçamento"),
                                QStringLiteral("Deseja altarar este registro para ORÇAMENTO?"),
                                QStringLiteral("O"), QStringLiteral("IBE"),
                                QStringLiteral("COLOCADA COMO ORÇAMENTO")};
    // A bonus becomes an order as it stands: it took its stock when its lines were entered.
    static const Rule os{QStringLiteral("Transformar em OS"),
                         QStringLiteral("Deseja transformar este registro para OS?"), QStringLiteral("I"),
                         QStringLiteral("OB"), QStringLiteral("COLOCADA COMO O.S.")};
    // A bonus can be made from a budget, an internal order or an external one.
    static const Rule bonificacao{QStringLiteral("Transformar em bonificação"),
                                  QStringLiteral("Deseja transformar para BONIFICAÇÃO este registro?"),
                                  QStringLiteral("B"), QStringLiteral("OIE"),
                                  QStringLiteral("COLOCADA COMO BONIFICAÇÃO")};
    switch (conversion) {
    case Conversion::ParaOrcamento:
        return orcamento;
    case Conversion::ParaOS:
        return os;
    case Conversion::ParaBonificacao:
        break;
    }
    return bonificacao;
}

// The "for update" lock only lasts inside attempt()'s transaction. converter() reads unlocked, and
// throws db::rowGone when the order no longer exists.
QString tipoAtual(qlonglong numped, bool lock) {
    QSqlQuery query = db::exec(QStringLiteral("select tipopedido from pedido where numped=?") +
                                   (lock ? QStringLiteral(" for update") : QString()),
                               {numped});
    if (!query.next())
        throw db::rowGone(db::col::pedido::table, numped);
    return query.value(0).toString();
}

// The order's merchandise summed per product: two lines of one product are checked and moved as one.
QList<QSqlRecord> mercadorias(qlonglong numped) {
    return db::rows(db::exec(
        QStringLiteral("select cadprod.codprod, cadprod.descricao, cadprod.qtestoque, sum(pedidoitens.qt) qt "
                       "from pedidoitens join cadprod on cadprod.codprod=pedidoitens.codprod "
                       "where pedidoitens.numped=? and cadprod.revenda='S' group by cadprod.codprod, "
                       "cadprod.descricao, cadprod.qtestoque order by cadprod.codprod"),
        {numped}));
}

// Brazilian format without group separators and with the shortest exact decimals: 1234.5 gives
// "1234,5", 3.0 gives "3".
QString quantidade(double value) {
    QLocale locale(QLocale::Portuguese, QLocale::Brazil);
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'f', QLocale::FloatingPointShortest);
}

// One question per product whose stock would fall below zero; false at the first No.
bool estoqueConfirmado(qlonglong numped) {
    for (const QSqlRecord& produto : mercadorias(numped)) {
        const double estoque = produto.value(2).toDouble();
        const double qt = produto.value(3).toDouble();
        // Only a product whose stock would go negative is asked about. With stock 2 and a sale of
        // 5, the box shows "Estoque Atual: 2" and "Qtde. Venda: 5".
        if (estoque - qt >= 0)
            continue;
        const QString text = QStringLiteral("Não há estoque suficiente para o produto:\n") +
                             produto.value(1).toString() + QStringLiteral("\nEstoque Atual: ") +
                             quantidade(estoque) + QStringLiteral("\nQtde. Venda: ") + quantidade(qt) +
                             QStringLiteral("\n\nDeseja prosseguir?");
        if (!ui::interaction().question(kAtencao, text))
            return false;
    }
    return true;
}

// Uses the same per-product sums as the stock check. sign -1 takes the merchandise out of stock
// and +1 puts it back; only products with revenda='S' are touched.
void moveEstoque(qlonglong numped, int sign) {
    for (const QSqlRecord& produto : mercadorias(numped))
        db::exec(QStringLiteral("update cadprod set qtestoque=qtestoque+? where codprod=? and revenda='S'"),
                 {sign * produto.value(3).toDouble(), produto.value(0)});
}

// Retry means the type changed since the questions or a deadlock was caught; converter() starts
// another round.
enum class Outcome { Converted, Unchanged, Retry };

Outcome attempt(Conversion conversion, const Rule& rule, qlonglong numped, const QString& asked) {
    db::Transaction transaction;
    const QString tipo = tipoAtual(numped, true);
    // Another workstation changed the type after the questions: they are asked again for what it is now.
    if (tipo != asked)
        return Outcome::Retry;
    // A budget that becomes anything else gets today's date and time as its order date and starts
    // taking stock.
    const bool eraOrcamento = tipo == codes::tipopedido::Orcamento;
    const bool novaData = eraOrcamento && conversion != Conversion::ParaOrcamento;
    // Estatistica is 'N' for a budget and 'S' for every other type; the order lines get the same
    // value below.
    const QString estatistica =
        conversion == Conversion::ParaOrcamento ? QStringLiteral("N") : QStringLiteral("S");
    // Conditional on the type seen under the lock and on dtfatura being null, so an invoiced order
    // is never changed. Stock moves only when exactly one row is updated.
    const QSqlQuery update = db::exec(
        QStringLiteral("update pedido set tipopedido=?, Estatistica=?") +
            (novaData ? QStringLiteral(", dtpedido=current_date, HrPedido=current_time") : QString()) +
            QStringLiteral(" where numped=? and tipopedido=? and dtfatura is null"),
        {rule.tipo, estatistica, numped, tipo});
    // Returning before commit() leaves stock, lines and log untouched.
    if (update.numRowsAffected() != 1)
        return Outcome::Unchanged;
    // Converting from a budget takes the merchandise; converting to a budget returns it. Switching
    // between internal and bonus moves nothing, because both have already taken stock. For
    // example, 2 units of a product leave stock when an O becomes an I.
    if (eraOrcamento)
        moveEstoque(numped, -1);
    else if (conversion == Conversion::ParaOrcamento)
        moveEstoque(numped, +1);
    db::exec(QStringLiteral("update pedidoitens set Estatistica=? where numped=?"), {estatistica, numped});
    // The log line sits in the same transaction, so it is kept only if the conversion commits.
    logOrder(numped, rule.log);
    transaction.commit();
    return Outcome::Converted;
}

} // namespace

bool converter(Conversion conversion, qlonglong numped) {
    const Rule& rule = ruleOf(conversion);
    const db::Action action(rule.action);
    if (!ui::interaction().question(kAtencao, rule.question))
        return false;
    // A cluster refuses one of two transactions that wrote the same row (deadlock): it runs again.
    for (int attempts = 0; attempts < 3; ++attempts) {
        const QString tipo = tipoAtual(numped, false);
        // Also rejects an empty or multi-character type, which contains() on the rule's letters
        // would accept.
        if (!rule.from.contains(tipo) || tipo.size() != 1)
            return false;
        // The stock questions run outside any transaction, so no row lock is held while the user
        // answers.
        if (tipo == codes::tipopedido::Orcamento && conversion != Conversion::ParaOrcamento &&
            !estoqueConfirmado(numped))
            return false;
        // Starting at Retry means a caught deadlock leads to another round; any other db::Error
        // propagates to the caller.
        Outcome outcome = Outcome::Retry;
        try {
            outcome = attempt(conversion, rule, numped, tipo);
        } catch (const db::Error& error) {
            if (error.number() != QLatin1String("1213"))
                throw;
        }
        if (outcome == Outcome::Unchanged)
            return false;
        if (outcome == Outcome::Converted) {
            ui::interaction().message(kAtencao, QStringLiteral("Registro alterado com sucesso"),
                                      ui::Icon::Information);
            return true;
        }
    }
    // After three rounds without a decision, the order is left as it was and no message is shown.
    return false;
}

} // namespace management
