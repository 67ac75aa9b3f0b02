/*
 * Carries out an order's status changes. Each move has a Rule holding its confirmation question, a
 * check that refuses it for the order's type or status, the columns it writes, a trace line and an
 * optional history ending. StatusMoves::run first checks the order without a lock and asks the
 * user, then loops over attempt. attempt re-reads and locks the order in a transaction, checks it
 * again, and writes only if the type and status are still the ones read; log, queue and history
 * are then written before the commit. Deadlocks are retried up to three tries, and orders found
 * changed are retried without limit.
 */
#include "management/StatusMoves.h"

#include "core/Session.h"
#include "db/Clock.h"
#include "db/Columns.h"
#include "db/Database.h"
#include "db/RowBuffer.h"
#include "db/Transaction.h"
#include "management/OrderLog.h"
#include "orders/WorkshopQueue.h"
#include "ui/Interaction.h"
#include "ui/TextHelpers.h"

#include <QDateTime>
#include <QSqlQuery>
#include <optional>

namespace management {

namespace {

const QString kAtencao = QStringLiteral("Atenção");
const QString kPergunta = QStringLiteral("Pergunta");

// A refusal carries the message text and the icon it is shown with.
struct Refusal {
    QString text;
    ui::Icon icon;
};

// The order's type and status as stored.
struct Found {
    // Both fields are kept as QVariant so that a null value stays distinct from an empty one, both
    // for equality and for the null-safe update condition.
    QVariant tipopedido;
    QVariant status;

