/*
 * Plays one counter workstation in a load run. run() draws weighted random actions, and perform()
 * executes each with a Counter interaction installed that answers Yes and records warnings.
 * perform() writes one journal line per action: "ok", "recusa" (refused) or "falha" (failed), plus
 * "reinicio" (restart) for each deadlock retry. Actions drive the program's own logic classes as
 * the user interface would, and several then re-read the database through patiently() and log a
 * "violacao" (violation) line when it disagrees with what the action did. m_orders holds the
 * orders this station created, which ownOrder() draws from and prunes. m_key names the order or
 * row the current action is working on, for the journal.
 */
#include "load/Workstation.h"

#include "agenda/AgendaRapidaLogic.h"
#include "checklists/ChecklistStore.h"
#include "db/Database.h"
#include "db/RowBuffer.h"
#include "items/DefeitoLogic.h"
#include "items/OrderDiscountLogic.h"
#include "management/OrderConversions.h"
#include "management/OrderDeletion.h"
#include "management/StatusMoves.h"
#include "monitor/Attendance.h"
#include "monitor/PartsEntry.h"
#include "orders/OsEditorLogic.h"
#include "ui/Interaction.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <QThread>
#include <cmath>
#include <optional>

namespace load {

namespace {

// The counter says Yes to every question and reads every message; a warning or a stop box means
// the program refused the action.
class Counter : public ui::Unattended {
public:
    // Information messages are ignored. When several warnings appear, the last one is kept as the
    // refusal.
    void message(const QString&, const QString& text, ui::Icon icon) override {
        if (icon == ui::Icon::Warning || icon == ui::Icon::Stop)
            refusal = text;
    }
    // Answering Yes lets every confirmation through, so the action goes as far as the program
    // allows.
    bool question(const QString&, const QString&) override { return true; }
    QString refusal;
};

// The action ended without doing anything, for a reason the program gave (or an order gone).
struct Refused {
    QString text;
};

// Formats a price as typed at the counter: 12.5 becomes "12,50".
QString money(const QVariant& value) {
    return QString::number(value.toDouble(), 'f', 2).replace(u'.', u',');
}

int count(const QString& sql, const QVariantList& values) {
    return db::scalar(sql, values).toInt();
}

// A check after an action may meet the server restarting: it waits for it, as the counter would.
template <typename F> auto patiently(F read) {
    // A failed read is retried up to 300 times, 100 ms apart, which is about 30 s in all, before
    // the db::Error is rethrown to perform().
    for (int attempt = 0;; ++attempt) {
        try {
            return read();
        } catch (const db::Error&) {
            if (attempt == 300)
                throw;
            QThread::msleep(100);
        }
    }
}

bool orderGone(qlonglong numped) {
    return count(QStringLiteral("select count(*) from pedido where numped=?"), {numped}) == 0;
}

} // namespace

Workstation::Workstation(int id, quint32 seed, Shared shared, QTextStream& journal)
    : m_id(id), m_random(seed), m_shared(std::move(shared)), m_journal(journal) {}

// Both ends are included: between(1, 3) can give 1, 2 or 3.
int Workstation::between(int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(m_random);
}

qlonglong Workstation::product() {
    return m_shared.produtos.at(between(0, int(m_shared.produtos.size()) - 1));
}

qlonglong Workstation::anyOrder() {
    // This is the highest order number since the run began, or 0 when there is none.
    const qlonglong last =
        db::scalar(QStringLiteral("select ifnull(max(numped), 0) from pedido where numped >= ?"),
                   {m_shared.primeiroPedido})
            .toLongLong();
    if (last < m_shared.primeiroPedido)
        throw Refused{QStringLiteral("nenhum pedido ainda")};
    // A random number in the range is drawn and the first existing order at or above it is taken,
    // so deleted numbers fall through. Example: range 100..120, draw 105, order 105 deleted, so
    // 106 is used.
    const QVariant numped =
        db::scalar(QStringLiteral("select numped from pedido where numped >= ? order by numped limit 1"),
                   {between(int(m_shared.primeiroPedido), int(last))});
    // No row is found when the last order was deleted between the two queries.
    if (!numped.isValid())
        throw Refused{QStringLiteral("nenhum pedido")};
    m_key = numped.toString();
    return numped.toLongLong();
}

qlonglong Workstation::ownOrder() {
    // Orders that are gone, converted to 'C' or invoiced are dropped as they are met. The loop
    // ends with a usable order or with an empty list.
    while (!m_orders.isEmpty()) {
        const int index = between(0, int(m_orders.size()) - 1);
        const qlonglong numped = m_orders.at(index);
        QSqlQuery query = db::exec(
            QStringLiteral("select 1 from pedido where numped=? and tipopedido <> 'C' and dtfatura is null"),
            {numped});
        if (query.next()) {
            m_key = QString::number(numped);
            return numped;
        }
        m_orders.removeAt(index); // deleted at another workstation
    }
    throw Refused{QStringLiteral("sem pedido próprio")};
}

void Workstation::violation(const QString& text) {
    // Flushed at once so a violation stays in the journal even if the run stops.
    m_journal << "violacao " << text << '\n';
    m_journal.flush();
}

QList<Workstation::Action> Workstation::actions() {
    // Weights are relative and add up to 86. inserir-linha, at 18, is drawn about one time in
    // five.
    return {
        {"nova-os", 6, [this] { return novaOs(); }},
        {"placa", 6, [this] { return achaPlaca(); }},
        {"inserir-linha", 18, [this] { return inserirLinha(); }},
        {"reescrever-linha", 6, [this] { return reescreverLinha(); }},
        {"excluir-linha", 5, [this] { return excluirLinha(); }},
        {"desconto-especial", 3, [this] { return descontoEspecial(); }},
        {"salvar", 8, [this] { return salvar(ownOrder()); }},
        {"cancelar", 2, [this] { return cancelar(); }},
        {"status", 8, [this] { return moverStatus(); }},
        {"converter", 4, [this] { return converter(); }},
        {"excluir", 2, [this] { return excluirPedido(); }},
        {"pedir-peca", 5, [this] { return pedirPeca(); }},
        {"aprovar-peca", 6, [this] { return aprovarPeca(); }},
        {"checklist", 4, [this] { return preencherChecklist(); }},
        {"agendar", 3, [this] { return agendar(); }},
    };
}

void Workstation::run(int count, int seconds) {
    QList<Action> all = actions();
    // A non-empty somente list keeps only the actions it names.
    if (!m_shared.somente.isEmpty())
        all.removeIf([this](const Action& a) { return !m_shared.somente.contains(QLatin1String(a.name)); });
    int total = 0;
    for (const Action& action : all)
        total += action.weight;
    QElapsedTimer clock;
    clock.start();
    // The run ends at whichever limit comes first, the action count or the time.
    for (int i = 0; i < count && clock.elapsed() < seconds * 1000LL; ++i) {
        // The draw is subtracted weight by weight until it goes negative. Example: 12 takes
        // nova-os to 6 and placa to 0, then inserir-linha to -6, so inserir-linha runs; 0-5 would
        // pick nova-os and 6-11 placa.
        int pick = between(0, total - 1);
        for (const Action& action : all) {
            if ((pick -= action.weight) < 0) {
                perform(action);
                break;
            }
        }
    }
    // The end of the day: every order still open is saved, so its totals are its lines.
    for (const qlonglong numped : QList<qlonglong>(m_orders))
        perform({"fechamento", 0, [this, numped] { return salvar(numped); }});
}

void Workstation::perform(const Action& action) {
    // The loop only repeats for a deadlock retry; every other path returns after one journal line.
    for (int attempt = 1;; ++attempt) {
        Counter counter;
        // A fresh Counter for each attempt keeps one attempt's refusal from reaching the next.
        ui::setInteraction(&counter);
        // "-" stands in the journal until the action names its order.
        m_key = QStringLiteral("-");
        const auto refused = [&](const QString& text) {
            return QStringLiteral("recusa %1 %2 %3").arg(action.name, m_key, text);
        };
        QString outcome;
        try {
            // An action that returns normally is still logged as refused if a warning or stop box
            // was shown along the way.
            const QString key = action.run();
            outcome = counter.refusal.isEmpty() ? QStringLiteral("ok %1 %2").arg(action.name, key)
                                                : refused(counter.refusal);
        } catch (const Refused& refusal) {
            outcome = refused(refusal.text);
        } catch (const ui::Abort&) {
            outcome = refused(counter.refusal);
        } catch (const db::Error& error) {
            // The interaction is reset here because continue skips the reset further down.
            ui::setInteraction(nullptr);
            // A cluster refused the commit of one of two transactions on the same rows: the
            // action runs again from its start, as the counter would press the button again.
            if (error.number() == QLatin1String("1213") && attempt < 10) {
                m_journal << "reinicio " << action.name << '\n';
                continue;
            }
            outcome = QStringLiteral("falha %1 %2 %3").arg(action.name, m_key, error.message().simplified());
            // The server may be restarting: give it a moment before the next action.
            if (error.message() == db::kServerUnreachable)
                QThread::msleep(200);
        }
        ui::setInteraction(nullptr);
        // simplified() keeps each journal entry on one line even when a message spans several.
        m_journal << outcome.simplified() << '\n';
        m_journal.flush();
        return;
    }
}

QString Workstation::novaOs() {
    orders::OsEditorLogic editor;
    // create() and novo() give the order its number before it is posted. The number goes into
    // m_orders at once.
    editor.create();
    editor.novo();
    orders::ServiceOrder& order = editor.order();
    const qlonglong numped = order.number();
    m_orders << numped;
    m_key = QString::number(numped);
    order.setCustomerCodeText(
        QString::number(m_shared.clientes.at(between(0, int(m_shared.clientes.size()) - 1))));
    order.setValue(QStringLiteral("placa"), m_shared.placas.at(between(0, int(m_shared.placas.size()) - 1)));
    order.post();
    // Each new order gets a first defect, with specialty 1 and box 1.
    items::DefeitoLogic defeito(editor);
    defeito.novo();
    defeito.tblProblema.setValue(QStringLiteral("codespecialidade"), 1);
    defeito.tblProblema.setValue(QStringLiteral("CodBox"), 1);
    defeito.salvar();
    // Exactly one stored defect is expected, unless another station deleted the order meanwhile.
    const bool ok = patiently([&] {
        return count(QStringLiteral("select count(*) from problemaitens where numped=?"), {numped}) == 1 ||
               orderGone(numped);
    });
    if (!ok)
        violation(QStringLiteral("nova-os %1: o pedido não tem o defeito gravado").arg(numped));
    return QString::number(numped);
}

QString Workstation::achaPlaca() {
    orders::OsEditorLogic editor;
    editor.create();
    editor.novo();
    const qlonglong numped = editor.order().number();
    m_orders << numped;
    m_key = QString::number(numped);
    editor.order().setValue(QStringLiteral("placa"),
                            m_shared.placas.at(between(0, int(m_shared.placas.size()) - 1)));
    // If the plate brings no customer the order is not posted. It stays in m_orders, and
    // ownOrder() drops it later if no row exists.
    editor.AchaPlaca();
    if (editor.order().customerCode() == 0)
        throw Refused{QStringLiteral("placa sem cliente")};
    editor.order().post();
    return QString::number(numped);
}

namespace {
// The order opened in the editor with its first defect, as the counter opens it from the list.
struct OpenOrder {
    orders::OsEditorLogic editor;
    std::optional<items::DefeitoLogic> defeito;

