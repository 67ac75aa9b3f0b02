/*
 * Drives the report of warranty services, TfrmServEmGarantia and its WarrantyReportLogic, against
 * fixed data and a clock held at 31 May 2024, 09:00. Each test loads customers, warranty orders
 * around May 2024, their lines and releases, then waits for the background search to finish before
 * reading rows. The tests cover the default thirty-day period and the name filter, the document
 * and address columns, the detail lists that follow the grid cursor, and the paging of long
 * periods in whole days.
 */
#include "FixedClock.h"
#include "ScriptedInteraction.h"
#include "TestDatabase.h"
#include "db/Database.h"
#include "warranty/TfrmServEmGarantia.h"

#include <QDateEdit>
#include <QDeadlineTimer>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <memory>

using namespace testing;

namespace {

// Polls every 5 ms, letting events run, until the list stops being busy or 10 s pass; returns
// false on timeout so the caller fails instead of reading half-loaded rows.
bool settled(const ui::SearchList& list) {
    QDeadlineTimer deadline(10000);
    while (list.isBusy() && !deadline.hasExpired())
        QTest::qWait(5);
    return !list.isBusy();
}

// Renders the chosen fields of each row joined by slashes, and rows by semicolons, for one-line
// comparisons.
QString joined(const QList<QSqlRecord>& rows, const QStringList& fields) {
    QStringList lines;
    for (const QSqlRecord& row : rows) {
        QStringList values;
        for (const QString& field : fields)
            values << row.value(field).toString();
        lines << values.join(u'/');
    }
    return lines.join(QStringLiteral("; "));
}

// Warranty orders on both ends of May 2024 and outside it, a person and a company (with its CNPJ
// whole, and one whose CNPJ is not), an order that is no warranty order; 302 has two releases.
void loadWarranties() {
    // BETO has a CPF and a four-digit CNPJ, the case where the CPF is shown.
    db::exec(QStringLiteral(
        "insert into cadcliente (codcli, cliente, cpf, cnpj, ENDERECO, NUMERO, CIDADE, UF, bairro, tel1) "
        "values "
        "(10, 'ANA SOUZA', '123.456.789-09', null, 'RUA A', '10', 'RECIFE', 'PE', 'CENTRO', '8133330000'),"
        "(11, 'OFICINA BOA LTDA', null, '12.345.678/0001-95', 'AV B', '200', 'OLINDA', 'PE', 'BAIRRO NOVO', "
        "null),"
        "(12, 'BETO', '987.654.321-00', '1234', 'RUA C', '3', 'RECIFE', 'PE', 'BOA VISTA', null)"));
    // 304 is no warranty order, and 305 and 306 fall a day outside May, so the default period
    // keeps 301, 302 and 303.
    db::exec(QStringLiteral(
        "insert into pedido (numped, codcli, placa, modelo, osgarantia, dtpedido, kilometragem) values "
        "(301, 10, 'ABC1D23', 'UNO', 'S', '2024-05-01', 1000), (302, 11, 'DEF4G56', 'GOL', 'S', "
        "'2024-05-31', 2000),"
        "(303, 12, 'GHI7J89', 'KA', 'S', '2024-05-15', 3000), (304, 10, 'ABC1D23', 'UNO', 'N', '2024-05-10', "
        "900),"
        "(305, 10, 'ABC1D23', 'UNO', 'S', '2024-06-01', 1100), (306, 11, 'DEF4G56', 'GOL', 'S', "
        "'2024-04-30', 1900)"));
    db::exec(QStringLiteral("insert into cadprod (codprod, descricao, und) values (1, 'PASTILHA', 'JG'), "
                            "(2, 'MAO DE OBRA', 'UN')"));
    db::exec(QStringLiteral(
        "insert into pedidoitens (numped, codprod, qt) values (302, 2, 1), (302, 1, 2), (301, 1, 1)"));
    // Both releases point at 302 through NumPedDestino, which feeds the releases panel.
    db::exec(QStringLiteral(
        "insert into liberacoes (NumPedDestino, Usuario, Data, Justificativa, UsuarioAproveitamento) values "
        "(302, '2', '2024-05-31', 'CLIENTE ANTIGO', 'JULIANA'), (302, '3', '2024-05-31', 'PECA COM DEFEITO', "
        "'ANA')"));
}

} // namespace

class WarrantyReportTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<ScriptedInteraction> m_ui;
    std::unique_ptr<FixedClock> m_clock;

