/*
 * Tests the order status moves and their context menu against a fresh database for each test. Each
 * test inserts orders and defect rows through the helpers below, scripts the user's answer to any
 * question, and runs a move either directly or through a menu entry. It then reads back order
 * columns, the system log and defect rows. init builds the database, the scripted interaction, a
 * fixed clock and a counter session before every test, and cleanup drops them in reverse order.
 * Commits from a second connection stand in for other workstations, landing either before a move
 * or inside the question it asks.
 */
#include "CounterSession.h"
#include "FixedClock.h"
#include "OtherWorkstation.h"
#include "ScriptedInteraction.h"
#include "TestDatabase.h"
#include "db/Database.h"
#include "management/StatusMenu.h"
#include "management/StatusMoves.h"
#include "orders/WorkshopQueue.h"

#include <QAction>
#include <QApplication>
#include <QListView>
#include <QMenu>
#include <QTest>
#include <functional>
#include <memory>

using namespace testing;
using management::ListedOrder;
using management::Move;
using management::StatusMoves;
// Lets Move live in a QVariant, which QTest needs before it can add and fetch columns of type Move
// and QList<Move>.
Q_DECLARE_METATYPE(Move)

namespace {

// The history every order starts with. An expected history is either this unchanged or this
// followed by CRLF and exactly one new line.
const QString kOldHistory = QStringLiteral("Aberta por ANA");
// Start of every history line a move appends. The user name comes from the counter session and the
// time stamp matches the first instant given to the FixedClock in init.
const QString kLinePrefix = QStringLiteral("Alterado por JULIANA dia 05/03/2026 às 14:30:15");

// Expected messages use the form caption|icon|text, as compared with describe(). When a move shows
// two messages, the expectations join them with a newline.
const QString kBudget = QStringLiteral("Atenção|warning|OS em orçamento");
const QString kRetirada = QStringLiteral(
    "Pergunta|question|Tem certeza de quer fechar deixar esta \"OS\" como aguardando retirada?");
const QString kAprovacao = QStringLiteral(
    "Pergunta|question|Tem certeza de quer colocar esta \"OS\" como \"Aguaradando aprocação do Cleinte?\"");
const QString kAprovar = QStringLiteral("Pergunta|question|Tem certeza de quer reabrir esta \"OS\"?");
const QString kPeca = QStringLiteral(
    "Pergunta|question|Tem certeza de quer colocar esta \"OS\" como se estivesse aguardando a peça?");
const QString kEntregue = QStringLiteral("Atenção|question|Deseja colocar como ENTREGUE?");
const QString kReabrir = QStringLiteral("Atenção|question|Deseja Reabrir a \"OS\"?");
const QString kAberta =
    QStringLiteral("Atenção|stop|Esta \"OS\" já está aberta, não posso atender à esta solicitação");
const QString kJaEntregue = QStringLiteral("Atenção|information|Esta \"OS\" já está como ENTREGUE.");

// The expression is pasted into the query text, so a test can pass a single column or a concat_ws
// over several and compare them as one string.
QVariant orderValue(qlonglong numped, const QString& expression) {
    return db::scalar(QStringLiteral("select %1 from pedido where numped=?").arg(expression), {numped});
}

// Defaults give a service order (TipoOS 'S') at place 5 with kOldHistory and a fixed plate.
// Passing a null QVariant for historico stores a null history.
void addOrder(qlonglong numped, const QString& tipopedido, const QString& status,
              const QVariant& sequencia = 5, const QString& tipoos = QStringLiteral("S"),
              const QVariant& historico = kOldHistory) {
    db::exec(
        QStringLiteral("insert into pedido (numped, tipopedido, TipoOS, status, Sequencia, AlteracoesOS, "
                       "placa) values (?, ?, ?, ?, ?, ?, 'ABC1D23')"),
        {numped, tipopedido, tipoos, status, sequencia, historico});
}

// Tests insert 'D' rows and expect approval to turn them into 'L', while a 'C' row is left as it
// is.
void addDefect(qlonglong numped, const QString& status) {
    db::exec(QStringLiteral("insert into problemaitens (numped, descricao, status) values (?, 'RUÍDO', ?)"),
             {numped, status});
}

// Each row is flattened to log|numped|codusur|usuario|dateIsToday|hourIsSet. The last two fields
// are booleans, so the comparison does not depend on the real clock. Ordering by id keeps the
// order of insertion.
QStringList logRows() {
    QStringList rows;
    QSqlQuery query = db::exec(QStringLiteral(
        "select concat_ws('|', log, numped, codusur, usuario, data = current_date, hora is not null) "
        "from log_sistema order by id"));
    while (query.next())
        rows << query.value(0).toString();
    return rows;
}

// Another workstation's change, committed while this one's question is on the screen.
class AnsweringAfter : public ScriptedInteraction {
public:
    // One-shot hook run when the move asks its first question.
    std::function<void()> meanwhile;
    // std::exchange clears the hook before calling it, so it runs once even if the move asks
    // again. Running it before the scripted answer lets the other workstation's commit land after
    // the move has read the order but before it acts on the answer.
    bool question(const QString& caption, const QString& text) override {
        if (meanwhile)
            std::exchange(meanwhile, nullptr)();
        return ScriptedInteraction::question(caption, text);
    }
};

} // namespace