    // Throws Refused when the order has been deleted elsewhere or has no customer, before any
    // defect is touched.
    explicit OpenOrder(qlonglong numped) {
        editor.create();
        editor.open(numped);
        if (!editor.order().isLoaded())
            throw Refused{QStringLiteral("pedido %1 excluído em outra estação").arg(numped)};
        // As the editor opens the defect window: never for an order without its customer.
        if (!editor.podeAbrirDefeito())
            throw Refused{QStringLiteral("pedido %1 sem cliente").arg(numped)};
        const QVariant codproblema =
            db::scalar(QStringLiteral("select min(codproblema) from problemaitens where numped=?"), {numped});
        defeito.emplace(editor);
        // An order with no defect gets one now. Otherwise the lowest-numbered defect is opened.
        if (codproblema.isNull()) {
            defeito->novo();
            defeito->tblProblema.setValue(QStringLiteral("codespecialidade"), 1);
            defeito->salvar();
        } else {
            defeito->abrir(codproblema);
        }
    }
    // A line typed at the counter: whole quantities; a fraction marks a line of a parts request.
    QList<QSqlRecord> typedLines() {
        // Example: a line of qt 2 is kept, and one of 1.0003 (from a parts request) is skipped.
        QList<QSqlRecord> lines;
        for (const QSqlRecord& line : defeito->itens())
            if (line.value(QStringLiteral("qt")).toDouble() ==
                std::floor(line.value(QStringLiteral("qt")).toDouble()))
                lines << line;
        return lines;
    }
};

// The order's typed lines: a line of a parts request, approved meanwhile at another workstation,
// does not count.
int lineCount(qlonglong numped) {
    return count(QStringLiteral("select count(*) from pedidoitens where numped=? and qt = floor(qt)"),
                 {numped});
}
} // namespace

QString Workstation::inserirLinha() {
    const qlonglong numped = ownOrder();
    OpenOrder open(numped);
    const qlonglong codprod = product();
    // carregaProduto fills qryProduto, whose punit is then typed as the price. The null line code
    // asks for a new line.
    open.defeito->carregaProduto(QString::number(codprod));
    const QVariant punit = open.defeito->qryProduto.value(QStringLiteral("punit"));
    const int before = lineCount(numped);
    open.defeito->inserir(QString::number(between(1, 3)), money(punit), QVariant());
    // If the order was deleted while inserting, nothing is checked and the returned key is empty.
    if (!open.editor.order().isLoaded())
        return {};
    const int after = patiently([&] { return lineCount(numped); });
    // One more line is expected. A different count is a violation only if the order still exists.
    if (after != before + 1 && !patiently([&] { return orderGone(numped); }))
        violation(QStringLiteral("inserir-linha %1: %2 linhas antes, %3 depois")
                      .arg(numped)
                      .arg(before)
                      .arg(after));
    return QString::number(numped);
}

QString Workstation::reescreverLinha() {
    const qlonglong numped = ownOrder();
    OpenOrder open(numped);
    const QList<QSqlRecord> lines = open.typedLines();
    if (lines.isEmpty())
        throw Refused{QStringLiteral("pedido sem linhas")};
    const QSqlRecord line = lines.at(between(0, int(lines.size()) - 1));
    // Selecting the line and setting the editing flag makes inserir rewrite that line, by its
    // coditem, with a quantity from 1 to 4 at its table price.
    open.editor.selecionaItem(line.value(QStringLiteral("codprod")));
    open.defeito->carregaProduto(line.value(QStringLiteral("codprod")).toString());
    open.editor.setEstouEditando(true);
    open.defeito->inserir(QString::number(between(1, 4)), money(line.value(QStringLiteral("ptabela"))),
                          line.value(QStringLiteral("coditem")));
    return QString::number(numped);
}

QString Workstation::excluirLinha() {
    const qlonglong numped = ownOrder();
    OpenOrder open(numped);
    const QList<QSqlRecord> lines = open.typedLines();
    if (lines.isEmpty())
        throw Refused{QStringLiteral("pedido sem linhas")};
    // One line fewer is expected after the delete, unless the order is gone.
    const int before = lineCount(numped);
    open.editor.excluirItem(lines.at(between(0, int(lines.size()) - 1)));
    const int after = patiently([&] { return lineCount(numped); });
    if (after != before - 1 && !patiently([&] { return orderGone(numped); }))
        violation(QStringLiteral("excluir-linha %1: %2 linhas antes, %3 depois")
                      .arg(numped)
                      .arg(before)
                      .arg(after));
    return QString::number(numped);
}

QString Workstation::descontoEspecial() {
    const qlonglong numped = ownOrder();
    OpenOrder open(numped);
    orders::ServiceOrder& order = open.editor.order();
    // Starts from the order's current values, applies a 1-5 % discount and saves the order.
    items::DescEspecialLogic desconto(order, items::DescEspecialLogic::valoresDoPedido(order));
    desconto.altera(items::DescEspecialLogic::Campo::Percentual, QString::number(between(1, 5)));
    desconto.sair();
    open.editor.salvar();
    return QString::number(numped);
}

QString Workstation::salvar(qlonglong numped) {
    // m_key is set here because fechamento passes the number directly, not through ownOrder().
    m_key = QString::number(numped);
    OpenOrder open(numped);
    open.editor.salvar();
    // The save counts only if the editor ends idle after a save.
    if (open.editor.state() != orders::OsEditorLogic::State::IdleAfterSave)
        throw Refused{QStringLiteral("não salvou")};
    return QString::number(numped);
}

QString Workstation::cancelar() {
    const qlonglong numped = ownOrder();
    orders::OsEditorLogic editor;
    editor.create();
    editor.open(numped);
    if (!editor.order().isLoaded())
        throw Refused{QStringLiteral("pedido excluído em outra estação")};
    editor.cancelar();
    // An order still loaded after cancelar means the cancel did not go through.
    if (editor.order().isLoaded())
        throw Refused{QStringLiteral("não cancelou")};
    // A cancelled new order must leave no row behind.
    if (!patiently([&] { return orderGone(numped); }))
        violation(QStringLiteral("cancelar %1: o pedido ficou").arg(numped));
    m_orders.removeAll(numped);
    return QString::number(numped);
}

QString Workstation::moverStatus() {
    using management::Move;
    static const Move moves[] = {Move::AguardandoAprovacao, Move::Aprovar,  Move::AguardandoPeca,
                                 Move::AguardandoRetirada,  Move::Entregue, Move::Reabrir};
    // Status moves take any order from the run, not only this station's own.
    const qlonglong numped = anyOrder();
    const Move move = moves[between(0, int(std::size(moves)) - 1)];
    if (!management::StatusMoves::run(move, numped))
        throw Refused{QStringLiteral("não moveu")};
    return QString::number(numped);
}

QString Workstation::converter() {
    using management::Conversion;
    static const Conversion conversions[] = {Conversion::ParaOrcamento, Conversion::ParaOS,
                                             Conversion::ParaBonificacao};
    const qlonglong numped = anyOrder();
    // The draw from 0 to 2 matches the three conversions.
    if (!management::converter(conversions[between(0, 2)], numped))
        throw Refused{QStringLiteral("não converteu")};
    return QString::number(numped);
}

QString Workstation::excluirPedido() {
    const qlonglong numped = anyOrder();
    if (!management::OrderDeletion::run(numped).excluido)
        throw Refused{QStringLiteral("não excluiu")};
    // A deletion reported done must leave no order row. The order is also dropped from m_orders.
    if (!patiently([&] { return orderGone(numped); }))
        violation(QStringLiteral("excluir %1: o pedido ficou").arg(numped));
    m_orders.removeAll(numped);
    return QString::number(numped);
}

// The mechanic asks for a part on the tablet: a request row, as the yard's program writes it. Its
// quantity carries a fraction of its own (requests on one order come from one workstation), so that
// the line it becomes can be told apart.
QString Workstation::pedirPeca() {
    const qlonglong numped = ownOrder();
    const QVariant codproblema =
        db::scalar(QStringLiteral("select min(codproblema) from problemaitens where numped=?"), {numped});
    if (codproblema.isNull())
        throw Refused{QStringLiteral("pedido sem defeito")};
    // The fraction runs 0.0001 to 0.9999 and then wraps: m_requests 0 gives 1.0001 and 9998 gives
    // 1.9999. The quantity is never whole, so typedLines() and lineCount() leave these lines out.
    const double qt = 1 + (m_requests++ % 9999 + 1) / 10000.0;
    const qlonglong codprod = product();
    // The price is copied from the product's punit. The row is written as by user 9 'MECANICO'
    // with status 'P' (pending).
    const QSqlQuery insert = db::exec(
        QStringLiteral("insert into solicitacaoitens (numped, codproblema, codbox, codprod, qt, ptabela, "
                       "dtsolicitacao, hrsolicitacao, codusur, usuario, status) select ?, ?, 1, codprod, ?, "
                       "punit, current_date, current_time, 9, 'MECANICO', 'P' from cadprod where codprod=?"),
        {numped, codproblema, qt, codprod});
    return insert.lastInsertId().toString();
}

QString Workstation::aprovarPeca() {
    // A random pending request on an order from this run, in MySQL's rand() order.
    QSqlQuery pending = db::exec(
        QStringLiteral("select codsolicitacao, numped from solicitacaoitens where status='P' and numped >= ? "
                       "order by rand() limit 1"),
        {m_shared.primeiroPedido});
    if (!pending.next())
        throw Refused{QStringLiteral("nenhuma solicitação pendente")};
    const qlonglong codsolicitacao = pending.value(0).toLongLong();
    const qlonglong numped = pending.value(1).toLongLong();
    m_key = QString::number(codsolicitacao);
    std::optional<monitor::Solicitacao> request;
    // The request is looked up as the monitor lists it. It can be missing if another station
    // approved it or its order was deleted.
    for (const QSqlRecord& row : monitor::attendance::lista(numped))
        if (row.value(QStringLiteral("codsolicitacao")).toLongLong() == codsolicitacao)
            request = monitor::Solicitacao::fromRecord(row);
    if (!request)
        throw Refused{QStringLiteral("solicitação sumiu")};
    monitor::PartsEntry entry(*request);
    const monitor::Valores valores = monitor::Valores::inicial(*request);
    // The quantity is passed with four decimals, so the request's fraction reaches the approved
    // line.
    if (!entry.aprovar(valores.qt.toString(4), valores.preco.toString(2), valores.subtotal.toString(2),
                       QString()))
        throw Refused{QStringLiteral("não aprovou")};
    return QString::number(codsolicitacao);
}

QString Workstation::preencherChecklist() {
    const qlonglong numped = ownOrder();
    // Returns the code of the order's checklist, which is then loaded and edited as one row.
    const qlonglong codCheck = checklists::openChecklist(numped);
    db::RowBuffer row(QStringLiteral("checklist"), QStringLiteral("CodCheck"));
    if (!row.load(codCheck))
        throw Refused{QStringLiteral("checklist excluído")};
    row.setValue(QStringLiteral("NivelTanque"), between(0, 8));
    // The station's id in the notes shows which station wrote the checklist last.
    row.setValue(QStringLiteral("Obs"), QStringLiteral("ESTAÇÃO %1").arg(m_id));
    row.post();
    return QString::number(codCheck);
}

QString Workstation::agendar() {
    const qlonglong codcli = m_shared.clientes.at(between(0, int(m_shared.clientes.size()) - 1));
    agenda::AgendaRapidaLogic agenda(codcli, m_shared.placas.at(between(0, int(m_shared.placas.size()) - 1)));
    agenda.create();
    agenda::AgendaRapidaLogic::Fields fields = agenda.fields();
    // A whole hour from 7:00 to 17:00, for a random customer and plate.
    fields.hora = QTime(between(7, 17), 0);
    fields.servico = QStringLiteral("REVISÃO");
    agenda.salvar(fields);
    if (agenda.codigo().isNull())
        throw Refused{QStringLiteral("não agendou")};
    return agenda.codigo().toString();
}

} // namespace load
