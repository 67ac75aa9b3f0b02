/*
 * Runs bulk::BulkGenerator on throwaway TestDatabase instances and checks the generated workshop
 * data. The checks cover row counts derived from the BulkSize given, the spread of statuses,
 * types, plates and vehicles, and a fixed set of consistency rules plus valid CPF/CNPJ check
 * digits that must hold after any run. smallSize() scales customers and products from the order
 * count, validTaxNumber() recomputes check digits, and checkConsistency() is shared by the slots
 * that generate data. A last slot confirms that bad sizes are refused before any row is written.
 */
#include "TestDatabase.h"
#include "bulk/BulkGenerator.h"
#include "db/Database.h"

#include <QRegularExpression>
#include <QTest>

using namespace testing;

namespace {

// Small enough for seconds, with a chunk that leaves a partial last one.
bulk::BulkSize smallSize(qint64 orders) {
    // With 2000 orders this gives 333 customers and 200 products, and a chunk of 700 splits the
    // orders into 700 + 700 + 600.
    bulk::BulkSize size;
    size.orders = orders;
    size.customers = orders / 6;
    size.products = orders / 10;
    size.employees = 12;
    size.chunk = 700;
    return size;
}

// Each query passed here returns one number; a null result converts to 0.
qint64 count(const QString& sql) {
    return db::scalar(sql).toLongLong();
}

// Modulo-11 check digits of a CPF (11 digits) or CNPJ (14): weights 2..9 from the right.
bool validTaxNumber(const QString& text, const QRegularExpression& shape) {
    // The shape regex fixes the digit count and punctuation, so d holds 11 or 14 digits and the
    // indexing below stays in range.
    if (!shape.match(text).hasMatch())
        return false;
    QList<int> d;
    for (QChar c : text)
        if (c.isDigit())
            d << c.digitValue();
    const bool cnpj = d.size() == 14;
    // check(n) weighs the first n digits. For a CPF the weights run from n+1 down to 2 (10..2 for
    // the first check digit, 11..2 for the second). For a CNPJ they cycle 2..9 from the right,
    // giving 5,4,3,2,9,8,7,6,5,4,3,2 over twelve digits.
    const auto check = [&](int n) {
        int sum = 0;
        for (int i = 0; i < n; ++i)
            sum += d[i] * (cnpj ? 2 + (n - 1 - i) % 8 : n + 1 - i);
        // A remainder of 0 or 1 gives digit 0; otherwise the digit is 11 minus the remainder, so a
        // remainder of 5 gives 6.
        return sum % 11 < 2 ? 0 : 11 - sum % 11;
    };
    // The second check digit is computed over every digit before it, including the first check
    // digit.
    return check(d.size() - 2) == d[d.size() - 2] && check(d.size() - 1) == d[d.size() - 1];
}

const QRegularExpression kCpf(QStringLiteral("^\\d{3}\\.\\d{3}\\.\\d{3}-\\d{2}$"));
const QRegularExpression kCnpj(QStringLiteral("^\\d{2}\\.\\d{3}\\.\\d{3}/\\d{4}-\\d{2}$"));

} // namespace

class BulkTest : public QObject {
    Q_OBJECT

