/*
 * Exercises ServiceOrder and the workshop queue against a fresh test database that init seeds for
 * every test function and data row: customer 10, product 1 with stock 10, and order 50 with a
 * single line of quantity 2 at 40. Each test opens its own ServiceOrder and checks the stored rows
 * afterwards, not the object's state. The concurrency tests run SQL on separate OtherWorkstation
 * connections, so the order under test meets rows that another session has locked, deleted or
 * numbered. ScriptedInteraction records any dialog the code shows, and an empty describe() means
 * none appeared.
 */
#include "OtherWorkstation.h"
#include "ScriptedInteraction.h"
#include "TestDatabase.h"
#include "db/Database.h"
#include "orders/ServiceOrder.h"
#include "orders/WorkshopQueue.h"

#include <QSignalSpy>
#include <QSqlQuery>
#include <QTest>
#include <functional>
#include <memory>

using namespace testing;
using orders::ServiceOrder;
using Action = std::function<void(ServiceOrder&)>;
// Registering Action as a metatype is what lets addColumn and QFETCH carry a lambda as a data row.
Q_DECLARE_METATYPE(Action)

namespace {
// Reads the stored stock of product 1, so the assertions see what was committed rather than what
// any object holds.
double stock() {
    return db::scalar(QStringLiteral("select qtestoque from cadprod where codprod=1")).toDouble();
}
// Order 50 is seeded with exactly one line, so this scalar is that line's coditem.
QVariant theLine() {
    return db::scalar(QStringLiteral("select coditem from pedidoitens where numped=50"));
}
} // namespace

// The open order announces each change itself, and only as much as changed: a typed field
// must not make the windows re-read the whole order.
class ServiceOrderTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<ScriptedInteraction> m_ui;

