/*
 * Tests the parts-and-service entry of the monitor: the four pricing rules of Valores, the price
 * warning of PartsEntry, approving and refusing a request against a real test database, and the
 * TfrmLancPecas window built on them. Every test starts from init, which rebuilds the database and
 * the scripted dialogs and seeds order 500, product 70, one defect and one pending request of two
 * units. ScriptedInteraction answers each question in the order answers were queued and records
 * every message shown, so tests check both what was asked and what was written. The request helper
 * reloads the request from the attendance list, so each PartsEntry sees the database as it is at
 * that moment.
 */
#include "CounterSession.h"
#include "MonitorFixture.h"
#include "ScriptedInteraction.h"
#include "TestDatabase.h"
#include "db/Database.h"
#include "monitor/Attendance.h"
#include "monitor/PartsEntry.h"
#include "monitor/TfrmLancPecas.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace testing;
using namespace testing::monitor;
using core::Money;
using ::monitor::PartsEntry;
using ::monitor::Solicitacao;
using ::monitor::Valores;

namespace {

// Scans the rows the attendance list gives for the order and builds the request whose
// codsolicitacao matches; with no match a default Solicitacao is returned.
Solicitacao request(qlonglong numped, qlonglong codsolicitacao) {
    for (const QSqlRecord& row : ::monitor::attendance::lista(numped)) {
        if (row.value(QStringLiteral("codsolicitacao")).toLongLong() == codsolicitacao)
            return Solicitacao::fromRecord(row);
    }
    return {};
}

// Gives a single query value as text, so a concat_ws of several columns can be checked in one
// comparison.
QString one(const QString& sql, const QVariantList& values = {}) {
    return db::scalar(sql, values).toString();
}

} // namespace

class PartsEntryTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<ScriptedInteraction> m_ui;
    // Defect id of order 500, later compared with pedidoitens.codproblema to show the approved
    // line keeps it.
    qlonglong m_defect = 0;
    // Id of the pending request every test loads through request().
    qlonglong m_request = 0;

