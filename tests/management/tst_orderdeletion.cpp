/*
 * Tests converting orders between budget, order and bonus, and deleting them, against a fresh test
 * database. Each test seeds the catalog and a customer, inserts one order with its lines, and
 * queues the answers for the questions that will be asked. It then calls management::converter or
 * OrderDeletion::run and checks stock, order type, log rows and the exact messages shown. The
 * concurrency tests drive a second connection through OtherWorkstation, which Meanwhile starts
 * when a chosen question comes up, so that locks and competing writes land in the middle of an
 * action.
 */
#include "CounterSession.h"
#include "OtherWorkstation.h"
#include "ScriptedInteraction.h"
#include "TestDatabase.h"
#include "db/Database.h"
#include "management/OrderConversions.h"
#include "management/OrderDeletion.h"

#include <QTest>
#include <functional>
#include <memory>

using namespace testing;
using management::Conversion;
using management::OrderDeletion;
// Lets QTest data columns hold Conversion values, which addColumn<Conversion> and
// QFETCH(Conversion, ...) need.
Q_DECLARE_METATYPE(Conversion)

namespace {

// Expected dialog lines in the caption|kind|text form. The tests compare them with describe(),
// joining several with newlines in the order the dialogs appeared.
const QString kConfirma = QStringLiteral("Atenção|question|Tem certeza de que deseja excluir esse pedido?");
const QString kSucesso = QStringLiteral("Atenção|information|Registro alterado com sucesso");
const QString kParaOS = QStringLiteral("Atenção|question|Deseja transformar este registro para OS?");

// Products 1 and 2 are merchandise with 10 in stock, 3 is a service.
void addCatalog() {
    // Product 3 is not resale ('N') and starts at 0; the tests check that no conversion or
    // deletion ever moves its stock.
    db::exec(QStringLiteral("insert into cadprod (codprod, descricao, revenda, qtestoque) values "
                            "(1, 'FILTRO', 'S', 10), (2, 'PASTILHA', 'S', 10), (3, 'MÃO DE OBRA', 'N', 0)"));
    // The doubled quote is SQL escaping. The deletion log later shows this name with its accents
    // and apostrophe turned into plain letters and a space.
    db::exec(QStringLiteral("insert into cadcliente (codcli, cliente) values (40, 'JOSÉ D''ÁVILA')"));
}

// The net value 1234.5 reappears formatted as 1.234,50 in the deletion log, and the plate and
// model are copied into imprimir rows. Budgets are created with Estatistica N, everything else
// keeps the default S.
void addOrder(qlonglong numped, const QString& tipo, const QString& estatistica = QStringLiteral("S")) {
    db::exec(QStringLiteral(
                 "insert into pedido (numped, tipopedido, TipoOS, status, codcli, Estatistica, dtpedido, "
                 "hrpedido, vlliquido, placa, modelo) values (?, ?, 'S', 'A', 40, ?, '2026-03-02', "
                 "'10:00:00', 1234.5, 'ABC1D23', 'GOL')"),
             {numped, tipo, estatistica});
}

// The customer code 40 matches the one addOrder gives the order.
void addLine(qlonglong numped, int codprod, double qt, const QString& estatistica = QStringLiteral("S")) {
    db::exec(
        QStringLiteral(
            "insert into pedidoitens (numped, codprod, qt, Estatistica, codcli) values (?, ?, ?, ?, 40)"),
        {numped, codprod, qt, estatistica});
}

double stock(int codprod) {
    return db::scalar(QStringLiteral("select qtestoque from cadprod where codprod=?"), {codprod}).toDouble();
}

// Runs a query whose only placeholder is the order number and reads the first column as an int.
int count(const QString& sql, qlonglong numped) {
    return db::scalar(sql, {numped}).toInt();
}

// Runs another workstation's change when the question whose text starts so is asked.
class Meanwhile : public ScriptedInteraction {
public:
    // Prefix of the question text that triggers change.
    QString at;
    // One-shot action. It is empty until a test sets it, and empty again after it has run.
    std::function<void()> change;
    bool question(const QString& caption, const QString& text) override {
        // std::exchange empties change before calling it, so the action runs at most once even if
        // a matching question is asked again or asked from inside the action.
        if (change && text.startsWith(at))
            std::exchange(change, nullptr)();
        // Delegating afterwards means the queued scripted answer is still consumed and the
        // question still recorded.
        return ScriptedInteraction::question(caption, text);
    }
};

} // namespace

class OrderDeletionTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> m_db;
    // Held as Meanwhile rather than the base class so that tests can set at and change.
    std::unique_ptr<Meanwhile> m_ui;

private Q_SLOTS:
    // QTest calls init before every test function and every data row, so each case starts from an
    // empty database with only the catalog and customer.
    void init() {
        m_db = std::make_unique<TestDatabase>();
        m_ui = std::make_unique<Meanwhile>();
        // The counter session starts after the database exists; the tests later rely on its user
        // appearing in logs and cancellations.
        startCounterSession();
        addCatalog();
    }
    void cleanup() {
        // Teardown runs in the reverse order of creation: the interaction goes first, the database
        // last.
        m_ui.reset();
        m_db.reset();
    }

    void budgetToOrderAsksOncePerShortProduct_data() {
        QTest::addColumn<bool>("proceed");
        QTest::newRow("no") << false;
        QTest::newRow("yes") << true;
    }
    // The two lines of product 1 add up to 12 against a stock of 10, so a single shortage question
    // names 12, not two questions of 6. Product 2 (1 of 10) is within stock, and the service line
    // of 50 is never checked.
    void budgetToOrderAsksOncePerShortProduct() {
        QFETCH(bool, proceed);
        addOrder(100, "O", "N");
        // Two lines of one product that together pass its stock; the service never counts.
        addLine(100, 1, 6, "N");
        addLine(100, 1, 6, "N");
        addLine(100, 2, 1, "N");
        addLine(100, 3, 50, "N");
        // The first answer accepts the conversion question and the second answers the shortage
        // question.
        m_ui->answer(true);
        m_ui->answer(proceed);
        QCOMPARE(management::converter(Conversion::ParaOS, 100), proceed);
        QStringList expected{kParaOS,
                             QStringLiteral("Atenção|question|Não há estoque suficiente para o produto:\n"
                                            "FILTRO\nEstoque Atual: 10\nQtde. Venda: 12\n\nDeseja "
                                            "prosseguir?")};
        // The success message appears only when the conversion went through.
        if (proceed)
            expected << kSucesso;
        QCOMPARE(m_ui->describe(), expected.join(u'\n'));
        // Proceeding takes the stock even below zero: 10 - 12 = -2 for product 1 and 10 - 1 = 9
        // for product 2. Refusing leaves both at 10.
        QCOMPARE(stock(1), proceed ? -2.0 : 10.0);
        QCOMPARE(stock(2), proceed ? 9.0 : 10.0);
        // "IS1" means type I, Estatistica S and the order date reset to today. "ON0" means the
        // budget kept its type, its N and its original date.
        QCOMPARE(db::scalar(QStringLiteral(
                     "select concat(tipopedido, Estatistica, dtpedido=current_date) from pedido")),
                 QVariant(proceed ? QStringLiteral("IS1") : QStringLiteral("ON0")));
        // All four lines, the service line included, switch to S on conversion.
        QCOMPARE(
            count(QStringLiteral("select count(*) from pedidoitens where numped=? and Estatistica='S'"), 100),
            proceed ? 4 : 0);
        // A successful conversion writes exactly one log row for the order.
        QCOMPARE(count(QStringLiteral(
                           "select count(*) from log_sistema where numped=? and log='COLOCADA COMO O.S.'"),
                       100),
                 proceed ? 1 : 0);

        if (!proceed)
            return;
        // Converting it again changes nothing and claims nothing.
        m_ui->shown.clear();
        // Only the conversion question is asked again. The order is already of type I, so
        // converter returns false, shows no success message and takes no more stock.
        m_ui->answer(true);
        QVERIFY(!management::converter(Conversion::ParaOS, 100));
        QCOMPARE(m_ui->describe(), kParaOS);
        QCOMPARE(stock(2), 9.0);
    }

    // Each row gives the starting type, the conversion, the resulting type, product 1's stock
    // afterwards and whether converter reports a change. Orders and bonuses count as having taken
    // stock and budgets do not. So leaving for a budget gives the 4 back (14), moving from a
    // budget to a bonus takes it (6), and moving between order and bonus leaves it at 10.
    void conversionsMoveStockByWhatTheOrderTook_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<Conversion>("conversion");
        QTest::addColumn<QString>("to");
        QTest::addColumn<double>("stock"); // product 1 afterwards, 10 before; its line holds 4
        QTest::addColumn<bool>("changed");
        QTest::newRow("order to budget gives back")
            << "I" << Conversion::ParaOrcamento << "O" << 14.0 << true;
        QTest::newRow("bonus to budget gives back")
            << "B" << Conversion::ParaOrcamento << "O" << 14.0 << true;
        QTest::newRow("budget to budget moves nothing")
            << "O" << Conversion::ParaOrcamento << "O" << 10.0 << false;
        QTest::newRow("order to bonus keeps what it took")
            << "I" << Conversion::ParaBonificacao << "B" << 10.0 << true;
        QTest::newRow("budget to bonus takes") << "O" << Conversion::ParaBonificacao << "B" << 6.0 << true;
        QTest::newRow("bonus to bonus changes nothing")
            << "B" << Conversion::ParaBonificacao << "B" << 10.0 << false;
        QTest::newRow("bonus to order keeps what it took")
            << "B" << Conversion::ParaOS << "I" << 10.0 << true;
        QTest::newRow("order to order changes nothing") << "I" << Conversion::ParaOS << "I" << 10.0 << false;
    }
    void conversionsMoveStockByWhatTheOrderTook() {
        QFETCH(QString, from);
        QFETCH(Conversion, conversion);
        QFETCH(QString, to);
        QFETCH(double, stock);
        QFETCH(bool, changed);
        // A budget is inserted with Estatistica N, as converting from one expects; the other types
        // get S.
        addOrder(100, from, from == u"O" ? QStringLiteral("N") : QStringLiteral("S"));
        // Lines use the default S even on a budget, so only the order's type decides what stock
        // moves.
        addLine(100, 1, 4);
        addLine(100, 3, 1);
        // A single yes answers the conversion question; rows that change nothing leave it unused.
        m_ui->answer(true);
        QCOMPARE(management::converter(conversion, 100), changed);
        QCOMPARE(::stock(1), stock);
        // The service line never touches its stock, in any direction.
        QCOMPARE(::stock(3), 0.0);
        QCOMPARE(db::scalar(QStringLiteral("select tipopedido from pedido")).toString(), to);
        // The success message is the last line shown exactly when something changed.
        QCOMPARE(m_ui->describe().endsWith(kSucesso), changed);
        // One log row per real change and none otherwise.
        QCOMPARE(count(QStringLiteral("select count(*) from log_sistema where numped=?"), 100),
                 changed ? 1 : 0);
    }

    // The order stays locked by another workstation longer than the lock wait allows: the user reads
    // why, and neither the order, its stock nor the log changed.
    void aLockHeldTooLongEndsTheActionWithNothingChanged_data() {
        QTest::addColumn<bool>("deletion");
        QTest::newRow("conversion") << false;
        QTest::newRow("deletion") << true;
    }
    void aLockHeldTooLongEndsTheActionWithNothingChanged() {
        QFETCH(bool, deletion);
        addOrder(100, "I");
        addLine(100, 1, 4);
        // Shortens only this session's lock wait to one second, so the blocked write fails quickly
        // instead of waiting for the server default.
        db::exec(QStringLiteral("set session innodb_lock_wait_timeout = 1"));
        OtherWorkstation other(m_db->params());
        // The other connection updates order 100 and keeps its transaction, and so its row lock,
        // open for the period given (4000). The test relies on that period outlasting the
        // one-second wait.
        other.start(
            [](const QSqlDatabase& database) {
                db::exec(QStringLiteral("update pedido set modelo='UNO' where numped=100"), {}, database);
            },
            4000);
        // Waits until the other connection's update has run, so the lock is already held before
        // this session acts.
        other.waitUntilDone();
        m_ui->answer(true);
        QString message;
        // Both actions are expected to report the lock timeout as a db::Error. If nothing is
        // thrown, message stays empty and the comparison with kLockTimeout fails.
        try {
            if (deletion)
                OrderDeletion::run(100);
            else
                management::converter(Conversion::ParaOrcamento, 100);
        } catch (const db::Error& error) {
            message = error.message();
        }
        // finish returns an empty string when the other workstation's work ended without an error.
        QCOMPARE(other.finish(), QString());
        QCOMPARE(message, db::kLockTimeout);
        QCOMPARE(db::scalar(QStringLiteral("select concat(tipopedido, count(*)) from pedido join pedidoitens "
                                           "using (numped) group by numped"))
                     .toString(),
                 QStringLiteral("I1"));
        QCOMPARE(stock(1), 10.0);
        QCOMPARE(count(QStringLiteral("select count(*) from log_sistema where numped=?"), 100), 0);
        // Not even the deletion trace was written before the failed write.
        QCOMPARE(count(QStringLiteral("select count(*) from pedidoexcluido where numped=?"), 100), 0);
    }

    // The server gives up a lock wait before the program gives up the answer, so that a write the
    // user was told failed is never done afterwards.
    void theLockWaitEndsBeforeTheAnswerIsAwaited() {
        // The session's lock wait must be at least 1 and strictly below the connection parameters'
        // timeout. The test compares the two raw numbers.
        const int wait = db::scalar(QStringLiteral("select @@session.innodb_lock_wait_timeout")).toInt();
        QVERIFY2(wait >= 1 && wait < db::ConnectionParams().timeout, qPrintable(QString::number(wait)));
    }

    void anInvoicedOrderIsNotConverted() {
        // The order is invoiced by setting dtfatura directly.
        addOrder(100, "I");
        db::exec(QStringLiteral("update pedido set dtfatura='2026-03-03'"));
        addLine(100, 1, 4);
        m_ui->answer(true);
        // An invoiced order is refused: converter returns false and product 1 keeps its 10.
        QVERIFY(!management::converter(Conversion::ParaOrcamento, 100));
        QCOMPARE(stock(1), 10.0);
    }

    // The other workstation converts the same budget while this one's question is on the screen,
    // its transaction still open when this one writes.
    void twoWorkstationsConvertingTakeStockOnce() {
        // The budget's line carries N, matching the order's Estatistica N.
        addOrder(100, "O", "N");
        addLine(100, 1, 4, "N");
        OtherWorkstation other(m_db->params());
        // The other workstation's change fires as soon as the conversion question starting with
        // this text is asked, before the scripted answer is returned.
        m_ui->at = QStringLiteral("Deseja transformar");
        m_ui->change = [&] {
            other.start(
                [](const QSqlDatabase& database) {
                    // The other connection turns the budget into an order only if it is still a
                    // budget, takes 4 from product 1, and keeps its transaction open for the
                    // period given (400).
                    db::exec(
                        QStringLiteral("update pedido set tipopedido='I', Estatistica='S' where numped=100 "
                                       "and tipopedido='O'"),
                        {}, database);
                    db::exec(QStringLiteral("update cadprod set qtestoque=qtestoque-4 where codprod=1"), {},
                             database);
                },
                400);
            // Returns once the statements have run, with their locks still held, so this session's
            // own write has to wait for the commit.
            other.waitUntilDone();
        };
        m_ui->answer(true);
        // It finds an order that already took its stock and makes it a bonus without taking more.
        QVERIFY(management::converter(Conversion::ParaBonificacao, 100));
        QCOMPARE(other.finish(), QString());
        QCOMPARE(stock(1), 6.0);
        QCOMPARE(db::scalar(QStringLiteral("select tipopedido from pedido")).toString(), QStringLiteral("B"));
    }

    void deletingAnOrderGivesBackItsStockOnceAndKeepsATrace() {
        addOrder(100, "I");
        addLine(100, 1, 4);
        addLine(100, 2, 1.5);
        addLine(100, 3, 1);
        // A per-branch stock row for product 1 at branch 1. Deleting raises it by the line's 4,
        // while product 2, which has no such row, gets none.
        db::exec(QStringLiteral("insert into estoquef (codprod, codfilial, qt) values (1, 1, 0)"));
        m_ui->answer(true);
        // excluido reports the order gone; notaFiscal is false because no fiscal note was issued.
        const management::Deletion deletion = OrderDeletion::run(100);
        QVERIFY(deletion.excluido);
        QVERIFY(!deletion.notaFiscal);
        // Only the confirmation is shown; a deletion adds no success message.
        QCOMPARE(m_ui->describe(), kConfirma);
        // Each line's quantity returns to stock: 10 + 4 = 14 and 10 + 1.5 = 11.5.
        QCOMPARE(stock(1), 14.0);
        QCOMPARE(stock(2), 11.5);
        QCOMPARE(db::scalar(QStringLiteral("select qt from estoquef where codprod=1")).toDouble(), 4.0);
        QCOMPARE(count(QStringLiteral("select count(*) from pedido where numped=?"), 100), 0);
        QCOMPARE(count(QStringLiteral("select count(*) from pedidoitens where numped=?"), 100), 0);
        QCOMPARE(count(QStringLiteral("select count(*) from pedidoexcluido where numped=?"), 100), 1);
        // One imprimir row per line, service included, each with its quantity, TIPO T, impressao
        // N, the order's plate and model, and a null colour.
        QCOMPARE(db::scalar(QStringLiteral(
                     "select group_concat(concat_ws('|', codprod, qtde, TIPO, impressao, placa, "
                     "modelo, ifnull(cor, 'null')) order by codprod) from imprimir")),
                 QVariant(QStringLiteral(
                     "1|4|T|N|ABC1D23|GOL|null,2|1.5|T|N|ABC1D23|GOL|null,3|1|T|N|ABC1D23|GOL|null")));
        // The log names the session user and the customer with accents and the apostrophe
        // flattened, and shows 1234.5 in Brazilian format.
        QCOMPARE(
            db::scalar(QStringLiteral("select log from log_sistema where numped=100")).toString(),
            QStringLiteral("Pedido excluído pelo usuário: JULIANA. Esse pedido pertencia ao cliente JOSE "
                           "D AVILA e era no valor de 1.234,50"));

        // A second deletion of the order that is gone is refused and moves nothing.
        m_ui->shown.clear();
        m_ui->answer(true);
        // The order no longer exists, so a second run throws db::Error instead of giving the stock
        // back twice.
        QVERIFY_THROWS_EXCEPTION(db::Error, OrderDeletion::run(100));
        QCOMPARE(stock(1), 14.0);
    }

    void deletingABudgetGivesNothingBack() {
        // A budget, so the deletion treats it as never having taken stock.
        addOrder(100, "O", "N");
        // Lines entered through the defect window carry S even on a budget.
        addLine(100, 1, 4);
        m_ui->answer(true);
        // The line's S does not matter: a budget gives back nothing and writes no imprimir rows.
        QVERIFY(OrderDeletion::run(100).excluido);
        QCOMPARE(stock(1), 10.0);
        QCOMPARE(count(QStringLiteral("select count(*) from imprimir where numped=?"), 100), 0);
    }

    void anInvoicedOrderIsKeptAsCancelled() {
        addOrder(100, "I");
        // Invoicing the order makes deletion keep it as a cancelled record instead of removing it.
        db::exec(QStringLiteral("update pedido set dtfatura='2026-03-03'"));
        addLine(100, 1, 4);
        m_ui->answer(true);
        QVERIFY(OrderDeletion::run(100).excluido);
        // "CNJULIANA1" decomposes as type C, Estatistica N, the session user as canceller, and a
        // cancel date that was set.
        QCOMPARE(db::scalar(QStringLiteral(
                     "select concat(tipopedido, Estatistica, usurcancel, dtcancel is not null) "
                     "from pedido where numped=100")),
                 QVariant(QStringLiteral("CNJULIANA1")));
        // Cancelling still gives the 4 back once.
        QCOMPARE(stock(1), 14.0);
        m_ui->shown.clear();
        m_ui->answer(true);
        // A second deletion of the cancelled order shows the confirmation, then a warning, and
        // returns false with the stock unchanged.
        QVERIFY(!OrderDeletion::run(100).excluido);
        QCOMPARE(m_ui->describe(),
                 kConfirma + QStringLiteral("\nAtenção|warning|Este pedido já foi excluído."));
        QCOMPARE(stock(1), 14.0);
    }

    // Each row gives setup SQL that creates one stopping condition, the answers to queue in order,
    // and the exact messages expected. Every path must stop with the stock, the lines and the
    // cancellation table untouched.
    void everyStopChangesNothing_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<QString>("shown");
        QTest::newRow("no to the confirmation") << "" << QList<bool>{false} << kConfirma;
        // A loading lot stops deletion with a warning after the confirmation, so a single yes is
        // enough.
        QTest::newRow("loading lot") << "update pedido set lote=7" << QList<bool>{true}
                                     << kConfirma +
                                            "\nAtenção|warning|Pedido está em carregamento não pode ser "
                                            "excluído";
        // A fiscal note date adds a second question; answering no stops the deletion.
        QTest::newRow("no to the fiscal note")
            << "update pedido set emissaonf='2026-03-02'" << QList<bool>{true, false}
            << kConfirma +
                   "\nAtenção|question|Para este pedido já fôra emitida Nota Fiscal. Deseja assim mesmo "
                   "excluí-lo?";
        // An inventory dated after the order that counted product 1 (the item is inserted by the
        // test) raises a further question; answering no stops the deletion.
        QTest::newRow("no to the later inventory")
            << "insert into cadinventario (codinvent, dtatualiza, HrAtualiza) values (1, '2026-03-03', "
               "'08:00:00')"
            << QList<bool>{true, false}
            << kConfirma + "\nAtenção|question|Algum item deste pedido está presente em um invetário feito "
                           "posteriormente. Deseja cancelá-lo?";
    }
    void everyStopChangesNothing() {
        QFETCH(QString, setup);
        QFETCH(QList<bool>, answers);
        QFETCH(QString, shown);
        addOrder(100, "I");
        addLine(100, 1, 4);
        // Links inventory 1 to product 1. It has an effect only in the row that also creates
        // inventory 1.
        db::exec(QStringLiteral("insert into itensinventario (codinvent, codprod) values (1, 1)"));
        if (!setup.isEmpty())
            db::exec(setup);
        // Answers are consumed in queue order, one per question asked.
        for (bool answer : answers)
            m_ui->answer(answer);
        QVERIFY(!OrderDeletion::run(100).excluido);
        QCOMPARE(m_ui->describe(), shown);
        QCOMPARE(stock(1), 10.0);
        QCOMPARE(count(QStringLiteral("select count(*) from pedidoitens where numped=?"), 100), 1);
        // No stop may leave cancelled-item rows behind.
        QCOMPARE(count(QStringLiteral("select count(*) from PedidoCanc where NumPed=?"), 100), 0);
    }

    // An inventory on a later day at an earlier hour still counted the product.
    void aLaterInventoryRecordsTheCancelledItems() {
        addOrder(100, "I");
        addLine(100, 1, 4);
        // Inventory 1 is on a later day than the order, at an earlier hour, and counted product 1.
        // Inventory 2 is on an earlier day, at a later hour, and counted product 2, which is not
        // on the order.
        db::exec(QStringLiteral("insert into cadinventario (codinvent, dtatualiza, HrAtualiza) values "
                                "(1, '2026-03-03', '08:00:00'), (2, '2026-03-01', '23:00:00')"));
        db::exec(QStringLiteral("insert into itensinventario (codinvent, codprod) values (1, 1), (2, 2)"));
        // The first yes confirms the deletion and the second answers the later-inventory question.
        m_ui->answer(true);
        m_ui->answer(true);
        QVERIFY(OrderDeletion::run(100).excluido);
        // Exactly one cancelled-item row, for product 1 with its quantity 4, the session user's
        // code and name, and the customer. This shows inventory 2 is ignored.
        QCOMPARE(db::scalar(QStringLiteral(
                     "select group_concat(concat_ws('|', CodProd, Qtde, CodUsur, Usuario, CodCli)) "
                     "from PedidoCanc where NumPed=100")),
                 QVariant(QStringLiteral("1|4|7|JULIANA|40")));
    }

    // The other workstation deletes the order while this one's confirmation is on the screen and
    // commits only after this one asked to lock it.
    void twoWorkstationsDeletingGiveStockBackOnce() {
        addOrder(100, "I");
        addLine(100, 1, 4);
        OtherWorkstation other(m_db->params());
        // The action fires when the deletion confirmation is asked, that is after this session
        // decided to delete but before it locks the order.
        m_ui->at = QStringLiteral("Tem certeza");
        m_ui->change = [&] {
            other.start(
                [](const QSqlDatabase& database) {
                    // The other connection locks the order row first, then gives the stock back
                    // and deletes the lines and the order, committing after the period given
                    // (400).
                    db::exec(QStringLiteral("select numped from pedido where numped=100 for update"), {},
                             database);
                    db::exec(QStringLiteral("update cadprod set qtestoque=qtestoque+4 where codprod=1"), {},
                             database);
                    db::exec(QStringLiteral("delete from pedidoitens where numped=100"), {}, database);
                    db::exec(QStringLiteral("delete from pedido where numped=100"), {}, database);
                },
                400);
            other.waitUntilDone();
        };
        m_ui->answer(true);
        // This session waits for that lock, then finds the order gone and throws db::Error.
        QVERIFY_THROWS_EXCEPTION(db::Error, OrderDeletion::run(100));
        QCOMPARE(other.finish(), QString());
        // The stock is given back only once, by the other workstation: 10 + 4 = 14.
        QCOMPARE(stock(1), 14.0);
        // The other connection wrote no deletion trace and this one did not reach that point.
        QCOMPARE(count(QStringLiteral("select count(*) from pedidoexcluido where numped=?"), 100), 0);
    }
};

// A core application without widgets is enough for these tests.
QTEST_GUILESS_MAIN(OrderDeletionTest)
#include "tst_orderdeletion.moc"
