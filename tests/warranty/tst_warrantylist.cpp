/*
 * Checks the warranty list of a vehicle's earlier orders: the candidate statement from
 * orders::WarrantyFlag, the choice of one candidate by WarrantyListLogic::escolher, and the
 * recording of a release by warranty::ReleaseLogic. Each test starts from a fresh TestDatabase
 * holding two warranty types and the current order 900 of plate ABC1D23, then adds earlier orders
 * and runs the code against them. Results are compared as text: listed rows as
 * numped:diferenca:Dias, shown messages through the scripted interaction's describe(), and stored
 * columns through SQL.
 */
#include "CounterSession.h"
#include "ScriptedInteraction.h"
#include "TestDatabase.h"
#include "db/Database.h"
#include "orders/WarrantyFlag.h"
#include "warranty/WarrantyListLogic.h"

#include <QSqlField>
#include <QTest>
#include <memory>

using namespace testing;
using warranty::WarrantyListLogic;

namespace {

// An invoiced earlier order of the vehicle, `dias` days ago.
void addEarlier(qlonglong numped, int dias, int codGarantia = 0,
                const QString& placa = QStringLiteral("ABC1D23"), const QString& tipo = QStringLiteral("I"),
                const QString& osgarantia = QStringLiteral("N")) {
    // The day count is bound twice, once for each interval, so the invoice and order dates fall on
    // the same day.
    db::exec(
        QStringLiteral("insert into pedido (numped, placa, tipopedido, osgarantia, estatistica, codGarantia, "
                       "kilometragem, dtfatura, dtpedido) values (?, ?, ?, ?, 'S', ?, 50000, "
                       "current_date - interval ? day, current_date - interval ? day)"),
        {numped, placa, tipo, osgarantia, codGarantia, dias, dias});
}

// Runs the statement with its bound values and renders each row as numped:diferenca:Dias, joined
// by spaces; no rows give an empty string, and a row returned twice shows twice.
QString listed(const db::Statement& statement) {
    QStringList rows;
    QSqlQuery query = db::exec(statement.sql, statement.values);
    while (query.next())
        rows << QStringLiteral("%1:%2:%3")
                    .arg(query.value(QStringLiteral("numped")).toString(),
                         query.value(QStringLiteral("diferenca")).toString(),
                         query.value(QStringLiteral("Dias")).toString());
    return rows.join(u' ');
}

// Builds the list row escolher receives, with numped, diferenca and kilometragem as 64-bit integer
// fields.
QSqlRecord candidate(qlonglong numped, int diferenca, int km) {
    QSqlRecord row;
    for (const auto& [name, value] : {std::pair<QString, QVariant>{QStringLiteral("numped"), numped},
                                      {QStringLiteral("diferenca"), diferenca},
                                      {QStringLiteral("kilometragem"), km}}) {
        QSqlField field(name, QMetaType(QMetaType::LongLong));
        field.setValue(value);
        row.append(field);
    }
    return row;
}

} // namespace

class WarrantyListTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<ScriptedInteraction> m_ui;

