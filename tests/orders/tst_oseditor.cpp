/*
 * Exercises the work-order editor logic against a test database, with user prompts answered by a
 * scripted interaction instead of real dialogs. Each test slot runs on a fresh database,
 * interaction script and counter session built in init() and torn down in cleanup(). Tests drive
 * the editor through openNew() or openExisting(), change rows directly with db::exec, call one
 * editor action, and then check the stored columns, the editor state, the emitted signals and the
 * prompts recorded by the script. Expected prompts are compared as the script's describe() text:
 * title, kind and message joined by '|', with one prompt per line. Two tests use a second
 * connection (OtherWorkstation) so that another workstation's writes overlap with a save or a
 * cancel.
 */
#include "CounterSession.h"
#include "FixedClock.h"
#include "OtherWorkstation.h"
#include "ScriptedInteraction.h"
#include "TestDatabase.h"
#include "core/Session.h"
#include "db/Database.h"
#include "orders/OsEditorLogic.h"
#include "orders/WorkshopQueue.h"

#include <QDate>
#include <QSignalSpy>
#include <QTest>
#include <memory>

using namespace testing;
using Logic = orders::OsEditorLogic;
using Control = Logic::Control;
// Registers the editor's State enum with Qt's meta-type system so it can be held in a QVariant.
Q_DECLARE_METATYPE(Logic::State)

namespace {

// The prompt expected when saving with no customer. Both the "no customer" and "unknown customer"
// rows of the save test use it, so an unknown code must count the same as an empty one.
const QString kNoCustomer =
    QStringLiteral("Abertura de OS|information|Antes de Salvar por favor informar Cliente");
// The warning expected when a service order that is not a counter sale is saved with no defect
// rows.
const QString kNoDefects = QStringLiteral("Atenção|warning|Não há DEFEITOS lançados nesta \"OS\" ");
// The confirmation asked once every check has passed. A Yes goes on to close the order, and the
// default No leaves it open.
const QString kConfirmSave = QStringLiteral("Atenção|question|Tem certeza de que quer encerrar essa OS?");
// The question asked before any cancel. The deletion only happens after a Yes.
const QString kConfirmCancel = QStringLiteral("Atenção|question|Tem certeza de que quer cancelar o pedido?");

// The column is put into the SQL text with arg(), so callers can also pass expressions such as
// concat_ws(...) and read several columns in one string. A missing order row gives an invalid
// QVariant, which is how the cancel tests check that an order was deleted.
QVariant orderValue(qlonglong numped, const QString& column) {
    return db::scalar(QStringLiteral("select %1 from pedido where numped=?").arg(column), {numped});
}

// An earlier order of a vehicle, as the workshop's history holds it.
void earlierOrder(qlonglong numped, qlonglong codcli, const QString& placa, const QString& chassi,
                  const QString& date, int km, const QString& marca = QStringLiteral("FIAT"),
                  const QString& modelo = QStringLiteral("UNO"), qlonglong sequencia = 0) {
    // Apart from the parameters, each history row gets the same year, colour and type values, plus
    // coo 0. A sequencia above zero puts the order into the workshop queue, and that is what later
    // positions are counted from.
    db::exec(
        QStringLiteral("insert into pedido (numped, codcli, placa, numchassi, dtpedido, kilometragem, Marca, "
                       "modelo, ano, Cor, AnoFabticacao, tipopedido, TipoOS, status, Sequencia, coo) "
                       "values (?, ?, ?, ?, ?, ?, ?, ?, 2015, 'PRATA', 2014, 'I', 'S', 'E', ?, 0)"),
        {numped, codcli, placa, chassi, date, km, marca, modelo, sequencia});
}

} // namespace

// Each slot leaves its editor in m_logic so that cleanup() can destroy it before the database
// goes.
class OsEditorTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> m_db;
    // Records every prompt the editor shows and hands back the answer queued with answer().
    std::unique_ptr<ScriptedInteraction> m_ui;
    // Holds the editor opened by openNew()/openExisting(), so tests that check m_logic afterwards
    // must have opened it through one of these helpers.
    std::unique_ptr<Logic> m_logic;

    // Builds a fresh editor and starts a new order through the same create-then-novo steps as the
    // idle state test, plus novo(). Any editor left from earlier in the slot is replaced, which
    // destroys it.
    Logic& openNew() {
        m_logic = std::make_unique<Logic>();
        m_logic->create();
        m_logic->novo();
        return *m_logic;
    }
    // Same as openNew() but loads the given order number, which the test must already have
    // inserted, for example with earlierOrder().
    Logic& openExisting(qlonglong numped) {
        m_logic = std::make_unique<Logic>();
        m_logic->create();
        m_logic->open(numped);
        return *m_logic;
    }
    // Files one defect for the order with customer 10. The default status "D" is the one a
    // successful save turns into "L", as saveClosesTheOrder checks.
    void addDefect(qlonglong numped, const QString& status = QStringLiteral("D")) {
        db::exec(
            QStringLiteral("insert into problemaitens (numped, codcli, descricao, status) values (?, 10, "
                           "'BARULHO NA SUSPENSÃO', ?)"),
            {numped, status});
    }
    // The stored subtotal is quantity × price plus 0.004, so it is close to but not equal to their
    // product (2 × 50 gives 100.004). The list price equals the unit price, so the line has no
    // discount, and the cost is half the price.
    void addLine(qlonglong numped, int codprod, double qt, double punit) {
        db::exec(QStringLiteral(
                     "insert into pedidoitens (numped, codprod, codcli, qt, ptabela, punit, vlliq, pcusto) "
                     "values (?, ?, 10, ?, ?, ?, ?, ?)"),
                 {numped, codprod, qt, punit, punit, qt * punit + 0.004, punit / 2});
    }