// Fixture for every test. Each member is rebuilt per test function and per data row by init.
class StatusMovesTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<AnsweringAfter> m_ui;
    std::unique_ptr<FixedClock> m_clock;

    // Commits a statement on another connection, as another workstation does.
    void elsewhere(const QString& sql, qlonglong numped) {
        // Runs the statement with numped bound on its own connection, separate from this test's
        // connection.
        OtherWorkstation other(m_db->params());
        other.start([sql, numped](const QSqlDatabase& database) { db::exec(sql, {numped}, database); });
        // finish() returns an error text. The expectation that it is empty fails the test if the
        // other connection hit any error.
        QCOMPARE(other.finish(), QString());
    }

private Q_SLOTS:
    void init() {
        // A fresh database per test, so rows from one data row never leak into the next.
        m_db = std::make_unique<TestDatabase>();
        m_ui = std::make_unique<AnsweringAfter>();
        // The first instant is the one seen in kLinePrefix and in the who-and-when expectations.
        m_clock = std::make_unique<FixedClock>(QDateTime(QDate(2026, 3, 5), QTime(14, 30, 15)),
                                               QDateTime(QDate(2026, 3, 5), QTime(9, 0)));
        // The log and who-and-when expectations carry user code 7 and name JULIANA, which the
        // moves take from this session.
        startCounterSession();
    }
    void cleanup() {
        // Drops the clock and interaction before the database, the reverse of the order init
        // created them in.
        m_clock.reset();
        m_ui.reset();
        m_db.reset();
    }

    // Each row gives a move, the order's kind (tipopedido) and status, the messages shown, the
    // status afterwards, the log text and the history ending. An empty log means the move is
    // refused and writes nothing.
    void eachMoveFromAllowedAndRefusedStatuses_data() {
        QTest::addColumn<Move>("move");
        QTest::addColumn<QString>("tipopedido");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("newStatus");
        QTest::addColumn<QString>("log");     // empty: no row
        QTest::addColumn<QString>("history"); // the line's ending; empty: none

        const QString fechada =
            QStringLiteral("Atenção|stop|Esta \"OS\" já está fechada não posso executar a tarefa solicitada");
        const QString fechadaOuPeca =
            QStringLiteral("Atenção|information|Esta \"OS\" já está fechada ou aguardando peça, portado não "
                           "posso executar o serviço solicitado.");
        const QString naoPeca =
            QStringLiteral("Atenção|stop|Esta \"OS\" já está como aguardando peça ou já está "
                           "fechada, não posso atender à esta solicitação");
        const QString retirada = QStringLiteral("COLOCADA COMO AGUARDANDO RETIRADA");
        const QString fimRetirada = QStringLiteral(" para \"OS Fechada ou Aguardando Retirada\".");
        const QString aprovacao = QStringLiteral("COLOCADA COMO AGUARDANDO APROVAÇÃO DO CLIENTE");
        const QString fimAprovacao = QStringLiteral(" para \"OS Aguardando Aprovação\".");
        const QString aprovada = QStringLiteral("COLOCADA COMO APROVADA");
        const QString fimAprovada = QStringLiteral(" para \"OS Aprovada para o Conserto\".");

        // Pick-up is allowed from A and E. It is refused for kind O with kBudget and from F with
        // the closed-order message, with the status left unchanged.
        QTest::newRow("pick-up from approved") << Move::AguardandoRetirada << "I"
                                               << "A" << kRetirada << "R" << retirada << fimRetirada;
        QTest::newRow("pick-up from delivered") << Move::AguardandoRetirada << "I"
                                                << "E" << kRetirada << "R" << retirada << fimRetirada;
        QTest::newRow("pick-up of a budget") << Move::AguardandoRetirada << "O"
                                             << "O" << kBudget << "O"
                                             << ""
                                             << "";
        QTest::newRow("pick-up from F") << Move::AguardandoRetirada << "I"
                                        << "F" << fechada << "F"
                                        << ""
                                        << "";
        // Budget refusal depends on the kind, not the status. In "approval wait from itself" the
        // kind is E and the status is O, so the move is allowed and rewrites O, logging and
        // appending a history line.
        QTest::newRow("approval wait from I") << Move::AguardandoAprovacao << "I"
                                              << "I" << kAprovacao << "O" << aprovacao << fimAprovacao;
        QTest::newRow("approval wait from itself") << Move::AguardandoAprovacao << "E"
                                                   << "O" << kAprovacao << "O" << aprovacao << fimAprovacao;
        QTest::newRow("approval wait from F") << Move::AguardandoAprovacao << "I"
                                              << "F" << fechadaOuPeca << "F"
                                              << ""
                                              << "";
        QTest::newRow("approval wait from P") << Move::AguardandoAprovacao << "I"
                                              << "P" << fechadaOuPeca << "P"
                                              << ""
                                              << "";
        QTest::newRow("approval wait of a budget") << Move::AguardandoAprovacao << "O"
                                                   << "O" << kBudget << "O"
                                                   << ""
                                                   << "";
        QTest::newRow("approve from I") << Move::Aprovar << "I"
                                        << "I" << kAprovar << "A" << aprovada << fimAprovada;
        QTest::newRow("approve from pick-up") << Move::Aprovar << "B"
                                              << "R" << kAprovar << "A" << aprovada << fimAprovada;
        QTest::newRow("approve from A") << Move::Aprovar << "I"
                                        << "A" << kAberta << "A"
                                        << ""
                                        << "";
        QTest::newRow("approve from P") << Move::Aprovar << "I"
                                        << "P" << kAberta << "P"
                                        << ""
                                        << "";
        QTest::newRow("approve a budget") << Move::Aprovar << "O"
                                          << "O"
                                          << "Atenção|warning|OS em Orçamento"
                                          << "O"
                                          << ""
                                          << "";
        // Waiting for parts is allowed from A and refused from R. Its history line ends with its
        // own status text.
        QTest::newRow("parts from approved") << Move::AguardandoPeca << "I"
                                             << "A" << kPeca << "P"
                                             << "COLOCADA COM AGUARDANDO PEÇA"
                                             << " para \"OS Aguardando Peça\".";
        QTest::newRow("parts from pick-up") << Move::AguardandoPeca << "I"
                                            << "R" << naoPeca << "R"
                                            << ""
                                            << "";
        QTest::newRow("parts of a budget") << Move::AguardandoPeca << "O"
                                           << "A" << kBudget << "A"
                                           << ""
                                           << "";
        // Delivery is allowed even for kind O. It logs, but appends no history line, so the
        // history column stays empty. A second delivery shows kJaEntregue and changes nothing.
        QTest::newRow("deliver from pick-up") << Move::Entregue << "I"
                                              << "R" << kEntregue << "E"
                                              << "COLOCADA COMO ENTREGUE"
                                              << "";
        QTest::newRow("deliver a budget") << Move::Entregue << "O"
                                          << "O" << kEntregue << "E"
                                          << "COLOCADA COMO ENTREGUE"
                                          << "";
        QTest::newRow("deliver twice") << Move::Entregue << "I"
                                       << "E" << kJaEntregue << "E"
                                       << ""
                                       << "";
        // Reopening sets A from both E and A. It logs without a history line.
        QTest::newRow("reopen delivered") << Move::Reabrir << "I"
                                          << "E" << kReabrir << "A"
                                          << "REABERTURA DA O.S."
                                          << "";
        QTest::newRow("reopen approved") << Move::Reabrir << "O"
                                         << "A" << kReabrir << "A"
                                         << "REABERTURA DA O.S."
                                         << "";
    }
    void eachMoveFromAllowedAndRefusedStatuses() {
        QFETCH(Move, move);
        QFETCH(QString, tipopedido);
        QFETCH(QString, status);
        QFETCH(QString, shown);
        QFETCH(QString, newStatus);
        QFETCH(QString, log);
        QFETCH(QString, history);
        // Every row starts at place 5 with one 'D' defect, so the last two checks can tell whether
        // approval ran.
        addOrder(1, tipopedido, status);
        addDefect(1, QStringLiteral("D"));
        m_ui->answer(true);
        // run returns true exactly when the move went through, which these rows mark with a
        // non-empty log.
        QCOMPARE(StatusMoves::run(move, 1), !log.isEmpty());
        QCOMPARE(m_ui->describe(), shown);
        QCOMPARE(orderValue(1, QStringLiteral("status")).toString(), newStatus);
        // A successful move writes one log row: order 1, user 7, JULIANA, dated today with an
        // hour. A refused move writes none.
        QCOMPARE(logRows(),
                 log.isEmpty() ? QStringList() : QStringList{log + QStringLiteral("|1|7|JULIANA|1|1")});
        // The new line is joined to the old history with CRLF. For example, approving gives
        // kOldHistory, CRLF, kLinePrefix, then " para \"OS Aprovada para o Conserto\".".
        QCOMPARE(orderValue(1, QStringLiteral("AlteracoesOS")).toString(),
                 history.isEmpty() ? kOldHistory
                                   : kOldHistory + QStringLiteral("\r\n") + kLinePrefix + history);
        // Only an approval queues the order and releases its problems.
        const bool queued = move == Move::Aprovar && !log.isEmpty();
        // No other order exists here, so approval moves the place from 5 to 0. Order 1's own place
        // does not count towards the next one.
        QCOMPARE(orderValue(1, QStringLiteral("Sequencia")).toInt(), queued ? 0 : 5);
        QCOMPARE(db::scalar(QStringLiteral("select status from problemaitens where numped=1")).toString(),
                 queued ? QStringLiteral("L") : QStringLiteral("D"));
    }

    // Moves that ask a question before writing, each run on an order in R.
    void answeringNoChangesNothing_data() {
        QTest::addColumn<Move>("move");
        QTest::newRow("approve") << Move::Aprovar;
        QTest::newRow("deliver") << Move::Entregue;
        QTest::newRow("reopen") << Move::Reabrir;
    }
    void answeringNoChangesNothing() {
        QFETCH(Move, move);
        addOrder(1, QStringLiteral("I"), QStringLiteral("R"));
        // The scripted answer is no.
        m_ui->answer(false);
        QVERIFY(!StatusMoves::run(move, 1));
        // Status, place and history are compared in one string, for example "R|5|Aberta por ANA",
        // so any partial write shows up.
        QCOMPARE(orderValue(1, QStringLiteral("concat_ws('|', status, Sequencia, AlteracoesOS)")).toString(),
                 QStringLiteral("R|5|") + kOldHistory);
        QCOMPARE(logRows(), QStringList());
    }

    // Each move records who and when in its own columns. Approve and reopen share codfuncreabreos
    // and funcreabreos. The date expressions turn into 1 when true, so the delivery row does not
    // depend on the real date.
    void whoAndWhenOfEachMove_data() {
        QTest::addColumn<Move>("move");
        QTest::addColumn<QString>("columns");
        QTest::addColumn<QString>("expected");
        QTest::newRow("pick-up")
            << Move::AguardandoRetirada
            << "concat_ws('|', dtconclusaoos, usuarioaguardaretirada, codusuarioaguadaretirarada)"
            << "2026-03-05|JULIANA - 05/03/2026 - 14:30:15|7";
        QTest::newRow("approve") << Move::Aprovar << "concat_ws('|', codfuncreabreos, funcreabreos)"
                                 << "7|Código: 7 Nome Usuário: JULIANA 05/03/2026 14:30:15";
        QTest::newRow("reopen") << Move::Reabrir << "concat_ws('|', codfuncreabreos, funcreabreos)"
                                << "7|Código: 7 Nome Usuário: JULIANA 05/03/2026 14:30:15";
        QTest::newRow("deliver")
            << Move::Entregue
            << "concat_ws('|', DtEntrega = current_date, HrEntrega is not null, entregausur, "
               "entregacodusur)"
            << "1|1|JULIANA|7";
    }
    void whoAndWhenOfEachMove() {
        QFETCH(Move, move);
        QFETCH(QString, columns);
        QFETCH(QString, expected);
        addOrder(1, QStringLiteral("I"), QStringLiteral("I"));
        m_ui->answer(true);
        QVERIFY(StatusMoves::run(move, 1));
        QCOMPARE(orderValue(1, columns).toString(), expected);
    }

    // A history never written starts with the line itself.
    void historyLineOfAnEmptyHistory_data() {
        // A null and an empty history both end up as just the new line, with no leading CRLF.
        QTest::addColumn<QVariant>("historico");
        QTest::newRow("null") << QVariant();
        QTest::newRow("empty") << QVariant(QString(""));
    }
    void historyLineOfAnEmptyHistory() {
        QFETCH(QVariant, historico);
        addOrder(1, QStringLiteral("I"), QStringLiteral("A"), 5, QStringLiteral("S"), historico);
        m_ui->answer(true);
        // Calls the move's function directly rather than through run.
        QVERIFY(StatusMoves::aguardandoPeca(1));
        QCOMPARE(orderValue(1, QStringLiteral("AlteracoesOS")).toString(),
                 kLinePrefix + QStringLiteral(" para \"OS Aguardando Peça\"."));
    }

    // The largest place of the other service orders, whatever their status; budgets of another
    // kind of order do not count.
    void approvalQueuesTheOrder_data() {
        // The rule traced: the new place is the largest place among the other service orders plus
        // one, or 0 when they have none. For example, places 3 and 7 give 8; 0 and 0 give 1; two
        // nulls give 0.
        QTest::addColumn<QVariantList>("others"); // places of other service orders
        QTest::addColumn<int>("expected");
        QTest::newRow("no other order") << QVariantList() << 0;
        QTest::newRow("others without a place") << QVariantList{QVariant(), QVariant()} << 0;
        QTest::newRow("others at 0") << QVariantList{0, 0} << 1;
        QTest::newRow("others queued") << QVariantList{3, 7} << 8;
    }
    void approvalQueuesTheOrder() {
        QFETCH(QVariantList, others);
        QFETCH(int, expected);
        addOrder(1, QStringLiteral("I"), QStringLiteral("I"), 0);
        for (int i = 0; i < others.size(); ++i)
            addOrder(10 + i, QStringLiteral("I"), QStringLiteral("E"), others.at(i));
        // Order 50 sits at place 90 with TipoOS 'N'. The expected 8 rather than 91 shows it is
        // left out.
        addOrder(50, QStringLiteral("I"), QStringLiteral("A"), 90, QStringLiteral("N"));
        addDefect(1, QStringLiteral("D"));
        // One 'D' and one 'C' defect. After approval only 'D' becomes 'L', so the sorted list
        // reads "C,L".
        addDefect(1, QStringLiteral("C"));
        m_ui->answer(true);
        QVERIFY(StatusMoves::aprovar(1));
        QCOMPARE(orderValue(1, QStringLiteral("Sequencia")).toInt(), expected);
        QCOMPARE(db::scalar(QStringLiteral("select group_concat(status order by status) from problemaitens")),
                 QVariant(QStringLiteral("C,L")));
    }

    // Another workstation approving at the same moment holds its place until it commits: this
    // approval waits and takes the next one.
    void twoWorkstationsApprovingAtOnceGetTwoPlaces() {
        addOrder(1, QStringLiteral("I"), QStringLiteral("I"), 0);
        addOrder(2, QStringLiteral("I"), QStringLiteral("I"), 0);
        // Order 3 is the highest place, 7, so the two approvals must share places 8 and 9.
        addOrder(3, QStringLiteral("I"), QStringLiteral("E"), 7);
        OtherWorkstation other(m_db->params());
        // The other connection approves order 2 and queues it through orders::enfileira, with 700
        // passed to start.
        other.start(
            [](const QSqlDatabase& database) {
                db::exec(QStringLiteral("update pedido set status='A' where numped=2"), {}, database);
                orders::enfileira(2, database);
            },
            700);
        // Returns after the other connection has run its statements. finish() at the end closes
        // it.
        other.waitUntilDone();
        m_ui->answer(true);
        // This approval must wait for the other's place. Order 2 takes 7+1=8 and order 1 then sees
        // 8 and takes 9. If both read the maximum at once, both would get 8.
        QVERIFY(StatusMoves::aprovar(1));
        QCOMPARE(other.finish(), QString());
        QCOMPARE(orderValue(2, QStringLiteral("Sequencia")).toInt(), 8);
        QCOMPARE(orderValue(1, QStringLiteral("Sequencia")).toInt(), 9);
    }

    // The list still shows the old status: the move reads the order again and refuses with the
    // message of what it found, before asking or, when the change lands while it asks, after.
    void refusedWhenAnotherWorkstationMovedIt_data() {
        QTest::addColumn<Move>("move");
        QTest::addColumn<QString>("listed");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<bool>("whileAsking");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("columns");
        QTest::addColumn<QString>("expected");
        // The other workstation's approval also sets its own place, 6, so the check can see that
        // this move wrote nothing over it.
        const QString aprovada = QStringLiteral("update pedido set status='A', Sequencia=6 where numped=?");
        const QString entregue = QStringLiteral(
            "update pedido set status='E', entregausur='MARCOS', entregacodusur=3 where numped=?");
        QTest::newRow("approved before the menu")
            << Move::Aprovar << "I" << aprovada << false << kAberta << "concat_ws('|', status, Sequencia)"
            << "A|6";
        // With the change made while asking, the question is shown first and then the refusal that
        // matches the status found, for example kAprovar, a newline, then kAberta.
        QTest::newRow("approved while asking")
            << Move::Aprovar << "I" << aprovada << true << kAprovar + u'\n' + kAberta
            << "concat_ws('|', status, Sequencia)"
            << "A|6";
        QTest::newRow("delivered before the menu")
            << Move::Entregue << "R" << entregue << false << kJaEntregue
            << "concat_ws('|', status, entregausur, entregacodusur)"
            << "E|MARCOS|3";
        QTest::newRow("delivered while asking")
            << Move::Entregue << "R" << entregue << true << kEntregue + u'\n' + kJaEntregue
            << "concat_ws('|', status, entregausur, entregacodusur)"
            << "E|MARCOS|3";
        // Changing the kind to budget while asking turns a parts move into kBudget, with the
        // status left at A.
        QTest::newRow("made a budget while asking")
            << Move::AguardandoPeca << "A"
            << "update pedido set tipopedido='O' where numped=?" << true << kPeca + u'\n' + kBudget
            << "concat_ws('|', status, tipopedido)"
            << "A|O";
    }
    void refusedWhenAnotherWorkstationMovedIt() {
        QFETCH(Move, move);
        QFETCH(QString, listed);
        QFETCH(QString, statement);
        QFETCH(bool, whileAsking);
        QFETCH(QString, shown);
        QFETCH(QString, columns);
        QFETCH(QString, expected);
        addOrder(1, QStringLiteral("I"), listed);
        addDefect(1, QStringLiteral("D"));
        // The row as listed holds numped, status, kind, the invoiced flag, and the plate. The flag
        // is set only for delivery, because the menu enables Entregue only on invoiced rows.
        const ListedOrder row{1, listed, QStringLiteral("I"), move == Move::Entregue,
                              QStringLiteral("ABC1D23")};
        // Confirms the stale row still offers the move, so the refusal comes from reading the
        // order again rather than from the menu.
        QVERIFY(management::menuEnabled(move, row));
        if (whileAsking)
            m_ui->meanwhile = [&] { elsewhere(statement, 1); };
        else
            elsewhere(statement, 1);
        m_ui->answer(true);
        // Every refused row leaves no log, no history line and no released defects. The other
        // workstation's values remain, as the columns check shows.
        QVERIFY(!StatusMoves::run(move, 1));
        QCOMPARE(m_ui->describe(), shown);
        QCOMPARE(orderValue(1, columns).toString(), expected);
        QCOMPARE(logRows(), QStringList());
        QCOMPARE(orderValue(1, QStringLiteral("AlteracoesOS")).toString(), kOldHistory);
        QCOMPARE(db::scalar(QStringLiteral("select status from problemaitens")).toString(),
                 QStringLiteral("D"));
    }

    void aGoneOrderIsAnError() {
        // Order 99 does not exist. aprovar throws db::Error and shows no message before it.
        QVERIFY_THROWS_EXCEPTION(db::Error, StatusMoves::aprovar(99));
        QCOMPARE(m_ui->describe(), QString());
    }

    void informingTheCustomer() {
        addOrder(1, QStringLiteral("I"), QStringLiteral("R"));
        // No answer is scripted, and none is needed, because the call asks no question.
        QVERIFY(StatusMoves::informarFinalizacao(1));
        QCOMPARE(m_ui->describe(), QStringLiteral("Atenção|information|Cliente vai ser chamado em breve"));
        // Only chamarcliente is set. The status, history and log stay as they were.
        QCOMPARE(orderValue(1, QStringLiteral("chamarcliente")).toInt(), 1);
        QCOMPARE(logRows(), QStringList());
        QCOMPARE(orderValue(1, QStringLiteral("concat_ws('|', status, AlteracoesOS)")).toString(),
                 QStringLiteral("R|") + kOldHistory);
    }

    void menuEntriesEnabledByTheRow_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("faturado");
        QTest::addColumn<bool>("withHistory");
        QTest::addColumn<QList<Move>>("enabled");
        // Not invoiced: every entry except Entregue.
        const QList<Move> open{Move::AguardandoRetirada,
                               Move::AguardandoAprovacao,
                               Move::Aprovar,
                               Move::AguardandoPeca,
                               Move::Reabrir,
                               Move::HistoricoVeiculo,
                               Move::InformarFinalizacao};
        // Invoiced and not yet delivered: Entregue replaces the status moves.
        const QList<Move> invoiced{Move::Entregue, Move::Reabrir, Move::HistoricoVeiculo,
                                   Move::InformarFinalizacao};
        // Invoiced and delivered: pick-up takes Entregue's place.
        const QList<Move> deliveredInvoiced{Move::AguardandoRetirada, Move::Reabrir, Move::HistoricoVeiculo,
                                            Move::InformarFinalizacao};
        // Without a history callback, the vehicle history entry is disabled and everything else
        // follows the row.
        QList<Move> withoutHistory = open;
        withoutHistory.removeAll(Move::HistoricoVeiculo);
        QTest::newRow("not invoiced") << "A" << false << true << open;
        QTest::newRow("not invoiced, delivered") << "E" << false << true << open;
        QTest::newRow("invoiced") << "R" << true << true << invoiced;
        QTest::newRow("invoiced, delivered") << "E" << true << true << deliveredInvoiced;
        QTest::newRow("no history window") << "I" << false << false << withoutHistory;
    }
    void menuEntriesEnabledByTheRow() {
        QFETCH(QString, status);
        QFETCH(bool, faturado);
        QFETCH(bool, withHistory);
        QFETCH(QList<Move>, enabled);
        QListView list;
        management::StatusMenu::VehicleHistory history;
        if (withHistory)
            history = [](const QString&) {};
        // The empty second argument means no refresh callback. The history callback is left empty
        // unless withHistory is set.
        management::StatusMenu menu(&list, {}, history);
        const QList<Move> all{Move::AguardandoRetirada,
                              Move::AguardandoAprovacao,
                              Move::Aprovar,
                              Move::AguardandoPeca,
                              Move::Entregue,
                              Move::Reabrir,
                              Move::HistoricoVeiculo,
                              Move::InformarFinalizacao};
        menu.setRow(ListedOrder{1, status, QStringLiteral("I"), faturado, QStringLiteral("ABC1D23")});
        // The message names the failing entry by its text.
        for (const Move move : all)
            QVERIFY2(menu.action(move)->isEnabled() == enabled.contains(move),
                     qPrintable(menu.action(move)->text()));
        // With no current row, every entry is disabled.
        menu.setRow(std::nullopt);
        for (const Move move : all)
            QVERIFY(!menu.action(move)->isEnabled());
    }

    // An entry runs its move on the current row; the list searches again, finding the order again
    // after a delivery or a reopening.
    void anEntryRunsItsMove_data() {
        QTest::addColumn<Move>("move");
        QTest::addColumn<QString>("placa");
        // The refresh callback receives a number, or stays at -1 when no new search happens.
        QTest::addColumn<qlonglong>("refreshed"); // -1: no new search
        QTest::addColumn<QString>("historyOf");   // empty: no history window
        // Approval refreshes with 0, while delivery and reopening pass the order's number (1) so
        // the list finds the order again. Calling the customer does not refresh.
        QTest::newRow("approve") << Move::Aprovar << "ABC1D23" << 0LL << "";
        QTest::newRow("deliver") << Move::Entregue << "ABC1D23" << 1LL << "";
        QTest::newRow("reopen") << Move::Reabrir << "ABC1D23" << 1LL << "";
        QTest::newRow("call the customer") << Move::InformarFinalizacao << "ABC1D23" << -1LL << "";
        // A plate with digits opens the history window. A plate with no digits opens nothing, so
        // opened stays empty.
        QTest::newRow("history of a dashed plate")
            << Move::HistoricoVeiculo << "ABC-1234" << -1LL << "ABC-1234";
        QTest::newRow("history of a plate without digits")
            << Move::HistoricoVeiculo << "ABCDEFG" << -1LL << "";
    }
    void anEntryRunsItsMove() {
        QFETCH(Move, move);
        QFETCH(QString, placa);
        QFETCH(qlonglong, refreshed);
        QFETCH(QString, historyOf);
        // The order is in R, from which approve, deliver and reopen are all allowed.
        addOrder(1, QStringLiteral("I"), QStringLiteral("R"));
        QListView list;
        qlonglong relocated = -1;
        QString opened;
        management::StatusMenu menu(
            &list, [&](qlonglong numped) { relocated = numped; }, [&](const QString& p) { opened = p; });
        // Invoiced only for delivery, the one entry that needs it enabled.
        menu.setRow(ListedOrder{1, QStringLiteral("R"), QStringLiteral("I"), move == Move::Entregue, placa});
        m_ui->answer(true);
        // Triggers the entry as a user would, with a yes answer scripted for any question.
        menu.action(move)->trigger();
        QCOMPARE(relocated, refreshed);
        QCOMPARE(opened, historyOf);
    }

    // The shortcuts act while the list has the focus, and only there.
    void shortcutsActInTheListOnly_data() {
        QTest::addColumn<bool>("inTheList");
        QTest::addColumn<QString>("status");
        QTest::newRow("in the list") << true << "A";
        QTest::newRow("elsewhere") << false << "I";
    }
    void shortcutsActInTheListOnly() {
        QFETCH(bool, inTheList);
        QFETCH(QString, status);
        addOrder(1, QStringLiteral("I"), QStringLiteral("I"));
        QWidget window;
        auto* list = new QListView(&window);
        auto* other = new QListView(&window);
        // Only the refresh callback is passed. The shortcut is tied to this list.
        management::StatusMenu menu(list, [](qlonglong) {});
        menu.setRow(ListedOrder{1, QStringLiteral("I"), QStringLiteral("I"), false, {}});
        window.show();
        // Key events reach focus only once the window is active.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        (inTheList ? list : other)->setFocus();
        m_ui->answer(true);
        // Sends F4 to whichever widget holds the focus, so the other list receives it in the
        // "elsewhere" row.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
        QCOMPARE(orderValue(1, QStringLiteral("status")).toString(), status);
    }

    // The refusal of a stale row is shown; the list is not searched again.
    void aRefusedEntryDoesNotRefresh() {
        // The database holds A while the row still lists I, so the menu offers approval.
        addOrder(1, QStringLiteral("I"), QStringLiteral("A"));
        QListView list;
        bool refreshed = false;
        management::StatusMenu menu(&list, [&](qlonglong) { refreshed = true; });
        menu.setRow(ListedOrder{1, QStringLiteral("I"), QStringLiteral("I"), false, {}});
        // No answer is scripted because the move refuses before asking. The refresh callback must
        // not fire.
        menu.action(Move::Aprovar)->trigger();
        QCOMPARE(m_ui->describe(), kAberta);
        QVERIFY(!refreshed);
    }
};

// Runs every private slot, with init and cleanup around each one, under an application object,
// which the menu and widget tests need.
QTEST_MAIN(StatusMovesTest)
#include "tst_statusmoves.moc"