private Q_SLOTS:
    void init() {
        m_db = std::make_unique<TestDatabase>();
        m_ui = std::make_unique<ScriptedInteraction>();
        // Both times are fixed at 31 May 2024, 09:00, which makes the default period 1 to 31 May.
        m_clock = std::make_unique<FixedClock>(QDateTime(QDate(2024, 5, 31), QTime(9, 0)),
                                               QDateTime(QDate(2024, 5, 31), QTime(9, 0)));
        loadWarranties();
    }
    void cleanup() {
        m_clock.reset();
        m_ui.reset();
        m_db.reset();
    }

    // Rows come by order date, first day to last; the name filter ignores case, and 306 of 30
    // April appears only when the start moves back.
    void periodAndName_data() {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("orders");
        QTest::newRow("last thirty days, both ends") << QDate() << ""
                                                     << "301/ANA SOUZA; 303/BETO; 302/OFICINA BOA LTDA";
        QTest::newRow("a name") << QDate() << "oficina"
                                << "302/OFICINA BOA LTDA";
        QTest::newRow("a wider period") << QDate(2024, 4, 30) << ""
                                        << "306/OFICINA BOA LTDA; 301/ANA SOUZA; "
                                           "303/BETO; 302/OFICINA BOA LTDA";
        QTest::newRow("a name nobody has") << QDate() << "ZZZ"
                                           << "";
    }
    void periodAndName() {
        QFETCH(QDate, from);
        QFETCH(QString, typed);
        QFETCH(QString, orders);
        warranty::TfrmServEmGarantia window;
        QCOMPARE(window.windowTitle(), QStringLiteral("Serviços Executados em Garantiia"));
        QCOMPARE(window.dt1()->date(), QDate(2024, 5, 1));
        QCOMPARE(window.dt2()->date(), QDate(2024, 5, 31));
        if (from.isValid())
            window.dt1()->setDate(from);
        window.searchField()->setText(typed);
        // The search runs in the background; rows are read only after it settles.
        QVERIFY(settled(window.logic()));
        QCOMPARE(joined(window.logic().rows(), {QStringLiteral("numped"), QStringLiteral("cliente")}),
                 orders);
    }

    // A company shows its CNPJ when it is whole, anyone else the CPF.
    void documentColumn() {
        warranty::TfrmServEmGarantia window;
        QVERIFY(settled(window.logic()));
        // ENDCLI joins street and number, CIDADECLI city and state; BETO's incomplete CNPJ gives
        // way to his CPF.
        QCOMPARE(joined(window.logic().rows(),
                        {QStringLiteral("cnpj"), QStringLiteral("ENDCLI"), QStringLiteral("CIDADECLI")}),
                 QStringLiteral("123.456.789-09/RUA A, 10/RECIFE - PE; 987.654.321-00/RUA C, 3/RECIFE - PE; "
                                "12.345.678/0001-95/AV B, 200/OLINDA - PE"));
    }

    // The order under the cursor shows its lines, and its releases only when it has some.
    void linesAndReleases() {
        warranty::TfrmServEmGarantia window;
        window.show();
        QVERIFY(settled(window.logic()));
        // Row 2 is order 302, the last by date; its lines and releases load after the cursor
        // moves, hence the retrying comparisons.
        window.grid()->setCurrentIndex(window.logic().model()->index(2, 0));
        QTRY_COMPARE(joined(window.items().rows(), {QStringLiteral("codprod"), QStringLiteral("descricao")}),
                     QStringLiteral("2/MAO DE OBRA; 1/PASTILHA"));
        QTRY_COMPARE(
            joined(window.releases().rows(), {QStringLiteral("Usuario"), QStringLiteral("Justificativa")}),
            QStringLiteral("2/CLIENTE ANTIGO; 3/PECA COM DEFEITO"));
        QTRY_VERIFY(window.releasesPanel()->isVisible());
        // Order 301 has one line and no release, so the releases panel hides.
        window.grid()->setCurrentIndex(window.logic().model()->index(0, 0));
        QTRY_COMPARE(joined(window.items().rows(), {QStringLiteral("codprod")}), QStringLiteral("1"));
        QTRY_VERIFY(!window.releasesPanel()->isVisible());
    }

    void longPeriodsArriveInPagesOfWholeDays() {
        // 60 warranty orders on each of May 10 and 11 and 30 on May 12, customers in reverse order
        // of their order numbers: the first page is the first two days whole, then the third.
        QStringList values;
        // n / 60 puts orders 1000 to 1059 on the 10th, 1060 to 1119 on the 11th and 1120 to 1149
        // on the 12th.
        for (int n = 0; n < 150; ++n)
            values << QStringLiteral("(%1, 12, 'S', '2024-05-%2')").arg(1000 + n).arg(10 + n / 60);
        db::exec(QStringLiteral("insert into pedido (numped, codcli, osgarantia, dtpedido) values ") +
                 values.join(u','));
        // One customer per order, named CLIENTE and 2000 minus the order number in four digits:
        // 1000 gets CLIENTE 1000, 1059 CLIENTE 0941, so within a day a higher order number sorts
        // first.
        db::exec(QStringLiteral("insert into cadcliente (codcli, cliente) select numped, concat('CLIENTE ', "
                                "lpad(2000 - numped, 4, '0')) from pedido where numped >= 1000"));
        // Each order then points at its own customer.
        db::exec(QStringLiteral("update pedido set codcli = numped where numped >= 1000"));
        warranty::WarrantyReportLogic report;
        report.setPeriod(QDate(2024, 5, 10), QDate(2024, 5, 12));
        report.search(QStringLiteral("cliente"));
        QVERIFY(settled(report));
        // The first page holds the 10th and 11th whole, 120 rows; the next fetch brings the 30 of
        // the 12th and nothing is left.
        QCOMPARE(report.rows().size(), 120);
        report.model()->fetchMore({});
        QVERIFY(settled(report));
        QCOMPARE(report.rows().size(), 150);
        QCOMPARE(report.model()->canFetchMore({}), false);
        // By day, then by customer: each day's last order first.
        QStringList orders;
        for (const QSqlRecord& row : report.rows())
            orders << row.value(QStringLiteral("numped")).toString();
        QCOMPARE(orders.mid(0, 2), QStringList({QStringLiteral("1059"), QStringLiteral("1058")}));
        // Position 59 ends the 10th with its lowest order, 1000; the 11th starts with 1119, and
        // the 12th ends with 1120.
        QCOMPARE(orders.mid(59, 2), QStringList({QStringLiteral("1000"), QStringLiteral("1119")}));
        QCOMPARE(orders.last(), QStringLiteral("1120"));
    }
};

QTEST_MAIN(WarrantyReportTest)
#include "tst_warrantyreport.moc"