private Q_SLOTS:
    // Fresh state for each test: nothing written by one test reaches the next.
    void init() {
        m_db = std::make_unique<TestDatabase>();
        m_ui = std::make_unique<ScriptedInteraction>();
        startCounterSession();
        addOrder(500);
        addProduct(70, QStringLiteral("S"), 10, 20, 0, 0);
        m_defect = addDefect(500);
        // The request starts with status 'P', which the refusal tests expect unchanged, and a
        // quantity the window shows as 2,00.
        m_request = addRequest(500, 70, m_defect, QStringLiteral("P"), 0, 0, 2);
    }
    // The scripted dialogs are dropped before the database they sit beside.
    void cleanup() {
        m_ui.reset();
        m_db.reset();
    }

    // Each rule follows the field typed in; a zero price or quantity never divides.
    void rules_data() {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QString>("ptabela");
        QTest::addColumn<QString>("qt");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected"); // desconto percentual preco subtotal
        // 10 % of 33,33 is 3,33, leaving 30,00; with one unit the subtotal is also 30,00.
        QTest::newRow("10 % of 33,33") << "percent"
                                       << "33,33"
                                       << "1"
                                       << "10"
                                       << "3,33 10,00 30,00 30,00";
        // 5 off 50 gives 45 per unit, which is 10 % of the table price, and 90 for two units.
        QTest::newRow("discount value") << "value"
                                        << "50"
                                        << "2"
                                        << "5"
                                        << "5,00 10,00 45,00 90,00";
        // A final price of 40 against 50 means 10 off, that is 20 %, and 120 for three.
        QTest::newRow("final price") << "price"
                                     << "50"
                                     << "3"
                                     << "40"
                                     << "10,00 20,00 40,00 120,00";
        // 100 over 3 units gives 33,33, equal to the table price, so no discount; the subtotal
        // stays the 100,00 typed rather than 3 × 33,33.
        QTest::newRow("subtotal 100 for 3") << "subtotal"
                                            << "33,33"
                                            << "3"
                                            << "100"
                                            << "0,00 0,00 33,33 100,00";
        // With a zero table price the percentage stays 0 instead of dividing, and the discount
        // pushes the price to -5.
        QTest::newRow("request without price") << "value"
                                               << "0"
                                               << "1"
                                               << "5"
                                               << "5,00 0,00 -5,00 -5,00";
        // A typed price of 8 over a zero table price is a negative discount of 8 and again 0 %.
        QTest::newRow("price without price") << "price"
                                             << "0"
                                             << "1"
                                             << "8"
                                             << "-8,00 0,00 8,00 8,00";
        // With no quantity the price cannot come from the subtotal: it is 0, the discount is the
        // whole table price and the percentage 100.
        QTest::newRow("subtotal for no quantity") << "subtotal"
                                                  << "10"
                                                  << "0"
                                                  << "100"
                                                  << "10,00 100,00 0,00 100,00";
    }
    void rules() {
        QFETCH(QString, rule);
        QFETCH(QString, ptabela);
        QFETCH(QString, qt);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        // The data rows hold only parseable amounts, so the optionals are dereferenced directly.
        const Money p = *Money::parse(ptabela);
        Valores v;
        v.qt = *Money::parse(qt);
        const Money t = *Money::parse(typed);
        // The typed field is set first; the matching por* method then derives the other three from
        // it and the table price.
        if (rule == QLatin1String("percent")) {
            v.percentual = t;
            v = v.porPercentual(p);
        } else if (rule == QLatin1String("value")) {
            v.desconto = t;
            v = v.porDesconto(p);
        } else if (rule == QLatin1String("price")) {
            v.preco = t;
            v = v.porPreco(p);
        } else {
            v.subtotal = t;
            v = v.porSubtotal(p);
        }
        // Each value is printed with two decimals and the comma separator, in the order of the
        // expected column.
        QCOMPARE(QStringList({v.desconto.toString(2), v.percentual.toString(2), v.preco.toString(2),
                              v.subtotal.toString(2)})
                     .join(u' '),
                 expected);
    }

    void warning_data() {
        QTest::addColumn<double>("menor");
        QTest::addColumn<double>("lucrozero");
        QTest::addColumn<double>("custo");
        QTest::addColumn<QString>("preco");
        QTest::addColumn<QString>("text");
        // A price equal to the minimum still gets the minimum-price warning.
        QTest::newRow("equal to the minimum") << 30.0 << 25.0 << 20.0 << "30"
                                              << "VALOR MENOR QUE O MENOR PREÇO";
        // 30,01 clears the minimum of 30 but not the zero-profit price of 31, so the zero-profit
        // message is shown.
        QTest::newRow("above the minimum, at zero profit") << 30.0 << 31.0 << 20.0 << "30,01"
                                                           << "VALOR MENOR QUE O PREÇO DE LUCRO ZERO";
        // With no minimum and no zero-profit price only the cost of 20 remains, and 19,99 is below
        // it.
        QTest::newRow("below cost only") << 0.0 << 0.0 << 20.0 << "19,99"
                                         << "VALOR MENOR QUE O PREÇO DE CUSTO";
        // All thresholds zero: even 0,01 gets no warning.
        QTest::newRow("no thresholds") << 0.0 << 0.0 << 0.0 << "0,01"
                                       << "";
    }
    void warning() {
        QFETCH(double, menor);
        QFETCH(double, lucrozero);
        QFETCH(double, custo);
        QFETCH(QString, preco);
        QFETCH(QString, text);
        // The thresholds are written before the request is loaded and the entry is built.
        db::exec(QStringLiteral("update cadprod set vlmenorpreco=?, lucrozero=?, pcusto=? where codprod=70"),
                 {menor, lucrozero, custo});
        QCOMPARE(PartsEntry(request(500, m_request)).recado(*Money::parse(preco)), text);
    }

    // The request is charged once: its line, the stock it takes and the order's totals; a second
    // window that still shows it pending writes nothing.
    void approvalChargesTheRequestOnce() {
        // Both entries are built while the request is still pending, like two windows open on it.
        PartsEntry first(request(500, m_request));
        PartsEntry second(request(500, m_request));
        // Answers the approval confirmation.
        m_ui->answer(true);
        QVERIFY(first.aprovar(QStringLiteral("2"), QStringLiteral("30,00"), QStringLiteral("60,00"),
                              QStringLiteral("cliente autorizou")));
        // The queued answer was used, so approval asked exactly the questions answered.
        QCOMPARE(m_ui->unanswered, 0);
        // One item line: 2 units at 30, net 60, table price 33.33, the request's defect, box 3,
        // statistic flag S and real profit 20.
        QCOMPARE(one(QStringLiteral(
                         "select concat_ws('|', count(*), sum(qt), sum(punit), sum(vlliq), sum(ptabela), "
                         "min(codproblema)=?, min(codbox), min(Estatistica), sum(vllucroreal)) "
                         "from pedidoitens where numped=500"),
                     {m_defect}),
                 QStringLiteral("1|2|30|60|33.33|1|3|S|20"));
        // Stock of product 70 drops from 10 by the 2 units approved.
        QCOMPARE(one(QStringLiteral("select qtestoque from cadprod where codprod=70")), QStringLiteral("8"));
        // The order's gross and net totals now carry the 60 of the new line.
        QCOMPARE(one(QStringLiteral(
                     "select concat_ws('|', vltotal, vlliquido, vlcusto) from pedido where numped=500")),
                 QStringLiteral("60|60|0"));
        // The request is marked approved with the note, the session user's code and name and
        // today's date.
        QCOMPARE(one(QStringLiteral(
                         "select concat_ws('|', status, obs, codusurApv, usuarioApv, dtApv=current_date) "
                         "from solicitacaoitens where codsolicitacao=?"),
                     {m_request}),
                 QStringLiteral("A|cliente autorizou|7|JULIANA|1"));

        m_ui->answer(true);
        // The second entry still thinks the request is pending; approval reads the database again
        // and refuses.
        QVERIFY(!second.aprovar(QStringLiteral("2"), QStringLiteral("30,00"), QStringLiteral("60,00"),
                                QString()));
        QCOMPARE(m_ui->shown.last().text, QStringLiteral("Item JÁ ATENDIDO"));
        // No second line and no second stock move: the charge happens once.
        QCOMPARE(one(QStringLiteral("select count(*) from pedidoitens where numped=500")),
                 QStringLiteral("1"));
        QCOMPARE(one(QStringLiteral("select qtestoque from cadprod where codprod=70")), QStringLiteral("8"));
    }

    // Nothing is written when the request or its order no longer allows it.
    void approvalRefused_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("message");
        // Each change runs after the entry is loaded, so the entry holds a state the database no
        // longer has.
        QTest::newRow("refused meanwhile") << "update solicitacaoitens set status='R'"
                                           << "Item RECUSADO PELO CLIENTE";
        QTest::newRow("order invoiced") << "update pedido set dtfatura=current_date"
                                        << "A O.S. já foi faturada; a peça não pode ser aprovada.";
        QTest::newRow("order deleted")
            << "delete from pedido"
            << "A O.S. não foi encontrada; ela pode ter sido excluída em outra estação.";
    }
    void approvalRefused() {
        QFETCH(QString, change);
        QFETCH(QString, message);
        PartsEntry entry(request(500, m_request));
        db::exec(change);
        m_ui->answer(true);
        // The confirmation is still asked; the check against the database only comes after it, as
        // the dialog order below shows.
        QVERIFY(
            !entry.aprovar(QStringLiteral("1"), QStringLiteral("33,33"), QStringLiteral("33,33"), QString()));
        QCOMPARE(m_ui->describe(),
                 QStringLiteral("Atenção|question|Aprovar peça/serviço?\nAtenção|warning|") + message);
        // Neither an item line nor a stock move is written on any of these refusals.
        QCOMPARE(one(QStringLiteral("select count(*) from pedidoitens")), QStringLiteral("0"));
        QCOMPARE(one(QStringLiteral("select qtestoque from cadprod where codprod=70")), QStringLiteral("10"));
    }

    void approvalChecks_data() {
        QTest::addColumn<QString>("qt");
        QTest::addColumn<QString>("preco");
        QTest::addColumn<QString>("subtotal");
        QTest::addColumn<QString>("message");
        // A zero quantity is rejected before anything else is looked at.
        QTest::newRow("no quantity") << "0"
                                     << "30"
                                     << "30"
                                     << "Valor da Quantidade não é válido";
        // An empty price does not parse, which counts as invalid.
        QTest::newRow("no price") << "1"
                                  << ""
                                  << "30"
                                  << "Valor do Preço Final não é válido";
        // A subtotal of 0,00 parses but is still refused.
        QTest::newRow("no subtotal") << "1"
                                     << "30"
                                     << "0,00"
                                     << "Valor do Sub-Total não é válido";
    }
    void approvalChecks() {
        QFETCH(QString, qt);
        QFETCH(QString, preco);
        QFETCH(QString, subtotal);
        QFETCH(QString, message);
        m_ui->answer(true);
        QVERIFY(!PartsEntry(request(500, m_request)).aprovar(qt, preco, subtotal, QString()));
        QCOMPARE(m_ui->shown.last().text, message);
        // The request stays pending after every failed check.
        QCOMPARE(one(QStringLiteral("select status from solicitacaoitens")), QStringLiteral("P"));
    }

    // Below the zero-profit price the counter is asked; No leaves the request pending. A price equal
    // to the minimum asks nothing.
    void priceQuestions_data() {
        QTest::addColumn<QString>("preco");
        QTest::addColumn<QString>("question");
        // 24,99 is below the zero-profit price of 25, so the question speaks of cost.
        QTest::newRow("below zero profit")
            << "24,99"
            << "Valor de venda menor que o custo do produto. Deseja liberar mesmo assim?";
        // 29,99 is above zero profit but below the minimum of 30.
        QTest::newRow("below the minimum")
            << "29,99"
            << "Valor de venda menor que o menor preço. Deseja liberar mesmo assim?";
        // Exactly the minimum asks nothing beyond the confirmation, although the warning label
        // would still show.
        QTest::newRow("equal to the minimum") << "30,00"
                                              << "";
    }
    void priceQuestions() {
        QFETCH(QString, preco);
        QFETCH(QString, question);
        db::exec(QStringLiteral("update cadprod set vlmenorpreco=30, lucrozero=25 where codprod=70"));
        // The first answer confirms approval; when a price question follows, No is queued for it.
        m_ui->answer(true);
        if (!question.isEmpty())
            m_ui->answer(false);
        const bool approved =
            PartsEntry(request(500, m_request)).aprovar(QStringLiteral("1"), preco, preco, QString());
        QCOMPARE(approved, question.isEmpty());
        // One dialog when the price is accepted, two when the price question also came; the price
        // question comes last.
        QCOMPARE(m_ui->shown.size(), question.isEmpty() ? 1 : 2);
        QCOMPARE(m_ui->shown.last().text,
                 question.isEmpty() ? QStringLiteral("Aprovar peça/serviço?") : question);
        QCOMPARE(m_ui->unanswered, 0);
    }

    void refusalNeedsANote_data() {
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("stored"); // empty: refused
        // Trimmed, "ruim" has four characters, too short to be a note.
        QTest::newRow("four characters and spaces") << "  ruim  "
                                                    << "";
        // Five characters pass; accents are stripped and the quote turns into a space before
        // storing.
        QTest::newRow("five, accents and a quote") << "Não'é"
                                                   << "Nao e";
    }
    void refusalNeedsANote() {
        QFETCH(QString, note);
        QFETCH(QString, stored);
        m_ui->answer(true);
        bool invalid = false;
        // desaprovar returns whether the refusal was stored and sets invalid when the note was
        // rejected.
        QCOMPARE(PartsEntry(request(500, m_request)).desaprovar(note, &invalid), !stored.isEmpty());
        QCOMPARE(invalid, stored.isEmpty());
        QCOMPARE(one(QStringLiteral("select concat_ws('|', status, obs) from solicitacaoitens")),
                 stored.isEmpty() ? QStringLiteral("P") : QStringLiteral("R|") + stored);
        if (stored.isEmpty())
            QCOMPARE(m_ui->shown.last().text, QStringLiteral("Por favor, preencher o campo de observação"));
    }

    // The window: typed fields run their rule, the warning blinks, approval closes it.
    void windowFollowsTheTypedField() {
        // A minimum of 31 makes the 30,00 reached below trigger the warning.
        db::exec(QStringLiteral("update cadprod set vlmenorpreco=31 where codprod=70"));
        ::monitor::TfrmLancPecas window(request(500, m_request));
        window.show();
        QCOMPARE(window.edtQtde()->text(), QStringLiteral("2,00"));
        // The final price starts at the table price.
        QCOMPARE(window.edtPrecoFinal()->text(), QStringLiteral("33,33"));
        QCOMPARE(window.lblRecado()->text(), QString());
        window.edtPercDesconto()->setFocus();
        // Selecting first makes the typed digits replace the field instead of adding to it.
        window.edtPercDesconto()->selectAll();
        QTest::keyClicks(window.edtPercDesconto(), QStringLiteral("10"));
        // Typing into the percentage runs the percent rule: 10 % of 33,33 is 3,33 off, 30,00 each,
        // 60,00 for two.
        QCOMPARE(window.edtVlDesconto()->text(), QStringLiteral("3,33"));
        QCOMPARE(window.edtPrecoFinal()->text(), QStringLiteral("30,00"));
        QCOMPARE(window.edtSubTotal()->text(), QStringLiteral("60,00"));
        QCOMPARE(window.lblRecado()->text(), QStringLiteral("VALOR MENOR QUE O MENOR PREÇO"));
        // Visibility is read before the next tick, which must flip it within two seconds.
        const bool shown = window.lblRecado()->isVisible();
        QSignalSpy tick(window.blinkTimer(), &QTimer::timeout);
        QVERIFY(tick.wait(2000));
        QCOMPARE(window.lblRecado()->isVisible(), !shown);
        // Nothing is approved yet, so the order's gross total is still zero.
        QCOMPARE(window.total(QStringLiteral("TOTAL BRUTO"))->text(), QStringLiteral("0,00"));

        m_ui->answer(true); // approve
        // 30 is below the minimum of 31, so a second question follows the confirmation.
        m_ui->answer(true); // below the minimum price
        window.aprovar();
        // A successful approval closes the window and stores the price typed in it.
        QVERIFY(!window.isVisible());
        QCOMPARE(one(QStringLiteral("select concat_ws('|', punit, vlliq) from pedidoitens")),
                 QStringLiteral("30|60"));
    }

    // An empty note: refusal fails, the window stays open and the note field turns yellow.
    void windowMarksAShortNote() {
        ::monitor::TfrmLancPecas window(request(500, m_request));
        window.show();
        m_ui->answer(true);
        window.desaprovar();
        QVERIFY(window.isVisible());
        QCOMPARE(window.memObs()->palette().color(QPalette::Base), QColor(Qt::yellow));
    }
};

QTEST_MAIN(PartsEntryTest)
#include "tst_partsentry.moc"