    // What must hold over the whole database after any run: each query counts the rows
    // that break one rule.
    void checkConsistency() {
        // Money comparisons tolerate differences under 0.005. The plate rule is case sensitive
        // through (?-i) and accepts three letters followed by either a digit, a letter or digit
        // and two digits, or a dash and four digits. The odometer rule compares each reading with
        // the previous order of the same chassis, ordered by date and then by order number.
        const std::pair<const char*, const char*> rules[] = {
            {"line without its order", "select count(*) from pedidoitens i left join pedido p on p.numped = "
                                       "i.numped where p.numped is null"},
            {"line without its product", "select count(*) from pedidoitens i left join cadprod c on "
                                         "c.codprod = i.codprod where c.codprod is null"},
            {"line whose defect belongs to another order",
             "select count(*) from pedidoitens i left join problemaitens d on d.codproblema = i.codproblema "
             "where i.codproblema <> 0 and (d.numped is null or d.numped <> i.numped)"},
            {"service order line without a defect",
             "select count(*) from pedidoitens i join pedido p on p.numped = i.numped "
             "where p.TipoOS = 'S' and ifnull(i.codproblema, 0) = 0"},
            {"line of another customer than its order", "select count(*) from pedidoitens i join pedido p on "
                                                        "p.numped = i.numped where i.codcli <> p.codcli"},
            {"line whose net value is not qt * punit",
             "select count(*) from pedidoitens where abs(vlliq - qt * punit) >= 0.005"},
            {"order without its customer", "select count(*) from pedido p left join cadcliente c on c.codcli "
                                           "= p.codcli where c.codcli is null"},
            // A deleted order ('C') keeps the totals it had and loses its lines.
            {"order whose totals are not its lines",
             "select count(*) from pedido p left join (select numped, sum(vlliq) t, sum(pcusto * qt) c "
             "from pedidoitens group by numped) s on s.numped = p.numped where p.tipopedido <> 'C' and "
             "(abs(p.vltotal - ifnull(s.t, 0)) >= 0.005 or abs(p.vlcusto - ifnull(s.c, 0)) >= 0.005 "
             "or abs(p.vlliquido - (p.vltotal - p.vldesconto)) >= 0.005)"},
            {"defect without its order", "select count(*) from problemaitens d left join pedido p on "
                                         "p.numped = d.numped where p.numped is null"},
            {"technician row of a missing order or employee",
             "select count(*) from tecnicos t left join pedido p on p.numped = t.numped "
             "left join cadfunc f on f.codfunc = t.codfunc where p.numped is null or f.codfunc is null"},
            {"appointment of a missing customer", "select count(*) from cadagenda a left join cadcliente c "
                                                  "on c.codcli = a.codcli where c.codcli is null"},
            {"negative stock", "select count(*) from cadprod where qtestoque < 0"},
            {"plate of another shape", "select count(*) from pedido where placa is not null and "
                                       "placa not regexp '(?-i)^[A-Z]{3}([0-9][A-Z0-9][0-9]{2}|-[0-9]{4})$'"},
            {"chassis of another length",
             "select count(*) from pedido where numchassi is not null and length(numchassi) <> 17"},
            {"chassis under two plates", "select count(*) from (select numchassi from pedido where numchassi "
                                         "is not null group by numchassi "
                                         "having count(distinct replace(placa, '-', '')) > 1) x"},
            {"vehicle in an order before its model year",
             "select count(*) from pedido where ano > year(dtpedido) + 1"},
            {"odometer going back",
             "select count(*) from (select kilometragem km, lag(kilometragem) over (partition by numchassi "
             "order by dtpedido, numped) anterior from pedido where numchassi is not null) x where km < "
             "anterior"},
            {"customer registered after his first order",
             "select count(*) from cadcliente where dtcadastro > dtprimeiroservico"},
        };
        // Every rule query must return zero; a failure reports the rule's name.
        for (const auto& [rule, sql] : rules)
            QVERIFY2(count(QString::fromLatin1(sql)) == 0, rule);

        // Customers are checked as CNPJ when tipofj is 'J' and as CPF otherwise, and employees
        // with a CPF join the list as 'F'. Customer 1 is left out of the check.
        QSqlQuery q =
            db::exec(QStringLiteral("select tipofj, cpf, cnpj from cadcliente where codcli <> 1 "
                                    "union all select 'F', cpf, null from cadfunc where cpf is not null"));
        while (q.next()) {
            const bool company = q.value(0).toString() == QLatin1String("J");
            const QString number = q.value(company ? 2 : 1).toString();
            QVERIFY2(validTaxNumber(number, company ? kCnpj : kCpf), qPrintable(number));
        }
    }

private Q_SLOTS:
    // Generates 2000 orders on an empty database. The customer, product and employee counts follow
    // from smallSize, and the line, defect and technician counts returned by run() must match the
    // tables. Four to six lines per order are expected, and the appointment count is checked as a
    // fixed 80.
    void freshDatabaseHoldsAWorkshopsShapes() {
        TestDatabase database;
        bulk::BulkGenerator generator(db::connection());
        const bulk::BulkCounts added = generator.run(smallSize(2000));

        QCOMPARE(count(QStringLiteral("select count(*) from pedido")), 2000);
        QCOMPARE(count(QStringLiteral("select count(*) from cadcliente")), 333);
        QCOMPARE(count(QStringLiteral("select count(*) from cadprod")), 200);
        QCOMPARE(count(QStringLiteral("select count(*) from cadfunc")), 12);
        QCOMPARE(added.orders, 2000);
        QCOMPARE(count(QStringLiteral("select count(*) from pedidoitens")), added.lines);
        QCOMPARE(count(QStringLiteral("select count(*) from problemaitens")), added.problems);
        QCOMPARE(count(QStringLiteral("select count(*) from tecnicos")), added.technicians);
        QCOMPARE(count(QStringLiteral("select count(*) from cadagenda")), 80);
        QVERIFY2(added.lines >= 4 * 2000 && added.lines <= 6 * 2000,
                 qPrintable(QString::number(added.lines)));
        checkConsistency();

        // Every state and type, mostly internal service orders, over five years up to today.
        QCOMPARE(
            db::scalar(QStringLiteral("select group_concat(distinct status order by status) from pedido")),
            QVariant(QStringLiteral("A,E,F,I,O,P,R")));
        QCOMPARE(db::scalar(QStringLiteral("select group_concat(distinct tipopedido order by tipopedido) "
                                           "from pedido")),
                 QVariant(QStringLiteral("B,C,E,I,O")));
        // More than 1600 of the 2000 orders must have type 'I', and more than 1850 must have
        // TipoOS 'S', whose lines checkConsistency requires to carry a defect.
        QVERIFY(count(QStringLiteral("select count(*) from pedido where tipopedido = 'I'")) > 1600);
        QVERIFY(count(QStringLiteral("select count(*) from pedido where TipoOS = 'S'")) > 1850);
        QVERIFY(count(QStringLiteral("select datediff(max(dtpedido), min(dtpedido)) from pedido")) > 4 * 365);
        QCOMPARE(count(QStringLiteral("select count(*) from pedido where dtpedido > curdate()")), 0);
        QVERIFY(count(QStringLiteral("select count(*) from cadprod where revenda = 'N'")) >= 40);
        QVERIFY(count(QStringLiteral("select count(*) from cadcliente where tipofj = 'J'")) > 0);

        // Both plate formats; about 1% still with the dash.
        QVERIFY(count(QStringLiteral(
                    "select count(*) from pedido where placa regexp '(?-i)^[A-Z]{3}[0-9]{4}$'")) > 0);
        QVERIFY(count(QStringLiteral("select count(*) from pedido where placa regexp "
                                     "'(?-i)^[A-Z]{3}[0-9][A-Z][0-9]{2}$'")) > 0);
        // With 2000 orders, 4 to 60 dashed plates allows roughly 0.2% to 3% around the expected
        // 1%.
        const qint64 dashed = count(QStringLiteral("select count(*) from pedido where placa like '%-%'"));
        QVERIFY2(dashed >= 4 && dashed <= 60, qPrintable(QString::number(dashed)));

        // Vehicles come back, sometimes with another customer.
        QVERIFY(count(QStringLiteral(
                    "select count(*) from (select numchassi from pedido where numchassi is not null "
                    "group by numchassi having count(*) > 2) x")) > 100);
        QVERIFY(count(QStringLiteral(
                    "select count(*) from (select numchassi from pedido where numchassi is not null "
                    "group by numchassi having count(distinct codcli) > 1) x")) > 10);
    }