private Q_SLOTS:
    // The setup the expectations depend on: a 2-day service delivery, a maximum discount of 0 (the
    // discount tests treat 0 as no limit), customer 1 as the consumer code that lookups treat as
    // no customer, product 100 for resale with 10 in stock, product 200 not for resale with none
    // in stock, and employee 5 active while employee 6 is inactive.
    void init() {
        m_db = std::make_unique<TestDatabase>();
        m_ui = std::make_unique<ScriptedInteraction>();
        // Opens the counter session before any editor is built. The defaults test later finds user
        // code 7 on every new order.
        startCounterSession();
        db::exec(QStringLiteral(
            "insert into cadparametos (codfilial, qtdediasentregaservico, MaxDescPed) values (1, 2, 0)"));
        db::exec(QStringLiteral(
            "insert into cadformapagamento (CodForma, Descricao) values (1, 'DINHEIRO'), (2, 'A PRAZO')"));
        db::exec(
            QStringLiteral("insert into cadcliente (codcli, cliente) values (1, 'CONSUMIDOR'), (10, 'ANA'), "
                           "(11, 'BRUNO'), (12, 'CARLA')"));
        db::exec(QStringLiteral("insert into cadprod (codprod, descricao, revenda, qtestoque) values "
                                "(100, 'PASTILHA DE FREIO', 'S', 10), (200, 'ALINHAMENTO', 'N', 0)"));
        db::exec(QStringLiteral("insert into cadfunc (codfunc, nome, ativo, recebecomissao) values "
                                "(5, 'PEDRO', 'S', 'S'), (6, 'PAULO', 'N', 'S')"));
    }
    // Releases in reverse order of creation, so the editor goes before the interaction and
    // database it may still reach.
    void cleanup() {
        m_logic.reset();
        m_ui.reset();
        m_db.reset();
    }

    // Lists, for each editor state and user profile, the complete set of controls that must be
    // enabled. Any control left out of a list must be disabled.
    void statesEnableTheirControls_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("perfil");
        QTest::addColumn<QList<Control>>("enabled");
        // With no order open, only starting a new one and leaving are possible.
        QTest::newRow("idle") << "idle"
                              << "2" << QList<Control>{Control::Novo, Control::Sair};
        QTest::newRow("new order") << "new"
                                   << "2"
                                   << QList<Control>{Control::Salvar,           Control::Cancelar,
                                                     Control::PesquisarCliente, Control::ProcuraCliente,
                                                     Control::Libera,           Control::Cabecalho,
                                                     Control::DtPrevisao,       Control::HrPrevisao,
                                                     Control::TipoVenda,        Control::Desconto,
                                                     Control::Funcionarios,     Control::Observacao};
        // A reopened order under profile 2 loses, compared with a new one, cancel, customer
        // search, release, promised date, sale type, discount and payment, and gains the
        // checklist.
        QTest::newRow("existing order")
            << "existing"
            << "2" << QList<Control>{Control::Salvar,    Control::CheckList,  Control::ProcuraCliente,
                                     Control::Cabecalho, Control::HrPrevisao, Control::Funcionarios,
                                     Control::Observacao};
        // Profile 1 is the same as profile 2 on an existing order except that the promised date
        // stays editable.
        QTest::newRow("existing order, profile 1")
            << "existing"
            << "1" << QList<Control>{Control::Salvar,       Control::CheckList,  Control::ProcuraCliente,
                                     Control::Cabecalho,    Control::DtPrevisao, Control::HrPrevisao,
                                     Control::Funcionarios, Control::Observacao};
        // A finished save returns to an idle state that still offers the checklist of the order
        // just closed.
        QTest::newRow("after save") << "saved"
                                    << "2"
                                    << QList<Control>{Control::Novo, Control::Sair, Control::CheckList};
    }
    // Uses the editor states named in the data rows. The "saved" row reaches IdleAfterSave through
    // a real save with a customer, a defect and a Yes.
    void statesEnableTheirControls() {
        QFETCH(QString, state);
        QFETCH(QString, perfil);
        QFETCH(QList<Control>, enabled);
        // The profile is set on the shared session before the editor is built, so the editor sees
        // it when it enables its controls.
        core::session().CODPERFIL = perfil;
        // Order 50 is only read by the "existing" rows, but inserting it in every row keeps the
        // data the same for all of them.
        earlierOrder(50, 10, QStringLiteral("ABC1234"), QString(), QStringLiteral("2024-01-10"), 1000);
        if (state == "idle") {
            m_logic = std::make_unique<Logic>();
            m_logic->create();
        } else if (state == "new") {
            openNew();
        } else if (state == "existing") {
            openExisting(50);
        } else {
            openNew();
            m_logic->order().setCustomerCodeText(QStringLiteral("10"));
            addDefect(m_logic->order().number());
            m_ui->answer(true);
            m_logic->salvar();
            QCOMPARE(m_logic->state(), Logic::State::IdleAfterSave);
        }
        // Walks every Control value from Novo to Observacao, so this relies on the enum being
        // contiguous with those two at its ends. A failure message gives the numeric value of the
        // control.
        for (int c = int(Control::Novo); c <= int(Control::Observacao); ++c)
            QVERIFY2(m_logic->isEnabled(Control(c)) == enabled.contains(Control(c)),
                     qPrintable(QString::number(c)));
    }

    // Runs the defaults check with a zero-day and a three-day delivery parameter, so the promised
    // date is checked both on the current day and later.
    void novoInsertsTheDefaults_data() {
        QTest::addColumn<int>("dias");
        QTest::newRow("same day") << 0;
        QTest::newRow("three days") << 3;
    }
    // Reads the new row's columns joined into one string. Boolean comparisons come out as 1, so
    // the first two fields confirm today's date and a filled-in time.
    void novoInsertsTheDefaults() {
        QFETCH(int, dias);
        // Overrides the 2 days set in init() before the order is created, because the promised
        // date is fixed at creation.
        db::exec(QStringLiteral("update cadparametos set qtdediasentregaservico=?"), {dias});
        Logic& logic = openNew();
        const qlonglong n = logic.order().number();
        QVERIFY(n > 0);
        QCOMPARE(logic.state(), Logic::State::EditingNew);
        // Novo() must report 1 while a new order is being edited.
        QCOMPARE(logic.Novo(), 1);
        // The technician field starts at employee 5, the only active employee that receives
        // commission.
        QCOMPARE(logic.edtCodfunc(), QStringLiteral("5"));
        const QString defaults =
            db::scalar(QStringLiteral("select concat_ws('|', dtpedido = current_date, HrPedido is not null, "
                                      "codusur, tipoatendimento, tipopedido, "
                                      "vlliquido, osgarantia, Estatistica, datediff(dtprevisao, "
                                      "current_date), HrPrevEntrega, comanda, coo, "
                                      "CodMoeda, TipoOS, status, codfuncOrcamento, codfuncTecnico, "
                                      "codGarantia, AnoFabticacao, codfunc, CodForma, "
                                      "Sequencia) from pedido where numped=?"),
                       {n})
                .toString();
        // The ninth field is the promised date minus today, so dias 3 must give 3. It is followed
        // by an all-zero promised time, type "I", user 7, payment method 2, technician 5 and a
        // queue position of 0, meaning not yet queued.
        QCOMPARE(defaults, QStringLiteral("1|1|7|I|I|0|N|S|%1|00:00:00|0|0|1|S|I|0|0|0|0|5|2|0").arg(dias));
        // The editor's buffered row must be the inserted one, not just carry the same number.
        QCOMPARE(logic.order().value(QStringLiteral("numped")).toLongLong(), n);
    }

    // Three delivery days are counted from the first of the two instants given to FixedClock: its
    // day plus three is the expected date, across the end of February. Counting from the second
    // instant's day would give a later date.
    void promisedDateCountsFromTheServersDay() {
        db::exec(QStringLiteral("update cadparametos set qtdediasentregaservico=3"));
        FixedClock clock(QDateTime(QDate(2030, 2, 27), QTime(23, 0)),
                         QDateTime(QDate(2030, 3, 1), QTime(1, 0)));
        Logic& logic = openNew();
        QCOMPARE(orderValue(logic.order().number(), QStringLiteral("dtprevisao")).toDate(),
                 QDate(2030, 3, 2));
    }

    // Two editors that are never create()d each start an order in the same session. Each must get
    // a distinct number and a buffer holding its own row, not the latest one inserted.
    void twoNewOrdersOfOneUserGetTheirOwnRows() {
        Logic first;
        first.novo();
        Logic second;
        second.novo();
        QVERIFY(first.order().number() != second.order().number());
        QCOMPARE(first.order().value(QStringLiteral("numped")).toLongLong(), first.order().number());
        QCOMPARE(second.order().value(QStringLiteral("numped")).toLongLong(), second.order().number());
    }

    // Each row gives the customer code typed, whether a defect exists, the counter-sale flag and
    // the single prompt expected. The "counter sale" row shows that coo 1 skips the defect check.
    void saveStopsWithoutCustomerOrDefects_data() {
        QTest::addColumn<QString>("customer");
        QTest::addColumn<bool>("defect");
        QTest::addColumn<int>("coo");
        QTest::addColumn<QString>("messages");
        QTest::newRow("no customer") << "" << true << 0 << kNoCustomer;
        QTest::newRow("unknown customer") << "99" << true << 0 << kNoCustomer;
        QTest::newRow("no defect") << "10" << false << 0 << kNoDefects;
        QTest::newRow("counter sale needs no defect") << "10" << false << 1 << kConfirmSave;
        QTest::newRow("customer and defect") << "10" << true << 0 << kConfirmSave;
    }
    // In every row the save must stop before closing: the state, the queue position and the exit
    // time stay as they were, whether a check failed or the confirmation got No.
    void saveStopsWithoutCustomerOrDefects() {
        QFETCH(QString, customer);
        QFETCH(bool, defect);
        QFETCH(int, coo);
        QFETCH(QString, messages);
        Logic& logic = openNew();
        logic.order().setCustomerCodeText(customer);
        // coo is set on the editor's buffer, not in the table, so the check must read the value
        // being edited.
        logic.order().setValue(QStringLiteral("coo"), coo);
        if (defect)
            addDefect(logic.order().number());
        logic.salvar(); // the question, if asked, is answered No
        QCOMPARE(m_ui->describe(), messages);
        QCOMPARE(logic.state(), Logic::State::EditingNew);
        QCOMPARE(orderValue(logic.order().number(), QStringLiteral("Sequencia")).toInt(), 0);
        QVERIFY(orderValue(logic.order().number(), QStringLiteral("HrSaida")).isNull());
    }

    // Order 40 already holds queue position 7, so the saved order is expected to take 8, one past
    // the highest position.
    void saveClosesTheOrder() {
        earlierOrder(40, 11, QStringLiteral("XYZ9876"), QString(), QStringLiteral("2024-01-10"), 1000, "VW",
                     "GOL", 7);
        Logic& logic = openNew();
        logic.order().setCustomerCodeText(QStringLiteral("10"));
        addDefect(logic.order().number());
        addLine(logic.order().number(), 100, 2, 50);
        // A line priced with its subtotal rounded apart from quantity x price, as a parts request's.
        db::exec(QStringLiteral("update pedidoitens set vlliq=100.01 where numped=?"), {logic.order().number()});
        m_ui->answer(true);
        logic.salvar();
        QCOMPARE(m_ui->describe(), kConfirmSave);
        QCOMPARE(logic.state(), Logic::State::IdleAfterSave);
        const qlonglong n = logic.order().number();
        // 7 + 1: the next free queue position after the history order.
        QCOMPARE(orderValue(n, QStringLiteral("Sequencia")).toInt(), 8);
        // No technician was typed, so the technician stored is the default employee 5 that the
        // editor started with.
        QCOMPARE(orderValue(n, QStringLiteral("tecnico")).toInt(), 5);
        QCOMPARE(orderValue(n, QStringLiteral("codcli")).toInt(), 10);
        // The lines are made exactly quantity x price, and the totals follow them.
        QCOMPARE(orderValue(n, QStringLiteral("vltotal")).toDouble(), 100.0);
        QCOMPARE(orderValue(n, QStringLiteral("vlliquido")).toDouble(), 100.0);
        // Saving with Yes stamps the exit time, which the failed-save rows above left null.
        QVERIFY(!orderValue(n, QStringLiteral("HrSaida")).isNull());
        // The order's pending defect "D" becomes "L" on closing.
        QCOMPARE(
            db::scalar(QStringLiteral("select status from problemaitens where numped=?"), {n}).toString(),
            QStringLiteral("L"));
        QCOMPARE(db::scalar(QStringLiteral("select vlliq from pedidoitens where numped=?"), {n}).toDouble(),
                 100.0);
        // Closing also stamps the customer's last-visit and first-service dates as today. Each
        // true comparison concatenates as 1, giving "11".
        QCOMPARE(db::scalar(QStringLiteral("select concat(dtultvisita = current_date, dtprimeiroservico = "
                                           "current_date) from cadcliente where codcli=10"))
                     .toString(),
                 QStringLiteral("11"));
    }

    // Checks reopened orders saved with Yes. Only an order of type "I" that is not queued and has
    // at least one line gets the next position (8 after order 40's 7). A queued order saved again,
    // or an order of type "O", ends at 0.
    void queuePosition_data() {
        QTest::addColumn<QString>("tipopedido");
        QTest::addColumn<int>("sequencia"); // the order's position before the save
        QTest::addColumn<bool>("lines");
        QTest::addColumn<int>("expected");
        QTest::newRow("existing, unqueued, with lines") << "I" << 0 << true << 8;
        QTest::newRow("existing, unqueued, no lines") << "I" << 0 << false << 0;
        QTest::newRow("existing, queued: saved again loses it") << "I" << 3 << true << 0;
        QTest::newRow("budget never queued") << "O" << 0 << true << 0;
    }
    void queuePosition() {
        QFETCH(QString, tipopedido);
        QFETCH(int, sequencia);
        QFETCH(bool, lines);
        QFETCH(int, expected);
        // Order 40 supplies the highest existing position, 7, in every row.
        earlierOrder(40, 11, QStringLiteral("XYZ9876"), QString(), QStringLiteral("2024-01-10"), 1000, "VW",
                     "GOL", 7);
        // The order under test, with the starting position taken from the data row.
        earlierOrder(41, 10, QStringLiteral("ABC1234"), QString(), QStringLiteral("2024-02-10"), 1000, "FIAT",
                     "UNO", sequencia);
        db::exec(QStringLiteral("update pedido set tipopedido=? where numped=41"), {tipopedido});
        addDefect(41);
        if (lines)
            addLine(41, 200, 1, 80);
        Logic& logic = openExisting(41);
        m_ui->answer(true);
        logic.salvar();
        QCOMPARE(logic.state(), Logic::State::IdleAfterSave);
        QCOMPARE(orderValue(41, QStringLiteral("Sequencia")).toInt(), expected);
    }

    // A reopened order keeps its technician when the field was never touched.
    void savingKeepsTheTechnician() {
        earlierOrder(41, 10, QStringLiteral("ABC1234"), QString(), QStringLiteral("2024-02-10"), 1000);
        db::exec(QStringLiteral("update pedido set tecnico=5 where numped=41"));
        addDefect(41);
        Logic& logic = openExisting(41);
        QCOMPARE(logic.edtCodfunc(), QStringLiteral("5"));
        m_ui->answer(true);
        logic.salvar();
        QCOMPARE(logic.state(), Logic::State::IdleAfterSave);
        QCOMPARE(orderValue(41, QStringLiteral("tecnico")).toInt(), 5);
    }

    // An empty technician field is no technician: the column stays without value, not 0.
    void savingWithoutTechnicianStoresNull_data() {
        QTest::addColumn<bool>("existing");
        QTest::newRow("new order") << false;
        QTest::newRow("reopened order with a technician") << true;
    }
    void savingWithoutTechnicianStoresNull() {
        QFETCH(bool, existing);
        // The reopened row uses order 41. The new-order row replaces n with the number novo()
        // assigned.
        qlonglong n = 41;
        if (existing) {
            earlierOrder(41, 10, QStringLiteral("ABC1234"), QString(), QStringLiteral("2024-02-10"), 1000);
            db::exec(QStringLiteral("update pedido set tecnico=5 where numped=41"));
            openExisting(41);
        } else {
            n = openNew().order().number();
            m_logic->order().setCustomerCodeText(QStringLiteral("10"));
        }
        addDefect(n);
        // Clears the technician field through the editor after opening, so the reopened order's 5
        // is dropped.
        m_logic->setTecnico(QString());
        m_ui->answer(true);
        m_logic->salvar();
        QCOMPARE(m_logic->state(), Logic::State::IdleAfterSave);
        QVERIFY(orderValue(n, QStringLiteral("tecnico")).isNull());
    }

    // A reopened order that already has an exit time keeps it after being saved again with Yes.
    void exitTimeIsWrittenOnce() {
        earlierOrder(41, 10, QStringLiteral("ABC1234"), QString(), QStringLiteral("2024-02-10"), 1000);
        db::exec(QStringLiteral("update pedido set HrSaida='2024-02-11 10:00:00' where numped=41"));
        addDefect(41);
        Logic& logic = openExisting(41);
        m_ui->answer(true);
        logic.salvar();
        QCOMPARE(orderValue(41, QStringLiteral("HrSaida")).toDateTime(),
                 QDateTime(QDate(2024, 2, 11), QTime(10, 0)));
    }

    // A budget ("O") whose status is "A" returns to status "O" when saved. No answer is queued
    // here, and the status must change anyway.
    void approvedBudgetGoesBackToWaiting() {
        earlierOrder(41, 10, QStringLiteral("ABC1234"), QString(), QStringLiteral("2024-02-10"), 1000);
        db::exec(QStringLiteral("update pedido set tipopedido='O', status='A' where numped=41"));
        addDefect(41);
        Logic& logic = openExisting(41);
        logic.salvar();
        QCOMPARE(orderValue(41, QStringLiteral("status")).toString(), QStringLiteral("O"));
    }

    // The first cancel gets No and must leave the order row in place. The second gets Yes and must
    // delete the order and its lines and give back stock. Product 100 goes from 10 to 12 for its 2
    // units, while product 200, which is not for resale, stays at 0.
    void cancelGivesMerchandiseBackAndDeletes() {
        Logic& logic = openNew();
        const qlonglong n = logic.order().number();
        addLine(n, 100, 2, 50);
        addLine(n, 200, 1, 80);
        m_ui->answer(false);
        logic.cancelar();
        QCOMPARE(m_ui->describe(), kConfirmCancel);
        QVERIFY(orderValue(n, QStringLiteral("numped")).isValid());

        // Empties the recorded prompts so that describe() only shows what the second cancel asks.
        m_ui->shown.clear();
        m_ui->answer(true);
        logic.cancelar();
        QCOMPARE(m_ui->describe(),
                 kConfirmCancel + QStringLiteral("\nAtenção|information|\"OS\" excluída com sucesso"));
        QVERIFY(!orderValue(n, QStringLiteral("numped")).isValid());
        QCOMPARE(db::scalar(QStringLiteral("select count(*) from pedidoitens where numped=?"), {n}).toInt(),
                 0);
        QCOMPARE(db::scalar(QStringLiteral("select qtestoque from cadprod where codprod=100")).toDouble(),
                 12.0);
        QCOMPARE(db::scalar(QStringLiteral("select qtestoque from cadprod where codprod=200")).toDouble(),
                 0.0);
        // After a completed cancel the editor is idle with no order, not in the after-save state.
        QCOMPARE(logic.state(), Logic::State::Idle);
    }

    // An order with an invoice date is refused even after Yes. Its line stays and the stock of
    // product 100 stays at 10.
    void invoicedOrderIsNotCancelled() {
        Logic& logic = openNew();
        addLine(logic.order().number(), 100, 2, 50);
        db::exec(QStringLiteral("update pedido set dtfatura=current_date where numped=?"),
                 {logic.order().number()});
        m_ui->answer(true);
        logic.cancelar();
        QCOMPARE(m_ui->describe(),
                 kConfirmCancel + QStringLiteral("\nAtenção|warning|Pedido já faturado no caixa"));
        QCOMPARE(db::scalar(QStringLiteral("select count(*) from pedidoitens where numped=?"),
                            {logic.order().number()})
                     .toInt(),
                 1);
        QCOMPARE(db::scalar(QStringLiteral("select qtestoque from cadprod where codprod=100")).toDouble(),
                 10.0);
    }

    // Each row gives the plate typed, the customer code already in the field, the code and model
    // expected afterwards, the prompts, and how many customer searches are requested.
    void plateLookup_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("customer"); // already chosen before the lookup
        QTest::addColumn<QString>("codcli");   // afterwards
        QTest::addColumn<QString>("modelo");
        QTest::addColumn<QString>("messages");
        QTest::addColumn<int>("searches");
        // The plate is stored with a dash in history and typed without one, and it must still
        // match.
        QTest::newRow("stored with a dash") << "DEF4567"
                                            << ""
                                            << "11"
                                            << "PALIO"
                                            << "" << 0;
        QTest::newRow("picked with its dash") << "DEF-4567"
                                              << ""
                                              << "11"
                                              << "PALIO"
                                              << "" << 0;
        // Plate ABC1234 appears on orders 30 (customer 10) and 31 (customer 12). The later one,
        // with customer 12 and model "UNO WAY", is the one used.
        QTest::newRow("latest order wins") << "ABC1234"
                                           << ""
                                           << "12"
                                           << "UNO WAY"
                                           << "" << 0;
        // An unknown plate with no customer warns and asks for one customer search.
        QTest::newRow("unknown, no customer")
            << "ZZZ0000"
            << ""
            << ""
            << ""
            << "Atenção|warning|Essa placa não está vinculada a um cliente!" << 1;
        // An unknown plate keeps an already chosen customer and asks nothing.
        QTest::newRow("unknown, customer chosen") << "ZZZ0000"
                                                  << "10"
                                                  << "10"
                                                  << ""
                                                  << "" << 0;
        // A quote in the plate is searched as plain text: nothing is found, so the result is the
        // same as for an unknown plate.
        QTest::newRow("quote") << "AB'1234"
                               << ""
                               << ""
                               << ""
                               << "Atenção|warning|Essa placa não está vinculada a um cliente!" << 1;
    }
    // Spies are attached after the customer code is set, so they only count what AchaPlaca()
    // emits.
    void plateLookup() {
        QFETCH(QString, typed);
        QFETCH(QString, customer);
        QFETCH(QString, codcli);
        QFETCH(QString, modelo);
        QFETCH(QString, messages);
        QFETCH(int, searches);
        earlierOrder(30, 10, QStringLiteral("ABC1234"), QStringLiteral("9BWZZZ377VT004251"), "2023-05-01",
                     50000, "FIAT", "UNO");
        earlierOrder(31, 12, QStringLiteral("ABC1234"), QStringLiteral("9BWZZZ377VT004251"), "2024-05-01",
                     60000, "FIAT", "UNO WAY");
        earlierOrder(32, 11, QStringLiteral("DEF-4567"), QStringLiteral("9BD17164G52345678"), "2019-03-01",
                     90000, "FIAT", "PALIO");
        Logic& logic = openNew();
        logic.order().setCustomerCodeText(customer);
        QSignalSpy search(&logic, &Logic::customerSearchRequested);
        QSignalSpy focus(&logic, &Logic::focusRequested);
        logic.order().setValue(QStringLiteral("placa"), typed);
        logic.AchaPlaca();
        QCOMPARE(m_ui->describe(), messages);
        QCOMPARE(search.count(), searches);
        QCOMPARE(logic.order().customerCodeText(), codcli);
        QCOMPARE(logic.order().text(QStringLiteral("modelo")), modelo);
        // When a vehicle was found, the editor's customer record must also be loaded with the same
        // code, and focus must end on the odometer field.
        if (!modelo.isEmpty()) {
            QCOMPARE(logic.order().customer().value(QStringLiteral("codcli")).toString(), codcli);
            QCOMPARE(focus.last().at(0).value<Logic::Field>(), Logic::Field::Km);
        }
    }

    // Each row gives the customer code already entered, the answer to the replacement question,
    // whether the question must be asked, and the customer code expected afterwards.
    void chassisOfAnotherCustomer_data() {
        QTest::addColumn<QString>("customer");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<QString>("codcli");
        // With no customer, the chassis's customer 11 replaces the empty one when the answer is
        // Yes and is left out when it is No.
        QTest::newRow("no customer, replace") << "" << true << true << "11";
        QTest::newRow("no customer, keep") << "" << false << true << "";
        // Customer 1 counts as no customer, so the question is still asked.
        QTest::newRow("customer 1 is not shown: asks") << "1" << true << true << "11";
        // With a real customer already entered, the chassis lookup changes nothing and asks
        // nothing.
        QTest::newRow("customer shown: nothing") << "10" << true << false << "10";
    }
    void chassisOfAnotherCustomer() {
        QFETCH(QString, customer);
        QFETCH(bool, answer);
        QFETCH(bool, asked);
        QFETCH(QString, codcli);
        earlierOrder(32, 11, QStringLiteral("DEF4567"), QStringLiteral("9BD17164G52345678"), "2019-03-01",
                     90000, "FIAT", "PALIO");
        Logic& logic = openNew();
        logic.order().setCustomerCodeText(customer);
        // Blanks around the chassis must be ignored for it to match order 32.
        logic.order().setValue(QStringLiteral("numchassi"), QStringLiteral(" 9BD17164G52345678 "));
        m_ui->answer(answer);
        logic.procuraChassi();
        QCOMPARE(m_ui->describe(),
                 asked ? QStringLiteral(
                             "Atenção|question|Cliente diferente para o CHASSI informado. Deseja substituir?")
                       : QString());
        QCOMPARE(logic.order().customerCodeText(), codcli);
        // The model is filled only when the chassis's customer was taken.
        QCOMPARE(logic.order().text(QStringLiteral("modelo")),
                 codcli == "11" ? QStringLiteral("PALIO") : QString());
    }

    // A chassis containing a quote matches nothing: a warning, then one customer-search request.
    void unknownChassisWithoutCustomer() {
        Logic& logic = openNew();
        QSignalSpy search(&logic, &Logic::customerSearchRequested);
        logic.order().setValue(QStringLiteral("numchassi"), QStringLiteral("9BD'1"));
        logic.procuraChassi();
        QCOMPARE(m_ui->describe(),
                 QStringLiteral("Atenção|warning|Esse chassi não está vinculada a um cliente!"));
        QCOMPARE(search.count(), 1);
    }

    // Each row gives the customer code typed, the ProcuraPlaca flag before the lookup, and the
    // expected picker requests, search requests and plate filled in.
    void customerLookupFillsTheVehicle_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("procuraPlaca");
        QTest::addColumn<int>("pickers");
        QTest::addColumn<int>("searches");
        QTest::addColumn<QString>("placa");
        // Customer 11 has one vehicle in history, so its plate and chassis are filled directly.
        QTest::newRow("one vehicle is filled") << "11" << 1 << 0 << 0 << "DEF4567";
        // Customer 10 has two plates in history, so the vehicle picker is requested and no plate
        // is filled.
        QTest::newRow("two vehicles: the picker") << "10" << 1 << 1 << 0 << "";
        // With ProcuraPlaca at 0, the lookup for a customer with two vehicles does not open the
        // picker.
        QTest::newRow("two vehicles, first lookup of a search: no picker") << "10" << 0 << 0 << 0 << "";
        // Customer 12 has no orders in this test's history, so nothing is filled and nothing is
        // requested.
        QTest::newRow("no vehicles: nothing") << "12" << 1 << 0 << 0 << "";
        // An unknown code, the consumer code 1 and an empty code each produce exactly one
        // customer-search request.
        QTest::newRow("unknown code: the search") << "99" << 1 << 0 << 1 << "";
        QTest::newRow("customer 1: the search") << "1" << 1 << 0 << 1 << "";
        QTest::newRow("empty code: the search once") << "" << 1 << 0 << 1 << "";
    }
    void customerLookupFillsTheVehicle() {
        QFETCH(QString, code);
        QFETCH(int, procuraPlaca);
        QFETCH(int, pickers);
        QFETCH(int, searches);
        QFETCH(QString, placa);
        earlierOrder(30, 10, QStringLiteral("ABC1234"), QString(), "2023-05-01", 50000);
        earlierOrder(31, 10, QStringLiteral("GHI2J34"), QString(), "2023-06-01", 1000, "HONDA", "FIT");
        earlierOrder(32, 11, QStringLiteral("DEF4567"), QStringLiteral("9BD17164G52345678"), "2019-03-01",
                     90000, "FIAT", "PALIO");
        Logic& logic = openNew();
        logic.order().setCustomerCodeText(code);
        logic.setProcuraPlaca(procuraPlaca);
        QSignalSpy picker(&logic, &Logic::vehiclePickerRequested);
        QSignalSpy search(&logic, &Logic::customerSearchRequested);
        logic.ProcuraCliente();
        QCOMPARE(picker.count(), pickers);
        QCOMPARE(search.count(), searches);
        QCOMPARE(logic.order().text(QStringLiteral("placa")), placa);
        if (!placa.isEmpty())
            QCOMPARE(logic.order().text(QStringLiteral("numchassi")), QStringLiteral("9BD17164G52345678"));
        // Whatever the row, ProcuraPlaca() is 1 once the lookup has run.
        QCOMPARE(logic.ProcuraPlaca(), 1);
    }

    // The last reading for plate ABC1234 is 60000, from order 31. Readings below it give two
    // warnings, and equal or higher readings give none.
    void odometer_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("messages");
        const QString both =
            QStringLiteral("Atenção|warning|Kilometragem atual menor que kilometragem anterior!\n"
                           "Atenção|warning|Por favor, informar Kilometragem correta");
        QTest::newRow("below") << "59999" << both;
        QTest::newRow("equal") << "60000"
                               << "";
        QTest::newRow("above") << "60001"
                               << "";
        // The letter O inside "6O000" makes it not a number, so it counts as 0, which is below
        // 60000.
        QTest::newRow("not a number counts as 0") << "6O000" << both;
        // Leaving the field empty is not a reading: nothing to compare.
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("blanks") << "  "
                                << "";
    }
    void odometer() {
        QFETCH(QString, typed);
        QFETCH(QString, messages);
        earlierOrder(30, 10, QStringLiteral("ABC1234"), QString(), "2023-05-01", 50000);
        earlierOrder(31, 10, QStringLiteral("ABC1234"), QString(), "2024-05-01", 60000);
        Logic& logic = openNew();
        logic.order().setValue(QStringLiteral("placa"), QStringLiteral("ABC1234"));
        logic.checaKilometragem(typed);
        QCOMPARE(m_ui->describe(), messages);
    }

    // A plate with no history has no earlier reading, so any reading is accepted silently.
    void odometerOfANewVehicleSaysNothing() {
        Logic& logic = openNew();
        logic.order().setValue(QStringLiteral("placa"), QStringLiteral("NEW0A00"));
        logic.checaKilometragem(QStringLiteral("10"));
        QCOMPARE(m_ui->describe(), QString());
    }

    // Each row gives the field, the text typed and the exact list of suggestions. History holds
    // one vehicle with a dashed plate, and the vehicle table adds plate DEF4568.
    void suggestions_data() {
        QTest::addColumn<Logic::Field>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        // "F45" matches both plates only because the dash in DEF-4567 is skipped when comparing.
        // The second plate comes from the vehicle table, not from order history.
        QTest::newRow("plate, dash ignored, vehicle table too")
            << Logic::Field::Placa << "F45" << QStringList{"DEF-4567", "DEF4568"};
        // Lowercase "ia" finds FIAT, so the match ignores case and can occur inside the word.
        QTest::newRow("brand") << Logic::Field::Marca << "ia" << QStringList{"FIAT"};
        QTest::newRow("model") << Logic::Field::Modelo << "L" << QStringList{"PALIO"};
        QTest::newRow("colour") << Logic::Field::Cor << "RA" << QStringList{"PRATA"};
        QTest::newRow("chassis") << Logic::Field::Chassi << "G5" << QStringList{"9BD17164G52345678"};
        // Quote, percent and underscore are matched as literal characters, not as SQL wildcards,
        // so none of these rows finds anything.
        QTest::newRow("quote") << Logic::Field::Modelo << "O'" << QStringList{};
        QTest::newRow("a percent sign is text") << Logic::Field::Modelo << "%" << QStringList{};
        QTest::newRow("an underscore is text") << Logic::Field::Marca << "F_AT" << QStringList{};
        QTest::newRow("plate, an underscore is text") << Logic::Field::Placa << "F_5" << QStringList{};
    }
    void suggestions() {
        QFETCH(Logic::Field, field);
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        earlierOrder(32, 11, QStringLiteral("DEF-4567"), QStringLiteral("9BD17164G52345678"), "2019-03-01",
                     90000, "FIAT", "PALIO");
        db::exec(QStringLiteral("insert into cadveiculo (placa) values ('DEF4568')"));
        // An editor with no open order suggests nothing, whatever the field.
        Logic idle;
        QCOMPARE(idle.suggestions(field, text), QStringList{});
        QCOMPARE(openNew().suggestions(field, text), expected);
    }

    // Each row gives the role code, the employee and the warning. An active employee or code 0
    // gives none, and inactive employee 6 gives a warning naming the role: R, T or O.
    void inactiveEmployeesWarn_data() {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<int>("codfunc");
        QTest::addColumn<QString>("message");
        QTest::newRow("active") << "T" << 5 << "";
        QTest::newRow("none") << "T" << 0 << "";
        QTest::newRow("responsible") << "R" << 6
                                     << "Atenção|warning|Responsável selecionado não está mais ativo";
        QTest::newRow("technician") << "T" << 6 << "Atenção|warning|Técnico selecionado não está mais ativo";
        QTest::newRow("estimator") << "O" << 6
                                   << "Atenção|warning|Orçamentista selecionado não está mais ativo";
    }
    void inactiveEmployeesWarn() {
        QFETCH(QString, tipo);
        QFETCH(int, codfunc);
        QFETCH(QString, message);
        // Called as a static function, so no editor needs to exist.
        Logic::avisaFuncionarioInativo(tipo, codfunc);
        QCOMPARE(m_ui->describe(), message);
    }

    // Employees are listed by role. Employee 5 counts once among the technicians and once among
    // the estimators, and removing one technician by its id leaves the other role untouched.
    void professionalsOfTheOrder() {
        Logic& logic = openNew();
        logic.inserirProfissional(6, QStringLiteral("T"));
        logic.inserirProfissional(5, QStringLiteral("T"));
        logic.inserirProfissional(5, QStringLiteral("O"));
        const QList<QSqlRecord> tecnicos = logic.profissionais(QStringLiteral("T"));
        QCOMPARE(tecnicos.size(), 2);
        QCOMPARE(tecnicos.first().value(QStringLiteral("nome")).toString(), QStringLiteral("PAULO"));
        logic.excluirProfissional(tecnicos.first().value(QStringLiteral("id")));
        QCOMPARE(logic.profissionais(QStringLiteral("T")).size(), 1);
        QCOMPARE(logic.profissionais(QStringLiteral("O")).size(), 1);
        // The employee choices start with a "none" entry before any real employee.
        QCOMPARE(Logic::funcionarios().first().text, QStringLiteral("<< NENHUM >>"));
    }

    // Each row gives the limit, gross total, discount value typed, expected percentage and
    // warning. 20 of 250 is 8 %. 30 of 250 is 12 %, above the 10 % limit, so both fields go back
    // to 0. With limit 0, 40 of 250 gives 16 %. 33.333 of 100 is stored as 33.33.
    void maximumDiscountChecksTheNewValue_data() {
        QTest::addColumn<double>("maximo");
        QTest::addColumn<double>("bruto");
        QTest::addColumn<double>("desconto");
        QTest::addColumn<double>("percentual");
        QTest::addColumn<QString>("message");
        QTest::newRow("within the limit") << 10.0 << 250.0 << 20.0 << 8.0 << "";
        QTest::newRow("above the limit at once")
            << 10.0 << 250.0 << 30.0 << 0.0 << "Atenção|warning|Máximo desconto permitido atingido";
        QTest::newRow("no limit") << 0.0 << 250.0 << 40.0 << 16.0 << "";
        QTest::newRow("33,333 on 100,00") << 0.0 << 100.0 << 33.333 << 33.33 << "";
    }
    void maximumDiscountChecksTheNewValue() {
        QFETCH(double, maximo);
        QFETCH(double, bruto);
        QFETCH(double, desconto);
        QFETCH(double, percentual);
        QFETCH(QString, message);
        db::exec(QStringLiteral("update cadparametos set MaxDescPed=?"), {maximo});
        Logic& logic = openNew();
        // One line carrying the whole gross value, with no discount on the line itself.
        db::exec(
            QStringLiteral(
                "insert into pedidoitens (numped, codprod, qt, ptabela, punit, vlliq) values (?, 200, 1, "
                "?, ?, ?)"),
            {logic.order().number(), bruto, bruto, bruto});
        logic.order().setValue(QStringLiteral("vldesconto"), desconto);
        // Recalculates from the discount value just set in the buffer, then stores the percentage,
        // the value and the net total.
        logic.order().recalculaDescontoPorValor();
        QCOMPARE(m_ui->describe(), message);
        QCOMPARE(orderValue(logic.order().number(), QStringLiteral("percdesconto")).toDouble(), percentual);
        QCOMPARE(orderValue(logic.order().number(), QStringLiteral("vldesconto")).toDouble(),
                 message.isEmpty() ? desconto : 0.0);
        // The net total is the gross minus the discount that was kept, which is 0 when the limit
        // refused it.
        QCOMPARE(orderValue(logic.order().number(), QStringLiteral("vlliquido")).toDouble(),
                 bruto - (message.isEmpty() ? desconto : 0.0));
    }

    // The line discount percentage is (list − unit) / list × 100. For 100 and 90 that gives 10. A
    // zero list price must give 0 on a reopened order, not null.
    void percentColumnWithAZeroListPrice() {
        earlierOrder(41, 10, QStringLiteral("ABC1234"), QString(), "2024-02-10", 1000);
        db::exec(QStringLiteral("insert into pedidoitens (numped, codprod, qt, ptabela, punit, vlliq) values "
                                "(41, 200, 1, 0, 50, 50), (41, 100, 2, 100, 90, 180)"));
        Logic& logic = openExisting(41);
        const QList<QSqlRecord> existing = logic.itens();
        QCOMPARE(existing.size(), 2);
        QCOMPARE(existing[0].value(QStringLiteral("perdesc")).toDouble(), 0.0);
        QVERIFY(!existing[0].value(QStringLiteral("perdesc")).isNull());
        QCOMPARE(existing[1].value(QStringLiteral("perdesc")).toDouble(), 10.0);
        QCOMPARE(existing[0].value(QStringLiteral("revenda")).toString(), QStringLiteral("N"));
        // A line whose employee is no longer registered still shows.
        db::exec(QStringLiteral("update pedidoitens set codfunc=999 where codprod=100"));
        QCOMPARE(logic.itens().size(), 2);

        // An order started with novo() lists the same zero-list-price line with a null percentage,
        // unlike the reopened order above.
        Logic fresh;
        fresh.novo();
        db::exec(
            QStringLiteral(
                "insert into pedidoitens (numped, codprod, qt, ptabela, punit, vlliq) values (?, 200, 1, 0, "
                "50, 50)"),
            {fresh.order().number()});
        QVERIFY(fresh.itens().first().value(QStringLiteral("perdesc")).isNull());
    }

    // Each row gives whether the order is reopened, the user's permission flag, and the outcomes.
    // Permission only matters on reopened orders, and only a reopened order's deletion queues a
    // ticket.
    void removingALine_data() {
        QTest::addColumn<bool>("existing");
        QTest::addColumn<QString>("permission");
        QTest::addColumn<bool>("removed");
        QTest::addColumn<int>("tickets");
        QTest::addColumn<QString>("messages");
        const QString ask = QStringLiteral("Pergunta|question|Tem certeza de que quer excluir esse item?");
        QTest::newRow("new order needs no permission") << false << "N" << true << 0 << ask;
        QTest::newRow("existing order, allowed") << true << "S" << true << 1 << ask;
        QTest::newRow("existing order, not allowed")
            << true << "N" << false << 0 << "Atenção|warning|Usuario sem permissão para excluir itens";
    }
    void removingALine() {
        QFETCH(bool, existing);
        QFETCH(QString, permission);
        QFETCH(bool, removed);
        QFETCH(int, tickets);
        QFETCH(QString, messages);
        // User 7 is the session user, the same code new orders receive in novoInsertsTheDefaults.
        db::exec(QStringLiteral(
                     "insert into cadusuario (codusur, login, ExcluiItemPedido) values (7, 'JULIANA', ?)"),
                 {permission});
        qlonglong n = 41;
        if (existing) {
            earlierOrder(41, 10, QStringLiteral("ABC1234"), QString(), "2024-02-10", 1000);
            db::exec(QStringLiteral("update pedido set status='A' where numped=41"));
            openExisting(41);
        } else {
            n = openNew().order().number();
        }
        // A printed line (impresso "S") on box 4, so deleting it on a reopened order must queue a
        // "C" ticket for 2 units.
        db::exec(QStringLiteral(
                     "insert into pedidoitens (numped, codprod, qt, ptabela, punit, vlliq, impresso, codbox) "
                     "values (?, 100, 2, 50, 50, 100, 'S', 4)"),
                 {n});
        // Stock is set to 8 so that giving back the 2 units must reach exactly 10.
        db::exec(QStringLiteral("update cadprod set qtestoque = 8 where codprod = 100"));
        m_ui->answer(true);
        m_logic->excluirItem(m_logic->itens().first());
        QCOMPARE(m_ui->describe(), messages);
        QCOMPARE(db::scalar(QStringLiteral("select count(*) from pedidoitens")).toInt(), removed ? 0 : 1);
        QCOMPARE(db::scalar(QStringLiteral("select qtestoque from cadprod where codprod=100")).toDouble(),
                 removed ? 10.0 : 8.0);
        QCOMPARE(db::scalar(QStringLiteral(
                                "select count(*) from imprimir where TIPO='C' and CodBox=4 and qtde=2 and "
                                "impressao='N'"))
                     .toInt(),
                 tickets);
        // With no lines left, the totals, net and cost are 0, and the commission and profit
        // percentages stay null because there is no total to divide by.
        if (removed) {
            // Totals of an order left without lines: zeros, and no percentage over a zero total.
            QCOMPARE(
                orderValue(n, QStringLiteral(
                                  "concat_ws('|', vltotal, vlliquido, vlcusto, ifnull(PercComiss, 'null'), "
                                  "ifnull(perlucroreal, 'null'))"))
                    .toString(),
                QStringLiteral("0|0|0|null|null"));
        }
    }

    // Each row gives the limit, percentage, stored gross total and expected value. The lines add
    // up to 250, so 10 % is 25 whether the stored total is 250, missing or a stale 150. The gross
    // must therefore come from the lines.
    void discountByPercentage_data() {
        QTest::addColumn<double>("maximo");
        QTest::addColumn<double>("percentual");
        QTest::addColumn<QVariant>("vltotal"); // the gross total stored in the order row
        QTest::addColumn<double>("valor");
        QTest::addColumn<QString>("message");
        QTest::newRow("10 % of 250,00") << 0.0 << 10.0 << QVariant(250) << 25.0 << "";
        // 10 % is above a 5 % limit, so the value and percentage are both stored as 0.
        QTest::newRow("above the limit")
            << 5.0 << 10.0 << QVariant(250) << 0.0 << "Atenção|warning|Máximo desconto permitido atingido";
        QTest::newRow("totals never stored") << 0.0 << 10.0 << QVariant() << 25.0 << "";
        QTest::newRow("stored before the last line") << 0.0 << 10.0 << QVariant(150) << 25.0 << "";
    }
    void discountByPercentage() {
        QFETCH(double, maximo);
        QFETCH(double, percentual);
        QFETCH(QVariant, vltotal);
        QFETCH(double, valor);
        QFETCH(QString, message);
        db::exec(QStringLiteral("update cadparametos set MaxDescPed=?"), {maximo});
        Logic& logic = openNew();
        db::exec(
            QStringLiteral(
                "insert into pedidoitens (numped, codprod, qt, ptabela, punit, vlliq) values (?, 200, 1, "
                "150, 150, 150), (?, 100, 1, 100, 100, 100)"),
            {logic.order().number(), logic.order().number()});
        // Writes the stored total directly, then refreshes the editor so its buffer holds that
        // total before recalculating.
        db::exec(QStringLiteral("update pedido set vltotal=? where numped=?"),
                 {vltotal, logic.order().number()});
        logic.order().refresh();
        logic.order().setValue(QStringLiteral("percdesconto"), percentual);
        logic.order().recalculaDescontoPorPercentual();
        QCOMPARE(m_ui->describe(), message);
        QCOMPARE(orderValue(logic.order().number(), QStringLiteral("vldesconto")).toDouble(), valor);
        QCOMPARE(orderValue(logic.order().number(), QStringLiteral("percdesconto")).toDouble(),
                 message.isEmpty() ? 10.0 : 0.0);
        // The editor's buffer must receive the same discount value that was written to the table.
        QCOMPARE(logic.order().value(QStringLiteral("vldesconto")).toDouble(), valor);
    }

    // A discount recalculation that fails halfway stores nothing of it; the typed value stays to retry.
    void aFailedDiscountStoresNothing_data() {
        QTest::addColumn<bool>("byPercentage");
        QTest::newRow("value typed") << false;
        QTest::newRow("percentage typed") << true;
    }
    void aFailedDiscountStoresNothing() {
        QFETCH(bool, byPercentage);
        Logic& logic = openNew();
        const qlonglong n = logic.order().number();
        db::exec(
            QStringLiteral("insert into pedidoitens (numped, codprod, qt, ptabela, punit, vlliq) values (?, "
                           "200, 1, 250, 250, 250)"),
            {n});
        // The totals' store is refused, after the discount itself was written.
        db::exec(QStringLiteral("create trigger refuse_totals before update on pedido for each row "
                                "if not (new.vltotal <=> old.vltotal) then "
                                "signal sqlstate '45000' set message_text = 'totais recusados'; end if"));
        if (byPercentage) {
            logic.order().setValue(QStringLiteral("percdesconto"), 10);
            QVERIFY_THROWS_EXCEPTION(db::Error, logic.order().recalculaDescontoPorPercentual());
        } else {
            logic.order().setValue(QStringLiteral("vldesconto"), 25);
            QVERIFY_THROWS_EXCEPTION(db::Error, logic.order().recalculaDescontoPorValor());
        }
        // Both discount columns are still empty or 0 in the table after the error.
        QCOMPARE(
            orderValue(n, QStringLiteral("concat_ws('|', ifnull(vldesconto, 0), ifnull(percdesconto, 0))"))
                .toString(),
            QStringLiteral("0|0"));
        // The typed value stays in the buffer as a pending change, so the recalculation can be
        // retried.
        QVERIFY(logic.order().isModified());
    }

    // The row can't be stored: the defect window does not open, or its defect would be filed for a
    // customer the order does not have.
    void aFailedPostKeepsTheDefectWindowClosed() {
        Logic& logic = openNew();
        logic.order().setCustomerCodeText(QStringLiteral("10"));
        // A 300-character colour cannot be stored, so posting the row fails and raises db::Error.
        logic.order().setValue(QStringLiteral("Cor"), QString(300, u'A'));
        QVERIFY_THROWS_EXCEPTION(db::Error, logic.podeAbrirDefeito());
        // The customer typed before the failure must not have reached the table.
        QVERIFY(orderValue(logic.order().number(), QStringLiteral("codcli")).isNull());
    }

    // The closing after the Yes stands or falls as a whole.
    void aFailedClosingLeavesTheOrderOpen() {
        // Order 40's position 7 means that a successful close here takes 8.
        earlierOrder(40, 11, QStringLiteral("XYZ9876"), QString(), QStringLiteral("2024-01-10"), 1000, "VW",
                     "GOL", 7);
        Logic& logic = openNew();
        const qlonglong n = logic.order().number();
        logic.order().setCustomerCodeText(QStringLiteral("10"));
        addDefect(n);
        addLine(n, 200, 1, 80);
        // Refuses only the final stamping of the exit time, so every earlier write of the closing
        // must be undone with it.
        db::exec(QStringLiteral("create trigger refuse_exit before update on pedido for each row "
                                "if new.HrSaida is not null then "
                                "signal sqlstate '45000' set message_text = 'saida recusada'; end if"));
        m_ui->answer(true);
        // The database error escapes salvar() and the editor stays in EditingNew.
        QVERIFY_THROWS_EXCEPTION(db::Error, logic.salvar());
        QCOMPARE(logic.state(), Logic::State::EditingNew);
        // The queue position and the technician were not kept, the defect is still "D" and the
        // customer's last visit is still empty, so nothing of the failed closing remains.
        QCOMPARE(
            orderValue(n, QStringLiteral("concat_ws('|', Sequencia, ifnull(tecnico, 'null'))")).toString(),
            QStringLiteral("0|null"));
        QCOMPARE(
            db::scalar(QStringLiteral("select status from problemaitens where numped=?"), {n}).toString(),
            QStringLiteral("D"));
        QVERIFY(db::scalar(QStringLiteral("select dtultvisita from cadcliente where codcli=10")).isNull());
        // Saved again once the cause is gone, everything is stored, the technician included.
        db::exec(QStringLiteral("drop trigger refuse_exit"));
        m_ui->answer(true);
        logic.salvar();
        QCOMPARE(logic.state(), Logic::State::IdleAfterSave);
        // Once the trigger is dropped, a second Yes closes the order fully, with position 8 and
        // technician 5.
        QCOMPARE(orderValue(n, QStringLiteral("concat_ws('|', Sequencia, tecnico)")).toString(),
                 QStringLiteral("8|5"));
    }

    // Another workstation is taking its queue place: this save waits and takes the next one.
    void twoWorkstationsSavingAtOnceGetTwoPlaces() {
        // Order 40 holds position 7. Orders 41 and 42 both compete for the next positions.
        earlierOrder(40, 11, QStringLiteral("XYZ9876"), QString(), QStringLiteral("2024-01-10"), 1000, "VW",
                     "GOL", 7);
        earlierOrder(41, 10, QStringLiteral("ABC1234"), QString(), QStringLiteral("2024-02-10"), 1000);
        earlierOrder(42, 12, QStringLiteral("DEF4567"), QString(), QStringLiteral("2024-02-10"), 1000);
        addDefect(41);
        addLine(41, 200, 1, 80);
        Logic& logic = openExisting(41);
        // Opens a separate connection that queues order 42 while this editor saves order 41.
        OtherWorkstation other(m_db->params());
        other.start([](const QSqlDatabase& database) { orders::enfileira(42, database); }, 700);
        other.waitUntilDone();
        m_ui->answer(true);
        logic.salvar();
        QCOMPARE(other.finish(), QString());
        // The other workstation's order takes 8 and this one 9, so the two saves never share a
        // position.
        QCOMPARE(orderValue(42, QStringLiteral("Sequencia")).toInt(), 8);
        QCOMPARE(orderValue(41, QStringLiteral("Sequencia")).toInt(), 9);
    }

    // The cash desk invoices the order while it is being cancelled: the cancel waits and refuses.
    void cancelWaitsForTheCashDesk() {
        // The cash desk's separate connection invoices the order while it is being cancelled.
        Logic& logic = openNew();
        const qlonglong n = logic.order().number();
        addLine(n, 100, 2, 50);
        OtherWorkstation caixa(m_db->params());
        caixa.start(
            [n](const QSqlDatabase& database) {
                db::exec(QStringLiteral("update pedido set dtfatura=current_date where numped=?"), {n},
                         database);
            },
            700);
        caixa.waitUntilDone();
        m_ui->answer(true);
        // Even with Yes, the cancel must see the invoice and refuse: the last prompt is the
        // invoiced warning, and the order, its line and the stock of 10 are unchanged.
        logic.cancelar();
        QCOMPARE(caixa.finish(), QString());
        QCOMPARE(m_ui->shown.last().text, QStringLiteral("Pedido já faturado no caixa"));
        QCOMPARE(db::scalar(QStringLiteral("select count(*) from pedidoitens where numped=?"), {n}).toInt(),
                 1);
        QVERIFY(orderValue(n, QStringLiteral("numped")).isValid());
        QCOMPARE(db::scalar(QStringLiteral("select qtestoque from cadprod where codprod=100")).toDouble(),
                 10.0);
    }

    // Each row gives the customer's sale type, whether this order has a product from section 1,
    // and whether payment choices are enabled. Payment is only locked for a taxi customer whose
    // own order contains section 1.
    void paymentDropDownsOfATaxiDriver_data() {
        QTest::addColumn<QString>("tipovenda");
        QTest::addColumn<bool>("sectionOneHere");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("direct sale") << "V" << true << true;
        QTest::newRow("taxi, part of section 1 on this order") << "T" << true << false;
        QTest::newRow("taxi, section 1 only on another order") << "T" << false << true;
    }
    void paymentDropDownsOfATaxiDriver() {
        QFETCH(QString, tipovenda);
        QFETCH(bool, sectionOneHere);
        QFETCH(bool, enabled);
        db::exec(QStringLiteral("update cadcliente set tipovenda=? where codcli=10"), {tipovenda});
        db::exec(QStringLiteral("update cadprod set codsecao=1 where codprod=100"));
        earlierOrder(40, 11, QStringLiteral("XYZ9876"), QString(), "2024-01-10", 1000);
        Logic& logic = openNew();
        logic.order().setCustomerCodeText(QStringLiteral("10"));
        // The section-1 product goes either into this order or into order 40, while product 200
        // always goes into this order.
        db::exec(
            QStringLiteral("insert into pedidoitens (numped, codprod, qt) values (?, 100, 1), (?, 200, 1)"),
            {sectionOneHere ? logic.order().number() : 40, logic.order().number()});
        QCOMPARE(logic.pagamentoHabilitado(), enabled);
    }

    // The special discount is refused with a warning when no order is open, and allowed once a new
    // order exists.
    void specialDiscountNeedsAnOpenOrder() {
        Logic idle;
        QVERIFY(!idle.descontoEspecialPermitido());
        QCOMPARE(
            m_ui->describe(),
            QStringLiteral("Atenção|warning|Rotina somente pode ser acessada se tiver um pedido aberto"));
        QVERIFY(openNew().descontoEspecialPermitido());
    }
};

// Runs the test class with a non-GUI application object, since the editor logic needs no widgets.
QTEST_GUILESS_MAIN(OsEditorTest)
#include "tst_oseditor.moc"