private Q_SLOTS:
    // Order 50 is a type 'I' order whose line, 2 at 40, totals 80, and the product starts with 10
    // in stock.
    void init() {
        m_db = std::make_unique<TestDatabase>();
        m_ui = std::make_unique<ScriptedInteraction>();
        db::exec(QStringLiteral("insert into cadcliente (codcli, cliente) values (10, 'ANA')"));
        db::exec(QStringLiteral("insert into cadprod (codprod, descricao, revenda, punit, qtestoque) values "
                                "(1, 'FILTRO', 'S', 40, 10)"));
        db::exec(QStringLiteral("insert into pedido (numped, codcli, tipopedido, TipoOS, status, vldesconto, "
                                "percdesconto) values (50, 10, 'I', 'S', 'I', 0, 0)"));
        db::exec(QStringLiteral("insert into pedidoitens (numped, codprod, codcli, qt, punit, vlliq) values "
                                "(50, 1, 10, 2, 40, 80)"));
    }
    void cleanup() {
        m_ui.reset();
        m_db.reset();
    }

    // Expected signal counts per action: a typed field emits only fieldChanged; a typed customer
    // code emits fieldChanged and customerChanged; copying a record, storing totals and giving a
    // discount each emit one changed; closing emits changed and customerChanged.
    void changesAreAnnounced_data() {
        QTest::addColumn<Action>("action");
        QTest::addColumn<int>("changed");
        QTest::addColumn<int>("fieldChanged");
        QTest::addColumn<int>("customerChanged");
        QTest::newRow("typed field") << Action([](ServiceOrder& o) {
            o.setValue(QStringLiteral("placa"), QStringLiteral("ABC1234"));
        }) << 0 << 1 << 0;
        QTest::newRow("customer code typed")
            << Action([](ServiceOrder& o) { o.setCustomerCodeText(QStringLiteral("10")); }) << 0 << 1 << 1;
        QTest::newRow("vehicle copied") << Action([](ServiceOrder& o) {
            QSqlQuery vehicle = db::exec(QStringLiteral("select 'XYZ9876' placa, 'GOL' modelo"));
            vehicle.next();
            o.copy(vehicle.record(), {QStringLiteral("placa"), QStringLiteral("modelo")});
        }) << 1 << 0 << 0;
        QTest::newRow("totals stored") << Action([](ServiceOrder& o) { o.gravaTotais(); }) << 1 << 0 << 0;
        QTest::newRow("discount given")
            << Action([](ServiceOrder& o) { o.aplicaDesconto(core::Money::whole(8)); }) << 1 << 0 << 0;
        QTest::newRow("closed") << Action([](ServiceOrder& o) { o.close(); }) << 1 << 0 << 1;
    }
    void changesAreAnnounced() {
        QFETCH(Action, action);
        QFETCH(int, changed);
        QFETCH(int, fieldChanged);
        QFETCH(int, customerChanged);
        ServiceOrder order;
        QVERIFY(order.open(50));
        // The spies are attached after open, so whatever loading emits is not counted.
        QSignalSpy changes(&order, &ServiceOrder::changed);
        QSignalSpy fields(&order, &ServiceOrder::fieldChanged);
        QSignalSpy customers(&order, &ServiceOrder::customerChanged);
        action(order);
        QCOMPARE(changes.count(), changed);
        QCOMPARE(fields.count(), fieldChanged);
        QCOMPARE(customers.count(), customerChanged);
        // No dialog may appear for any of these actions.
        QCOMPARE(m_ui->describe(), QString());
    }

    void aVanishedOrderDoesNotOpen() {
        ServiceOrder order;
        // Order 51 was never seeded, so open fails and the object stays unloaded.
        QVERIFY(!order.open(51));
        QVERIFY(!order.isLoaded());
    }

    // The order goes with its lines, and their stock comes back, together.
    void deletingGivesTheStockBack() {
        ServiceOrder order;
        QVERIFY(order.open(50));
        // Taking 2 from the seeded 10 and then deleting must end at 10 again, so excluir has to
        // return the line's quantity along with the rows.
        order.tiraEstoque(1, 2);
        order.excluir();
        QVERIFY(!order.isLoaded());
        QCOMPARE(db::scalar(QStringLiteral("select count(*) from pedido where numped=50")).toInt(), 0);
        QCOMPARE(db::scalar(QStringLiteral("select count(*) from pedidoitens where numped=50")).toInt(), 0);
        QCOMPARE(db::scalar(QStringLiteral("select qtestoque from cadprod where codprod=1")).toDouble(),
                 10.0);
    }

    // Another workstation is removing the same line: this one waits for it and gives nothing back.
    void aLineRemovedTwiceGivesItsStockBackOnce() {
        // The line's key is read before the other session deletes it, because afterwards theLine()
        // would find nothing.
        const QVariant coditem = theLine();
        ServiceOrder order;
        QVERIFY(order.open(50));
        OtherWorkstation other(m_db->params());
        other.start(
            [coditem](const QSqlDatabase& database) {
                // The other session locks the line, deletes it and returns its 2 to stock itself,
                // which makes 10 + 2 = 12.
                db::exec(QStringLiteral("select qt from pedidoitens where coditem=? for update"), {coditem},
                         database);
                db::exec(QStringLiteral("delete from pedidoitens where coditem=?"), {coditem}, database);
                db::exec(QStringLiteral("update cadprod set qtestoque=qtestoque+2 where codprod=1"), {},
                         database);
            },
            700);
        other.waitUntilDone();
        int tickets = 0;
        // With the line already gone, removeLinha reports false and never calls the ticket
        // callback.
        QVERIFY(!order.removeLinha(coditem, [&tickets](const QSqlRecord&) { ++tickets; }));
        QCOMPARE(other.finish(), QString());
        // 12 is the seed of 10 plus the other session's 2; this order adds nothing on top.
        QCOMPARE(stock(), 12.0);
        QCOMPARE(tickets, 0);
    }

    // Whether the lines hold stock is the stored order's type, not the one this workstation read.
    void aLineOfAnOrderTurnedBudgetElsewhereGivesNothingBack() {
        ServiceOrder order;
        QVERIFY(order.open(50));
        // The stored type changes after this object read the order, and removal must follow the
        // stored value.
        db::exec(QStringLiteral("update pedido set tipopedido='O' where numped=50"));
        QVERIFY(order.removeLinha(theLine(), [](const QSqlRecord&) {}));
        QCOMPARE(db::scalar(QStringLiteral("select count(*) from pedidoitens")).toInt(), 0);
        // The line is gone, yet stock stays at the seeded 10, because for type 'O' nothing is
        // given back.
        QCOMPARE(stock(), 10.0);
    }

    // Two workstations queueing 25 orders each at the same time: 50 different places.
    void queuePlacesAreUniqueAcrossWorkstations() {
        // Orders 100 to 149 are added as fifty candidates for the queue.
        for (int n = 100; n < 150; ++n)
            db::exec(QStringLiteral("insert into pedido (numped, tipopedido, TipoOS, status) values (?, 'I', "
                                    "'S', 'A')"),
                     {n});
        // Returns a job that queues 25 consecutive orders on the connection it is given: 100 to
        // 124 for the first session and 125 to 149 for the second.
        const auto queue = [](int first) {
            return [first](const QSqlDatabase& database) {
                for (int n = first; n < first + 25; ++n)
                    orders::enfileira(n, database);
            };
        };
        OtherWorkstation first(m_db->params());
        OtherWorkstation second(m_db->params());
        first.start(queue(100));
        second.start(queue(125));
        QCOMPARE(first.finish(), QString());
        QCOMPARE(second.finish(), QString());
        // Fifty distinct places for fifty orders and a highest place of 50: as long as places are
        // positive, that is exactly 1 to 50, with no place reused or skipped.
        QCOMPARE(
            db::scalar(QStringLiteral("select count(distinct Sequencia) from pedido where numped >= 100"))
                .toInt(),
            50);
        QCOMPARE(db::scalar(QStringLiteral("select max(Sequencia) from pedido")).toInt(), 50);
    }

    void queueingAVanishedOrderIsAnError() {
        // Order 99 does not exist, so enfileira throws, and the queue's ultima is still expected
        // to read -1 afterwards.
        QVERIFY_THROWS_EXCEPTION(db::Error, orders::enfileira(99));
        QCOMPARE(db::scalar(QStringLiteral("select ultima from filaoficina")).toInt(), -1);
    }
};

// No widgets are used, so a QCoreApplication-based main is enough.
QTEST_GUILESS_MAIN(ServiceOrderTest)
#include "tst_serviceorder.moc"