    // Starts from the demo data and runs twice with 600 orders each. It expects exactly 1200 more
    // orders and 100 more customers per run, with demo customer 2 unchanged. Bays and brands are
    // counted after the first run, so the second run must add none.
    void runsAgainOnTopOfTheDemo() {
        TestDatabase database(TestDatabase::Demo);
        const qint64 demoCustomers = count(QStringLiteral("select count(*) from cadcliente"));
        const qint64 demoOrders = count(QStringLiteral("select count(*) from pedido"));
        bulk::BulkGenerator generator(db::connection());
        generator.run(smallSize(600));
        const qint64 bays = count(QStringLiteral("select count(*) from cadbox"));
        const qint64 brands = count(QStringLiteral("select count(*) from cadmarcas"));
        generator.run(smallSize(600));

        QCOMPARE(count(QStringLiteral("select count(*) from pedido")), demoOrders + 1200);
        QCOMPARE(count(QStringLiteral("select count(*) from cadcliente")), demoCustomers + 200);
        QCOMPARE(db::scalar(QStringLiteral("select cliente from cadcliente where codcli = 2")),
                 QVariant(QStringLiteral("ANA PAULA RODRIGUES")));
        // the workshop already had its bays and brands the second time
        QCOMPARE(count(QStringLiteral("select count(*) from cadbox")), bays);
        QCOMPARE(count(QStringLiteral("select count(*) from cadmarcas")), brands);
        checkConsistency();
    }

    // Each case changes one field of an otherwise valid size, and run() must throw db::Error for
    // every one. The same generator is reused across all cases.
    void refusesWhatItCannotBuild() {
        TestDatabase database;
        const auto with = [](auto change) {
            bulk::BulkSize size = smallSize(100);
            change(size);
            return size;
        };
        const std::pair<const char*, bulk::BulkSize> cases[] = {
            {"negative orders", with([](bulk::BulkSize& s) { s.orders = -1; })},
            {"no lines", with([](bulk::BulkSize& s) { s.linesPerOrder = 0; })},
            {"no chunk", with([](bulk::BulkSize& s) { s.chunk = 0; })},
            {"orders without customers", with([](bulk::BulkSize& s) { s.customers = 0; })},
            {"orders without products", with([](bulk::BulkSize& s) { s.products = 0; })},
            {"orders without employees", with([](bulk::BulkSize& s) { s.employees = 0; })},
        };
        bulk::BulkGenerator generator(db::connection());
        for (const auto& [name, size] : cases) {
            bool refused = false;
            try {
                generator.run(size);
            } catch (const db::Error&) {
                refused = true;
            }
            QVERIFY2(refused, name);
        }
        // refused before writing anything
        QCOMPARE(
            count(QStringLiteral("select (select count(*) from cadcliente) + (select count(*) from cadprod) "
                                 "+ (select count(*) from cadfunc) + (select count(*) from cadbox)")),
            0);
    }
};

QTEST_GUILESS_MAIN(BulkTest)
#include "tst_bulk.moc"