private Q_SLOTS:
    // Type 1 grants 30 days and type 2 none; order 900 is the current order the candidates are
    // searched for.
    void init() {
        m_db = std::make_unique<TestDatabase>();
        m_ui = std::make_unique<ScriptedInteraction>();
        startCounterSession();
        db::exec(
            QStringLiteral("insert into cadgarantia (CodGarantia, descricao, Dias) values (1, 'TRINTA', 30), "
                           "(2, 'SEM DIAS', 0)"));
        db::exec(QStringLiteral(
            "insert into pedido (numped, placa, kilometragem) values (900, 'ABC1D23', 55000)"));
    }
    void cleanup() {
        m_ui.reset();
        m_db.reset();
    }

    // diferenca is the window minus the days since invoicing: a 30-day type invoiced 30 days ago
    // leaves 0, an unknown type 7 falls back to 90 and leaves 90 − 10 = 80, and one day past the
    // window drops the row. Dias is the type's days, 0 when it has none or no row.
    void earlierOrdersThatQualify_data() {
        QTest::addColumn<int>("dias");
        QTest::addColumn<int>("codGarantia");
        QTest::addColumn<QString>("rows");
        // Without a type the order is listed by both halves of the statement.
        QTest::newRow("no type, 90 days ago") << 90 << 0 << "100:0:0 100:0:0";
        QTest::newRow("no type, 91 days ago") << 91 << 0 << "";
        QTest::newRow("30-day type, 30 days ago") << 30 << 1 << "100:0:30";
        QTest::newRow("30-day type, 31 days ago") << 31 << 1 << "";
        QTest::newRow("0-day type counts as 90") << 90 << 2 << "100:0:0";
        QTest::newRow("0-day type, 91 days ago") << 91 << 2 << "";
        QTest::newRow("type without a row") << 10 << 7 << "100:80:0";
    }
    void earlierOrdersThatQualify() {
        QFETCH(int, dias);
        QFETCH(int, codGarantia);
        QFETCH(QString, rows);
        addEarlier(100, dias, codGarantia);
        QCOMPARE(listed(orders::WarrantyFlag::candidates(QStringLiteral("ABC1D23"), 900)), rows);
    }

    // Of four earlier orders only 101 is listed: a dashed plate still matches, while another
    // plate, type B and an order already under warranty are left out. Order 900, though invoiced
    // today, is not listed as its own candidate.
    void onlyTheVehiclesCountedOrders() {
        addEarlier(101, 5, 1, QStringLiteral("ABC-1D23"));                     // dashed, still its plate
        addEarlier(102, 5, 1, QStringLiteral("XYZ9W99"));                      // another vehicle
        addEarlier(103, 5, 1, QStringLiteral("ABC1D23"), QStringLiteral("B")); // a bonus
        addEarlier(104, 5, 1, QStringLiteral("ABC1D23"), QStringLiteral("I"),
                   QStringLiteral("S")); // warranty
        db::exec(QStringLiteral("update pedido set placa='ABC1D23', estatistica='S', dtfatura=current_date "
                                "where numped=900"));
        QCOMPARE(listed(orders::WarrantyFlag::candidates(QStringLiteral("ABC1D23"), 900)),
                 QStringLiteral("101:25:30"));
        // Seven more orders a day old push past the limit: only five rows come back, highest
        // number first, so 110, 111 and 101 drop; the dashed plate works as the search key too.
        for (int n = 110; n < 117; ++n)
            addEarlier(n, 1, 1);
        QCOMPARE(listed(orders::WarrantyFlag::candidates(QStringLiteral("ABC-1D23"), 900)),
                 QStringLiteral("116:29:30 115:29:30 114:29:30 113:29:30 112:29:30"));
    }

    // The km text minus the candidate's 50000 may be at most 10000: 60000 links, 60001 is refused;
    // a negative diferenca means the days have run out.
    void pick_data() {
        QTest::addColumn<int>("diferenca");
        QTest::addColumn<QString>("km");
        QTest::addColumn<int>("pick");
        QTest::addColumn<QString>("shown");
        QTest::newRow("exactly 10.000 km") << 0 << "60000" << int(WarrantyListLogic::Pick::Linked) << "";
        QTest::newRow("10.001 km") << 0 << "60001" << int(WarrantyListLogic::Pick::KmExceeded)
                                   << "Atenção|warning|Kilometragem já ultrapassou a garantia";
        QTest::newRow("days ran out") << -1 << "50000" << int(WarrantyListLogic::Pick::DaysExceeded)
                                      << "Atenção|warning|Dias de Garantia já ultrapassou o limite";
    }
    void pick() {
        QFETCH(int, diferenca);
        QFETCH(QString, km);
        QFETCH(int, pick);
        QFETCH(QString, shown);
        // Only a linked pick writes the candidate number 100 into PedidoGrarantia of order 900; a
        // refusal leaves it empty, read here as 0.
        QCOMPARE(int(WarrantyListLogic::escolher(candidate(100, diferenca, 50000), km, 900)), pick);
        QCOMPARE(m_ui->describe(), shown);
        QCOMPARE(db::scalar(QStringLiteral("select ifnull(PedidoGrarantia, 0) from pedido where numped=900"))
                     .toInt(),
                 pick == int(WarrantyListLogic::Pick::Linked) ? 100 : 0);
    }

    // A dotted thousands separator makes the text no number, and escolher throws db::Error instead
    // of comparing.
    void aKilometreTextThatIsNoNumberIsAnError() {
        QVERIFY_THROWS_EXCEPTION(db::Error,
                                 WarrantyListLogic::escolher(candidate(100, 5, 50000), "55.000", 900));
    }

    // Customer 40, earlier order 100 and destination order 900; the first part yields CodUsur 30
    // and Usuario 2, as the stored row shows.
    void releaseIsRecordedUsedAtOnce() {
        const warranty::NovaLiberacao nova{{QStringLiteral("S"), 30, QStringLiteral("2")}, 40, 100, 900};
        // A two-letter justification padded with spaces is refused with a warning and nothing is
        // recorded.
        QVERIFY(!warranty::ReleaseLogic::salvar(nova, QStringLiteral("  ok  ")));
        QCOMPARE(m_ui->describe(),
                 QStringLiteral("Atenção|warning|Por favor, informar uma justificativa válida"));
        QVERIFY(!orders::WarrantyFlag::liberado(900));

        // 200 characters are accepted but stored as 150; the use is stamped at once with today's
        // date and user 7, JULIANA, so order 900 counts as released.
        QVERIFY(warranty::ReleaseLogic::salvar(nova, QString(200, u'J')));
        QCOMPARE(
            db::scalar(QStringLiteral("select concat_ws('|', CodCli, Pedido, NumPedDestino, CodUsur, "
                                      "Usuario, CodUsuarioAproveitamento, "
                                      "UsuarioAproveitamento, char_length(Justificativa), Data=current_date, "
                                      "DtAproveitamento=current_date) from liberacoes")),
            QVariant(QStringLiteral("40|100|900|30|2|7|JULIANA|150|1|1")));
        QVERIFY(orders::WarrantyFlag::liberado(900));
        // Used at once: it is no longer free for another order.
        QVERIFY(!WarrantyListLogic::liberacaoLivre(40, 100));
        // A bare row for the same customer and order, with no use recorded, makes a free release
        // exist again.
        db::exec(QStringLiteral("insert into liberacoes (CodCli, Pedido) values (40, 100)"));
        QVERIFY(WarrantyListLogic::liberacaoLivre(40, 100));
    }
};

QTEST_GUILESS_MAIN(WarrantyListTest)
#include "tst_warrantylist.moc"