    QString tipo() const { return tipopedido.toString(); }
    QString situacao() const { return status.toString(); }
    // A null status and an empty status differ here, even though situacao() returns "" for both.
    bool operator==(const Found& other) const {
        return tipopedido.isNull() == other.tipopedido.isNull() && status.isNull() == other.status.isNull() &&
               tipo() == other.tipo() && situacao() == other.situacao();
    }
};

using Check = std::optional<Refusal> (*)(const Found&);

// What the user is told when the order is a budget; the approval writes it with a capital O.
std::optional<Refusal> orcamento(const Found& found,
                                 const QString& text = QStringLiteral("OS em orçamento")) {
    // Only type "O" is refused; a null type reads as "" and passes.
    if (found.tipo() == QLatin1String("O"))
        return Refusal{text, ui::Icon::Warning};
    return std::nullopt;
}

struct Rule {
    QString action; // the name the error log gives the move
    QString questionCaption;
    QString question;
    Check check;
    QString sets; // the columns written, before the conditions on the order
    enum class Who { Nobody, AguardaRetirada, Reabre, Entrega } who;
    QString log;
    QString history; // the ending of the history line; empty: none
    bool queue;
};

// Each rule is built once, on first use. Any move without its own case gets reabrir, which has the
// same columns as aprovar but neither the queue nor a history line. InformarFinalizacao and
// HistoricoVeiculo never reach here because StatusMoves::run returns for them first.
const Rule& ruleOf(Move move) {
    static const Rule aguardandoRetirada{
        QStringLiteral("Aguardando retirada"),
        kPergunta,
        QStringLiteral("Tem certeza de quer fechar deixar esta \"OS\" como aguardando retirada?"),
        [](const Found& f) -> std::optional<Refusal> {
            if (auto refusal = orcamento(f))
                return refusal;
            // The budget check comes first, so a closed budget is refused as a budget.
            if (f.situacao() == QLatin1String("F"))
                return Refusal{
                    QStringLiteral("Esta \"OS\" já está fechada não posso executar a tarefa solicitada"),
                    ui::Icon::Stop};
            return std::nullopt;
        },
        QStringLiteral("status='R', dtconclusaoos=?, usuarioaguardaretirada=left(?, 100), "
                       "codusuarioaguadaretirarada=?"),
        Rule::Who::AguardaRetirada,
        QStringLiteral("COLOCADA COMO AGUARDANDO RETIRADA"),
        QStringLiteral(" para \"OS Fechada ou Aguardando Retirada\"."),
        false};
    static const Rule aguardandoAprovacao{
        QStringLiteral("Aguardando aprovação"),
        kPergunta,
        QStringLiteral("Tem certeza de quer colocar esta \"OS\" como \"Aguaradando aprocação do Cleinte?\""),
        [](const Found& f) -> std::optional<Refusal> {
            if (auto refusal = orcamento(f))
                return refusal;
            // Refused from "F" or "P"; other statuses, null included, may move.
            if (f.situacao() == QLatin1String("F") || f.situacao() == QLatin1String("P"))
                return Refusal{
                    QStringLiteral("Esta \"OS\" já está fechada ou aguardando peça, portado não posso "
                                   "executar o serviço solicitado."),
                    ui::Icon::Information};
            return std::nullopt;
        },
        QStringLiteral("status='O'"),
        Rule::Who::Nobody,
        QStringLiteral("COLOCADA COMO AGUARDANDO APROVAÇÃO DO CLIENTE"),
        QStringLiteral(" para \"OS Aguardando Aprovação\"."),
        false};
    static const Rule aprovar{
        QStringLiteral("Aprovar OS"),
        kPergunta,
        QStringLiteral("Tem certeza de quer reabrir esta \"OS\"?"),
        [](const Found& f) -> std::optional<Refusal> {
            // Same check, but the message says Orçamento with a capital O.
            if (auto refusal = orcamento(f, QStringLiteral("OS em Orçamento")))
                return refusal;
            // Approval is refused only when the order is already open ("A") or waiting for a part
            // ("P").
            if (f.situacao() == QLatin1String("A") || f.situacao() == QLatin1String("P"))
                return Refusal{
                    QStringLiteral("Esta \"OS\" já está aberta, não posso atender à esta solicitação"),
                    ui::Icon::Stop};
            return std::nullopt;
        },
        QStringLiteral("status='A', codfuncreabreos=?, funcreabreos=left(?, 100)"),
        Rule::Who::Reabre,
        QStringLiteral("COLOCADA COMO APROVADA"),
        QStringLiteral(" para \"OS Aprovada para o Conserto\"."),
        true};
    static const Rule aguardandoPeca{
        QStringLiteral("Aguardando peça"),
        kPergunta,
        QStringLiteral("Tem certeza de quer colocar esta \"OS\" como se estivesse aguardando a peça?"),
        [](const Found& f) -> std::optional<Refusal> {
            if (auto refusal = orcamento(f))
                return refusal;
            // A part can be awaited only from "A"; a null or unknown status is refused too.
            if (f.situacao() != QLatin1String("A"))
                return Refusal{
                    QStringLiteral("Esta \"OS\" já está como aguardando peça ou já está fechada, não "
                                   "posso atender à esta solicitação"),
                    ui::Icon::Stop};
            return std::nullopt;
        },
        QStringLiteral("status='P'"),
        Rule::Who::Nobody,
        QStringLiteral("COLOCADA COM AGUARDANDO PEÇA"),
        QStringLiteral(" para \"OS Aguardando Peça\"."),
        false};
    // Delivered twice would overwrite the first delivery's date and clerk.
    static const Rule entregue{
        QStringLiteral("Entregar OS"),
        kAtencao,
        QStringLiteral("Deseja colocar como ENTREGUE?"),
        [](const Found& f) -> std::optional<Refusal> {
            // Only an order already delivered is refused; whether it is billed is checked only by
            // menuEnabled.
            if (f.situacao() == QLatin1String("E"))
                return Refusal{QStringLiteral("Esta \"OS\" já está como ENTREGUE."), ui::Icon::Information};
            return std::nullopt;
        },
        QStringLiteral("status='E', DtEntrega=current_date, HrEntrega=current_time, entregausur=left(?, 20), "
                       "entregacodusur=?"),
        Rule::Who::Entrega,
        QStringLiteral("COLOCADA COMO ENTREGUE"),
        QString(),
        false};
    // Reopening is allowed from any status and does not queue the order again.
    static const Rule reabrir{QStringLiteral("Reabrir OS"),
                              kAtencao,
                              QStringLiteral("Deseja Reabrir a \"OS\"?"),
                              [](const Found&) -> std::optional<Refusal> { return std::nullopt; },
                              aprovar.sets,
                              Rule::Who::Reabre,
                              QStringLiteral("REABERTURA DA O.S."),
                              QString(),
                              false};
    switch (move) {
    case Move::AguardandoRetirada:
        return aguardandoRetirada;
    case Move::AguardandoAprovacao:
        return aguardandoAprovacao;
    case Move::Aprovar:
        return aprovar;
    case Move::AguardandoPeca:
        return aguardandoPeca;
    case Move::Entregue:
        return entregue;
    // Reached for Reabrir and for any other move not listed above.
    default:
        return reabrir;
    }
}

QString data(const QDateTime& now) {
    return now.date().toString(QStringLiteral("dd/MM/yyyy"));
}

QString hora(const QDateTime& now) {
    return now.time().toString(QStringLiteral("HH:mm:ss"));
}

// The values of the columns a move writes besides its status, in the order of its statement.
QVariantList whoAndWhen(Rule::Who who, const QDateTime& now) {
    // A reference to the session's login, used in every text built below.
    const QString& usuario = core::session().USUARIO;
    switch (who) {
    case Rule::Who::AguardaRetirada:
        // The values follow the placeholders of sets: the date, then "user - dd/MM/yyyy -
        // HH:mm:ss" (cut to 100 characters by the SQL), then the user code.
        return {now.date(), usuario + QStringLiteral(" - ") + data(now) + QStringLiteral(" - ") + hora(now),
                codigoUsuario()};
    case Rule::Who::Reabre:
        // The code comes first for codfuncreabreos, then the text "Código: <code> Nome Usuário:
        // <user> <date> <time>".
        return {codigoUsuario(), QStringLiteral("Código: ") + core::session().CODUSUARIO +
                                     QStringLiteral(" Nome Usuário: ") + usuario + u' ' + data(now) + u' ' +
                                     hora(now)};
    case Rule::Who::Entrega:
        // Only the name and code are bound; the delivery date and time come from the server's
        // current_date and current_time in the statement.
        return {usuario, codigoUsuario()};
    case Rule::Who::Nobody:
        break;
    }
    // Nobody's moves write only a literal status, so they need no values.
    return {};
}

Found readOrder(qlonglong numped, bool lock) {
    // With lock, "for update" holds the row until the caller's transaction ends.
    QSqlQuery query = db::exec(QStringLiteral("select tipopedido, status from pedido where numped=?") +
                                   (lock ? QStringLiteral(" for update") : QString()),
                               {numped});
    // A missing order throws instead of returning an empty Found, so a check never sees a row that
    // does not exist.
    if (!query.next())
        throw db::rowGone(db::col::pedido::table, numped);
    return Found{query.value(0), query.value(1)};
}

void show(const Refusal& refusal) {
    // Every refusal uses the caption Atenção; only the icon varies.
    ui::interaction().message(kAtencao, refusal.text, refusal.icon);
}

// One statement, so a line another workstation appends meanwhile is kept; CRLF as the Windows
// programs on the same row write it.
void appendHistory(qlonglong numped, const QString& ending, const QDateTime& now) {
    const QString line = QStringLiteral("Alterado por ") + core::session().USUARIO + QStringLiteral(" dia ") +
                         data(now) + QStringLiteral(" às ") + hora(now) + ending;
    // An empty or null history becomes the line itself; otherwise CRLF and the line are appended.
    // The bound values follow the placeholders: line, separator, line, numped.
    db::exec(QStringLiteral("update pedido set AlteracoesOS = if(ifnull(AlteracoesOS, '') = '', ?, "
                            "concat(AlteracoesOS, ?, ?)) where numped=?"),
             {line, QStringLiteral("\r\n"), line, numped});
}

enum class Outcome { Moved, Refused, Changed };

// One try of the writing half, in one transaction: the order read again and locked, checked,
// and written only over the type and status found.
Outcome attempt(const Rule& rule, qlonglong numped, std::optional<Refusal>& refusal) {
    // Refused and Changed return without calling commit; only a Moved outcome commits.
    db::Transaction transaction;
    const Found found = readOrder(numped, true);
    refusal = rule.check(found);
    if (refusal)
        return Outcome::Refused;
    // A single server timestamp feeds both the who-and-when columns and the history line, so the
    // two always agree.
    const QDateTime now = db::clock().serverNow();
    QVariantList values = whoAndWhen(rule.who, now);
    // The where values come after the who values. <=> matches null to null, so an order with a
    // null status can still be updated.
    values << numped << found.tipopedido << found.status;
    const QSqlQuery update = db::exec(QStringLiteral("update pedido set ") + rule.sets +
                                          QStringLiteral(" where numped=? and tipopedido<=>? and status<=>?"),
                                      values);
    // The server counts changed rows only: a row already holding the new values still matched.
    // One that no longer matched is refused for what it holds now, or tried again.
    if (update.numRowsAffected() == 0) {
        // Example: AguardandoAprovacao on an order already at "O" passes the check, but the update
        // changes nothing and returns 0 rows. The re-read matches what was found, so the move
        // still counts as done and is logged.
        const Found now = readOrder(numped, true);
        if (!(now == found)) {
            refusal = rule.check(now);
            // A changed order is checked against what it holds now: if refused, that refusal is
            // shown; otherwise the whole attempt runs again.
            return refusal ? Outcome::Refused : Outcome::Changed;
        }
    }
    // The log, the queue entry and the history share the transaction, so none of them is kept
    // unless the status is also written.
    logOrder(numped, rule.log);
    // Only aprovar sets queue, so only an approval puts the order in the workshop queue.
    if (rule.queue)
        orders::enfileira(numped);
    if (!rule.history.isEmpty())
        appendHistory(numped, rule.history, now);
    transaction.commit();
    return Outcome::Moved;
}

} // namespace

// Entregue is offered only for a billed order not yet delivered, and AguardandoRetirada is offered
// in every other case, so each row offers exactly one of the two. Approval, waiting for approval
// and waiting for a part are offered only before billing.
bool menuEnabled(Move move, const ListedOrder& row) {
    const bool entregue = row.status == QLatin1String("E");
    switch (move) {
    case Move::AguardandoAprovacao:
    case Move::Aprovar:
    case Move::AguardandoPeca:
        return !row.faturado;
    case Move::Entregue:
        return row.faturado && !entregue;
    case Move::AguardandoRetirada:
        return !(row.faturado && !entregue);
    case Move::Reabrir:
    case Move::InformarFinalizacao:
    case Move::HistoricoVeiculo:
        break;
    }
    return true;
}

// The plate counts as having a history only when ui::SoNumeros gives a number above zero.
bool hasVehicleHistory(const QString& placa) {
    return ui::SoNumeros(placa).toLongLong() > 0;
}

bool StatusMoves::run(Move move, qlonglong numped) {
    // Calling the customer skips the rule, the check, the question and the transaction.
    if (move == Move::InformarFinalizacao)
        return informarFinalizacao(numped);
    // The vehicle history is a window, opened by the list.
    if (move == Move::HistoricoVeiculo)
        return false;
    const Rule& rule = ruleOf(move);
    // The action name stays in force for the whole call, retries included.
    const db::Action action(rule.action);
    // The first check takes no lock and runs before the question, so a move that would be refused
    // asks nothing, and no row stays locked while the user answers.
    std::optional<Refusal> refusal = rule.check(readOrder(numped, false));
    if (refusal) {
        show(*refusal);
        return false;
    }
    // Cancelling the question writes nothing and returns false.
    if (!ui::interaction().question(rule.questionCaption, rule.question))
        return false;
    // A cluster refuses one of two transactions that wrote the same row (deadlock): that one runs
    // again from the start, reading the order anew, as does one that found the order changed.
    for (int deadlocks = 0;;) {
        try {
            const Outcome outcome = attempt(rule, numped, refusal);
            if (outcome == Outcome::Moved)
                return true;
            // Leaving the loop ends attempt's transaction before the refusal is shown below.
            if (outcome == Outcome::Refused)
                break;
        } catch (const db::Error& error) {
            if (error.number() != QLatin1String("1213") || ++deadlocks == 3)
                throw;
        }
    }
    // Shown after the transaction: the message must not keep the order locked.
    show(*refusal);
    return false;
}

bool StatusMoves::informarFinalizacao(qlonglong numped) {
    const db::Action action(QStringLiteral("Informar finalização"));
    // Only chamarcliente is set: nothing is logged and no history line is written. The update's
    // result goes to db::requireRow with the order's table, column and number.
    db::requireRow(db::exec(QStringLiteral("update pedido set chamarcliente=true where numped=?"), {numped}),
                   db::col::pedido::table, db::col::pedido::numped, numped);
    ui::interaction().message(kAtencao, QStringLiteral("Cliente vai ser chamado em breve"),
                              ui::Icon::Information);
    // Returns true once the update has passed, but StatusMenu does not refresh the list for this
    // move.
    return true;
}

} // namespace management
