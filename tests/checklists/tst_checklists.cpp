/*
 * Exercises the checklist feature end to end as a Qt Test suite: making one checklist row per
 * order, filling and saving it in its window, searching orders that have checklists, printing the
 * page to PDF and sending it by e-mail. Each test starts from a fresh test database seeded by
 * loadOrders plus one company row, a scripted interaction that records dialogs and previews, and a
 * fixed clock, all built in init and dropped in cleanup. Printed pages are checked by running
 * pdftotext and pdftoppm on the preview PDF and comparing word boxes and red pixels with positions
 * given in band pixels. E-mail tests go through one local SMTP sink started once for the whole
 * run.
 */
#include "CounterSession.h"
#include "FixedClock.h"
#include "OtherWorkstation.h"
#include "ScriptedInteraction.h"
#include "SmtpSink.h"
#include "TestDatabase.h"
#include "checklists/ChecklistItems.h"
#include "checklists/ChecklistMail.h"
#include "checklists/ChecklistReport.h"
#include "checklists/ChecklistSearch.h"
#include "checklists/ChecklistStore.h"
#include "checklists/ChecklistWindows.h"
#include "checklists/MarkerPanel.h"
#include "checklists/TfrmCheckListPreencher.h"
#include "checklists/TfrmCheckOsFechada.h"
#include "core/Session.h"
#include "db/Database.h"
#include "documents/MailSender.h"
#include "orders/TfrmOsParticular.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace testing;
using checklists::TfrmCheckListPreencher;

namespace {

// The moment the fixed clock reports; editorOpensTheOrdersChecklist expects it in both the arrival
// date and arrival time columns, and printedPage expects it printed as 31/05/2024 and 09:15:30.
const QDateTime kNow(QDate(2024, 5, 31), QTime(9, 15, 30));

// Runs an external tool and returns its standard output, or an empty string when the tool doesn't
// finish within 30 seconds or exits non-zero, so a missing or failing tool makes the page checks
// find no words instead of crashing.
QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A word of a PDF page with its box in points from the sheet's corner.
struct Word {
    QString text;
    QRectF box;
};

// Gets every word on the PDF with its box by parsing the XHTML that pdftotext -bbox writes to
// standard output; captures 1 to 4 are xMin, yMin, xMax and yMax in points and capture 5 is the
// text. An empty tool result yields an empty list, so each wordAt on it is false.
QList<Word> words(const QString& pdf) {
    QList<Word> list;
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    const QString html =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        list << Word{m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                           QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))};
    }
    return list;
}

// Band pixels (96 to the inch, the band 38,38 from the sheet's corner) in points.
QPointF bandPoint(double left, double top) {
    // Adds the band's 38 pixel margin, then scales by 72/96 = 0.75 to go from 96 dpi pixels to
    // points; for example band (234, 3) becomes ((234+38)*0.75, (3+38)*0.75) = (204, 30.75).
    return QPointF((left + 38) * 0.75, (top + 38) * 0.75);
}

// The word starting at the band's place, within a point and a half (its top within two and a half).
bool wordAt(const QList<Word>& list, const QString& text, double left, double top) {
    // Matches on the word's left edge and top, so a word counts only if it starts at the place,
    // not merely covers it.
    const QPointF at = bandPoint(left, top);
    for (const Word& w : list)
        if (w.text == text && qAbs(w.box.left() - at.x()) < 1.5 && qAbs(w.box.top() - at.y()) < 2.5)
            return true;
    return false;
}

// The text centred on the band's column on the row starting at top, empty when none.
QString codeAt(const QList<Word>& list, double centre, double top) {
    // Uses the box's horizontal centre, so codes of different widths in one column still match;
    // codeAt(page, 703, 231) looks for a centre near x = 741*0.75 = 555.75 and a top near 269*0.75
    // = 201.75. The first match wins.
    const QPointF at = bandPoint(centre, top);
    for (const Word& w : list)
        if (qAbs(w.box.center().x() - at.x()) < 3 && qAbs(w.box.top() - at.y()) < 2)
            return w.text;
    return {};
}

// The red pixels of the fuel bar's row on the page drawn at 96 dpi.
int redWidth(const QString& pdf) {
    // The temporary folder holds the rendered PNG and is deleted when the function returns.
    QTemporaryDir folder;
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"), QStringLiteral("-singlefile"),
         pdf, folder.filePath(QStringLiteral("page"))});
    const QImage page(folder.filePath(QStringLiteral("page.png")));
    int red = 0;
    // Scans the first 300 pixels of the row 38 + 249 + 5 = 292 from the top, counting strongly red
    // pixels; a full bar of 165 pixels fits inside that span.
    for (int x = 0; x < 300 && x < page.width(); ++x) {
        const QColor c = page.pixelColor(x, 38 + 249 + 5);
        red += c.red() > 200 && c.green() < 80 && c.blue() < 80;
    }
    return red;
}

// Shorthand for a single-value query read as a 64-bit integer, which the QCOMPARE calls compare
// with qlonglong values or integer literals.
qlonglong count(const QString& sql, const QVariantList& values = {}) {
    return db::scalar(sql, values).toLongLong();
}

// Seeds three customers and four orders. Customer 11's name holds a quote and customer 12's a
// percent sign, so searches can be checked for literal matching; orders 100 and 102 share customer
// 10 and plate ABC1D23 but have different dates, which fixes the newest-first order in the search
// tests.
void loadOrders() {
    db::exec(
        QStringLiteral("insert into cadcliente (codcli, cliente, cidade, tel1) values (10, 'ANA SOUZA', "
                       "'RECIFE', '8133330000'), "
                       "(11, 'JOSE D''AVILA', 'OLINDA', '8144440000'), (12, 'BETO 100%', 'RECIFE', null)"));
    db::exec(QStringLiteral(
        "insert into pedido (numped, codcli, placa, cor, modelo, marca, kilometragem, dtpedido) values "
        "(100, 10, 'ABC1D23', 'PRATA', 'UNO', 'FIAT', 12345, '2024-05-01'), "
        "(101, 11, 'XYZ9A87', 'AZUL', 'GOL', 'VW', 500, '2024-05-20'), "
        "(102, 10, 'ABC1D23', 'PRATA', 'UNO', 'FIAT', 13000, '2024-05-10'), "
        "(103, 12, 'QWE2B34', 'PRETO', 'KA', 'FORD', 800, '2024-05-30')"));
}

} // namespace

// Each private slot is one test; Qt Test calls init before and cleanup after each, and
// initTestCase once before all of them.
class ChecklistTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> m_db;
    // Records the dialogs shown, the questions asked and the previews produced, and supplies the
    // scripted replies the tests queue with reply.
    std::unique_ptr<ScriptedInteraction> m_ui;
    std::unique_ptr<FixedClock> m_clock;
    std::unique_ptr<QTemporaryDir> m_bkp;
    // The local SMTP server the e-mails go to.
    SmtpSink m_sink;

    // Page writer handed to sendChecklistByMail: renders the blank checklist into the given path
    // and reports success as the result of ending the painter.
    static bool writeBlank(const QString& path) {
        QPdfWriter writer(path);
        QPainter painter(&writer);
        checklists::renderBlankChecklist(writer, painter);
        return painter.end();
    }
    // The sink counts messages over the whole run, so tests compare against a count taken at their
    // start rather than an absolute number.
    int received() const { return m_sink.received(); }

    // The filling window on order 100's checklist, as the editor opens it.
    std::unique_ptr<TfrmCheckListPreencher> openWindow(qlonglong numped = 100) {
        // Opens or makes the order's checklist row, builds the window on the returned code, waits
        // until it is exposed and switches to the drawing tab. Returns null if the window never
        // gets exposed, which the callers turn into a failure with QVERIFY.
        auto window = std::make_unique<TfrmCheckListPreencher>(checklists::openChecklist(numped));
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            return nullptr;
        window->innerTabs()->setCurrentWidget(window->drawingTab());
        return window;
    }

private Q_SLOTS:
    // The SMTP sink is started once and stays up across all tests.
    void initTestCase() { QVERIFY(m_sink.start()); }
    void init() {
        m_db = std::make_unique<TestDatabase>();
        m_ui = std::make_unique<ScriptedInteraction>();
        // Both the database and the clock are rebuilt per test, so rows and moments written by one
        // test never reach the next.
        m_clock = std::make_unique<FixedClock>(kNow, kNow.addSecs(-3600));
        m_bkp = std::make_unique<QTemporaryDir>();
        startCounterSession();
        // The backup folder lies inside a per-test temporary directory; the mail tests check that
        // it holds no files after sending.
        core::session().bkpFolder = m_bkp->filePath(QStringLiteral("bkp")) + u'/';
        documents::setMailRelay(m_sink.relay());
        loadOrders();
        // The company row supplies the name, tax number and phone that the sent test expects at
        // the start of the e-mail body.
        db::exec(QStringLiteral("insert into cadempresa (codempresa, fantasia, cnpj, telefone) values "
                                "(1, 'AUTO CENTRO SÃO JOSÉ', '12.345.678/0001-95', '(19)3232-4545')"));
    }
    void cleanup() {
        m_clock.reset();
        m_ui.reset();
        m_bkp.reset();
        m_db.reset();
    }

    // The editor's button makes the order's row once, with the moment and the user, and opens it.
    void editorOpensTheOrdersChecklist() {
        // The singleShot with zero delay runs inside the modal loop that the button's click
        // starts, reads the order number from the active modal checklist window and closes it with
        // Escape, so the click returns. The loop clicks twice and expects a single checklist row
        // both times, showing that the second opening reuses the row.
        checklists::registerChecklistWindows();
        orders::TfrmOsParticular editor(100);
        QPushButton* button = editor.button(QStringLiteral("Check List"));
        QVERIFY(button->isEnabled());
        for (int opening = 1; opening <= 2; ++opening) {
            QString shown;
            QTimer::singleShot(0, this, [&shown] {
                auto* window = qobject_cast<TfrmCheckListPreencher*>(QApplication::activeModalWidget());
                if (!window)
                    return;
                shown = window->orderNumber()->text();
                QTest::keyClick(window, Qt::Key_Escape);
            });
            QTest::mouseClick(button, Qt::LeftButton);
            QCOMPARE(shown, QStringLiteral("100"));
            QCOMPARE(count(QStringLiteral("select count(*) from checklist")), 1);
        }
        // Obs21 still being null shows that only the first twenty markers get "X" when the row is
        // made.
        QSqlQuery row =
            db::exec(QStringLiteral("select dtchegada, hrchegada, codusur, usuario, Obs1, Obs20, Obs21 "
                                    "from checklist where numped=100"));
        QVERIFY(row.next());
        QCOMPARE(row.value(0).toDateTime(), kNow);
        QCOMPARE(row.value(1).toDateTime(), kNow);
        QCOMPARE(row.value(2).toString(), QStringLiteral("7"));
        QCOMPARE(row.value(3).toString(), QStringLiteral("JULIANA"));
        // The first twenty markers read "X"; the others keep what they hold until the first save.
        QCOMPARE(row.value(4).toString(), QStringLiteral("X"));
        QCOMPARE(row.value(5).toString(), QStringLiteral("X"));
        QVERIFY(row.value(6).isNull());
        // An empty description means the interaction recorded no message boxes during the two
        // openings.
        QCOMPARE(m_ui->describe(), QString());
    }

    // Opening fixes only its own row's markers and reads the oldest of two rows.
    void openingTouchesOneRowAndReadsTheOldest() {
        // Order 100 gets two rows, with codes 7 and 6; openChecklist returns 6, the lower code,
        // and only that row's Obs1 turns into "X" while code 7 and order 101's row stay untouched.
        // findChecklist returns 0 for an order without a row.
        db::exec(
            QStringLiteral("insert into checklist (CodCheck, numped) values (5, 101), (7, 100), (6, 100)"));
        QCOMPARE(checklists::openChecklist(100), qlonglong(6));
        QCOMPARE(count(QStringLiteral("select count(*) from checklist where Obs1='X'")), 1);
        QVERIFY(db::scalar(QStringLiteral("select Obs1 from checklist where CodCheck=7")).isNull());
        QCOMPARE(checklists::findChecklist(100), qlonglong(6));
        QCOMPARE(checklists::findChecklist(102), qlonglong(0));
    }

    // Another workstation opening the same order at the same moment: still one row.
    void twoWorkstationsMakeOneRow() {
        // The other workstation runs on its own connection, locks order 100's row with select for
        // update and inserts a checklist row as user OUTRO.
        OtherWorkstation other(m_db->params());
        other.start(
            [](const QSqlDatabase& database) {
                db::exec(QStringLiteral("select numped from pedido where numped=100 for update"), {},
                         database);
                db::exec(QStringLiteral("insert into checklist (numped, usuario) values (100, 'OUTRO')"), {},
                         database);
            },
            700);
        other.waitUntilDone();
        // Called after the other workstation is done; the returned code must be the other user's
        // row, and the count shows no second row was inserted.
        const qlonglong code = checklists::openChecklist(100);
        QCOMPARE(other.finish(), QString());
        QCOMPARE(count(QStringLiteral("select count(*) from checklist where numped=100")), 1);
        QCOMPARE(
            db::scalar(QStringLiteral("select usuario from checklist where CodCheck=?"), {code}).toString(),
            QStringLiteral("OUTRO"));
    }

    // The expected bar width is 165 pixels times the level over 100, rounded half to even: 50
    // gives 82.5, which becomes 82, and 30 gives 49.5, which becomes 50.
    void fuelBar_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("width");
        QTest::newRow("empty") << 0 << 0;
        QTest::newRow("half: 82.5 to the even 82") << 50 << 82;
        QTest::newRow("49.5 to the even 50") << 30 << 50;
        QTest::newRow("full") << 100 << 165;
    }
    // The window's bar follows the slider, and the printed bar has the same width.
    void fuelBar() {
        QFETCH(int, level);
        QFETCH(int, width);
        auto window = openWindow();
        QVERIFY(window);
        window->fuelSlider()->setValue(level);
        QCOMPARE(window->fuelBar()->width(), width);
        // Saving stores the slider's value in NivelTanque; printing then renders it, and the red
        // pixel count may differ from the window's bar by one pixel.
        QTest::mouseClick(window->saveButton(), Qt::LeftButton);
        QCOMPARE(count(QStringLiteral("select NivelTanque from checklist where numped=100")),
                 qlonglong(level));
        QTest::mouseClick(window->printButton(), Qt::LeftButton);
        QCOMPARE(m_ui->previews.size(), 1);
        QVERIFY(qAbs(redWidth(m_ui->previews[0].pdf) - width) <= 1);
    }

    // Items, remarks and a marker dragged and lettered are stored by "Salvar"; "Limpar" takes the
    // marker back to the corner.
    void fillAndSave() {
        auto window = openWindow();
        QVERIFY(window);
        // Before the first save only "Salvar" is enabled; print and exit stay off until something
        // has been stored.
        QVERIFY(window->saveButton()->isEnabled());
        QVERIFY(!window->printButton()->isEnabled());
        QVERIFY(!window->exitButton()->isEnabled());
        QComboBox* radio = window->itemCombo(QStringLiteral("radio"));
        radio->setCurrentIndex(radio->findText(QStringLiteral("AVARIADO")));
        // setCurrentIndex alone doesn't emit activated, which carries user choices, so the test
        // emits it by hand.
        emit radio->activated(radio->currentIndex());
        window->remarks()->setPlainText(QStringLiteral("RISCO NA PORTA"));

        checklists::MarkerPanel* marker = window->marker(1);
        // The press grabs the marker 5,5 inside its own area and the release lands at 105,55 in
        // the parent, so the marker ends at (100, 50): the release point minus the grab offset.
        QTest::mousePress(marker, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseMove(marker, QPoint(60, 30));
        QTest::mouseRelease(marker, Qt::LeftButton, {}, marker->mapFromParent(QPoint(105, 55)));
        QCOMPARE(marker->pos(), QPoint(100, 50));
        marker->menu()->actions().at(0)->trigger(); // "Amassado"
        QCOMPARE(marker->text(), QStringLiteral("A"));

        QTest::mouseClick(window->saveButton(), Qt::LeftButton);
        QVERIFY(window->printButton()->isEnabled());
        QVERIFY(window->exitButton()->isEnabled());
        QVERIFY(!window->saveButton()->isEnabled());
        // After the save the radio item is stored as "A" for "AVARIADO", marker 1 holds its letter
        // and place, and marker 2, never touched, still reads "X".
        QSqlQuery row = db::exec(
            QStringLiteral("select radio, Obs, Obs1, ObsX1, ObsY1, Obs2 from checklist where numped=100"));
        QVERIFY(row.next());
        QCOMPARE(row.value(0).toString(), QStringLiteral("A"));
        QCOMPARE(row.value(1).toString(), QStringLiteral("RISCO NA PORTA"));
        QCOMPARE(row.value(2).toString(), QStringLiteral("A"));
        QCOMPARE(row.value(3).toInt(), 100);
        QCOMPARE(row.value(4).toInt(), 50);
        QCOMPARE(row.value(5).toString(), QStringLiteral("X"));

        // "Limpar" is the menu's last action; after it and a save, marker 1 reads "X" again and
        // sits at 0,0.
        QTest::mouseClick(window->editButton(), Qt::LeftButton);
        QCOMPARE(marker->menu()->actions().last()->text(), QStringLiteral("Limpar"));
        marker->menu()->actions().last()->trigger();
        QTest::mouseClick(window->saveButton(), Qt::LeftButton);
        row = db::exec(QStringLiteral("select Obs1, ObsX1, ObsY1 from checklist where numped=100"));
        QVERIFY(row.next());
        QCOMPARE(row.value(0).toString(), QStringLiteral("X"));
        QCOMPARE(row.value(1).toInt(), 0);
        QCOMPARE(row.value(2).toInt(), 0);
        QCOMPARE(m_ui->describe(), QString());
    }

    // "Cancelar" shows the list and undoes nothing: the next change offers "Salvar" again, and
    // it stores the earlier change too.
    void cancelKeepsTheChanges() {
        auto window = openWindow();
        QVERIFY(window);
        // The third alarme entry stores "N" and the second macaco entry stores "S", so both being
        // stored gives the concatenation "NS".
        QComboBox* alarme = window->itemCombo(QStringLiteral("alarme"));
        alarme->setCurrentIndex(2);
        emit alarme->activated(2);
        QTest::mouseClick(window->cancelButton(), Qt::LeftButton);
        QCOMPARE(window->outerTabs()->tabText(window->outerTabs()->currentIndex()),
                 QStringLiteral("LISTAGEM"));
        QVERIFY(!window->saveButton()->isEnabled());
        QVERIFY(window->exitButton()->isEnabled());
        QComboBox* macaco = window->itemCombo(QStringLiteral("macaco"));
        macaco->setCurrentIndex(1);
        emit macaco->activated(1);
        QVERIFY(window->saveButton()->isEnabled());
        QTest::mouseClick(window->saveButton(), Qt::LeftButton);
        QCOMPARE(db::scalar(QStringLiteral("select concat(alarme, macaco) from checklist where numped=100"))
                     .toString(),
                 QStringLiteral("NS"));
    }

    // The printed page: the header, the codes in their column, a marker's letter where it was
    // put (4 pixels further left), an unmoved marker left out.
    void printedPage() {
        // The row is inserted before the window opens, so openChecklist finds it and doesn't make
        // a new one; it fills the radio, the two front tyres, the internal protection and the
        // remarks that the page checks below read.
        db::exec(QStringLiteral(
            "insert into checklist (numped, bancoDanos, radio, pneuFrenteD, pneuFrenteE, "
            "instalarProtecInterna, Obs, dtchegada, hrchegada) values (100, '', 'X', 'A', 'S', 'S', 'RISCO', "
            "'2024-05-31 09:15:30', '2024-05-31 09:15:30')"));
        auto window = openWindow();
        QVERIFY(window);
        // Marker 3 is placed at 100,50 and lettered, so it is printed 4 pixels further left at
        // band (96, 325); marker 4 is lettered but stays in the corner and must not be printed.
        checklists::MarkerPanel* placed = window->marker(3);
        placed->move(100, 50);
        placed->menu()->actions().at(0)->trigger();            // "Amassado"
        window->marker(4)->menu()->actions().at(1)->trigger(); // "Riscado", left in the corner
        QTest::mouseClick(window->saveButton(), Qt::LeftButton);
        QTest::mouseClick(window->printButton(), Qt::LeftButton);
        QCOMPARE(m_ui->previews.size(), 1);
        const QString pdf = m_ui->previews[0].pdf;
        QCOMPARE(ScriptedInteraction::pageCount(pdf), 1);
        const QList<Word> page = words(pdf);
        QVERIFY(wordAt(page, QStringLiteral("CHECK-LIST"), 234, 3));
        QVERIFY(wordAt(page, QStringLiteral("ABC1D23"), 614, 108));
        QVERIFY(wordAt(page, QStringLiteral("31/05/2024"), 583, 51));
        QVERIFY(wordAt(page, QStringLiteral("09:15:30"), 583, 83));
        QVERIFY(wordAt(page, QStringLiteral("12345"), 113, 187));
        QVERIFY(wordAt(page, QStringLiteral("RISCO"), 13, 649));
        QVERIFY(wordAt(page, QStringLiteral("A"), 96, 325));
        // Column 703 on row 231 is empty because the seats' bancoDanos is stored empty; row 260
        // shows radio's "X", and row 620 shows pneuFrenteD "A" at column 645 and pneuFrenteE "S"
        // at column 703 in this test's layout.
        QCOMPARE(codeAt(page, 703, 231), QString()); // the seats' "NENHUM"
        QCOMPARE(codeAt(page, 703, 260), QStringLiteral("X"));
        QCOMPARE(codeAt(page, 645, 620), QStringLiteral("A"));
        QCOMPARE(codeAt(page, 703, 620), QStringLiteral("S"));
        // Counting standalone "R" words shows the unmoved marker 4 with "Riscado" left no letter
        // on the page.
        int rs = 0;
        for (const Word& w : page)
            rs += w.text == QLatin1String("R");
        QCOMPARE(rs, 2); // the fuel scale and the legend; not the marker in the corner
    }

    // The reprint prints every lettered marker where it is stored, the corner too.
    void storedMarkers() {
        // Marker 1 holds "Q" at 0,0 and marker 2 "A" at 100,50; marker 3 holds "X" and marker 4 an
        // empty letter, and neither is listed. Stored places shift by (-4, +275), so 0,0 becomes
        // (-4, 275) and 100,50 becomes (96, 325). A level of 50 gives a width of 82, as in
        // fuelBar.
        db::exec(
            QStringLiteral("insert into checklist (CodCheck, numped, NivelTanque, Obs1, ObsX1, ObsY1, Obs2, "
                           "ObsX2, ObsY2, Obs3, Obs4, ObsY4) values (9, 101, 50, 'Q', 0, 0, 'A', 100, 50, "
                           "'X', '', 80)"));
        const checklists::ChecklistPage page = checklists::storedPage(9);
        QCOMPARE(page.fuelWidth, 82);
        QCOMPARE(page.markers.size(), 2);
        QCOMPARE(page.markers[0].letter, QStringLiteral("Q"));
        QCOMPARE(QPoint(page.markers[0].left, page.markers[0].top), QPoint(-4, 275));
        QCOMPARE(QPoint(page.markers[1].left, page.markers[1].top), QPoint(96, 325));
        // The header is read from the order's customer, with the quote in the name kept as is.
        QCOMPARE(page.header.value(QStringLiteral("cliente")).toString(), QStringLiteral("JOSE D'AVILA"));
    }

    void closedOrdersSearch_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("orders");
        // Orders with a checklist here are 101, 102 and 103 (103 twice), listed once each by date:
        // 103 on 05-30, 101 on 05-20, 102 on 05-10.
        QTest::newRow("everything, newest date first") << ""
                                                       << "103 101 102";
        // ABC1D23 belongs to 100 and 102, but only 102 has a checklist.
        QTest::newRow("plate fragment") << "1D2"
                                        << "102";
        QTest::newRow("order number") << "101"
                                      << "101";
        QTest::newRow("a quote, literally") << "D'A"
                                            << "101";
        // If "%" were read as a wildcard, "0" followed by anything would also match 101 and 102;
        // reading it literally matches only "BETO 100%" of order 103.
        QTest::newRow("a percent sign, literally") << "0%"
                                                   << "103";
        QTest::newRow("nothing") << "ZZZ"
                                 << "";
    }
    // Only orders with a checklist, whatever their status.
    void closedOrdersSearch() {
        QFETCH(QString, typed);
        QFETCH(QString, orders);
        db::exec(QStringLiteral("insert into checklist (numped) values (101), (102), (103), (103)"));
        checklists::TfrmCheckOsFechada window;
        QCOMPARE(window.windowTitle(), QStringLiteral("OS FECHADA"));
        QTest::keyClicks(window.searchField(), typed);
        // The list searches without blocking, so the test waits until it is no longer busy, giving
        // up after ten seconds.
        QDeadlineTimer deadline(10000);
        while (window.list().isBusy() && !deadline.hasExpired())
            QTest::qWait(5);
        QStringList found;
        for (const QSqlRecord& row : window.list().rows())
            found << row.value(QStringLiteral("numped")).toString();
        QCOMPARE(found.join(u' '), orders);
    }

    // An order deleted at another workstation gets no checklist row.
    void aDeletedOrderGetsNoChecklist() {
        // Order 999 doesn't exist in pedido, so opening throws db::Error and leaves no checklist
        // row behind.
        QVERIFY_THROWS_EXCEPTION(db::Error, checklists::openChecklist(999));
        QCOMPARE(db::scalar(QStringLiteral("select count(*) from checklist where numped=999")).toInt(), 0);
    }

    // At most 200, the newest first, also when an order's number is lower than its date says.
    void closedOrdersLimit_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("nothing typed") << "";
        QTest::newRow("a plate") << "LIM";
        QTest::newRow("a name") << "SOUZA";
        QTest::newRow("two characters of a name") << "UZ";
    }
    void closedOrdersLimit() {
        QFETCH(QString, typed);
        // Adds orders 1001 to 1210 dated one day apart from 2020-01-02, plus 990 dated 2021, the
        // newest date despite the lowest number, and 991 dated 2019, the oldest; all 212 get a
        // checklist. Sorted by date the first 200 are 990, then 1210 down to 1012 (199 orders),
        // dropping 1011 to 1001 and 991.
        db::exec(QStringLiteral(
            "insert into pedido (numped, codcli, placa, dtpedido) select 1000 + seq, 10, 'LIM0A00', "
            "date_add('2020-01-01', interval seq day) from seq_1_to_210"));
        db::exec(QStringLiteral("insert into pedido (numped, codcli, placa, dtpedido) values "
                                "(990, 10, 'LIM0A00', '2021-01-01'), (991, 10, 'LIM0A00', '2019-01-01')"));
        db::exec(
            QStringLiteral("insert into checklist (numped) select numped from pedido where numped >= 990"));
        // Names looked for through the few that hold the text or among the newest orders: one list.
        for (const auto names : {checklists::ChecklistNames::Few, checklists::ChecklistNames::Many}) {
            // The statement is built, not run through the window, so both ways of looking up names
            // can be checked for giving the same list.
            const db::Statement statement = checklists::ClosedChecklistList::statement(typed, names);
            const QList<QSqlRecord> rows = db::rows(db::exec(statement.sql, statement.values));
            QCOMPARE(rows.size(), 200);
            QCOMPARE(rows.at(0).value(QStringLiteral("numped")).toInt(), 990);
            QCOMPARE(rows.at(1).value(QStringLiteral("numped")).toInt(), 1210);
            QCOMPARE(rows.last().value(QStringLiteral("numped")).toInt(), 1012);
        }
    }

    // An order without a checklist says so; one with it goes to the preview.
    void closedOrderPrint() {
        // Order 102 has no checklist, so printing it shows the warning and makes no preview; order
        // 101's radio "N" is then printed in the radio cell at column 703, row 260.
        db::exec(QStringLiteral("insert into checklist (numped, radio) values (101, 'N')"));
        checklists::TfrmCheckOsFechada window;
        window.printOrder(102);
        QCOMPARE(m_ui->describe(), QStringLiteral("Atenção|warning|Não há Check List para Esta \"OS\""));
        QVERIFY(m_ui->previews.isEmpty());
        window.printOrder(101);
        QCOMPARE(m_ui->previews.size(), 1);
        QCOMPARE(codeAt(words(m_ui->previews[0].pdf), 703, 260), QStringLiteral("N"));
    }

    // The order list of the filling window: by name, plate or number, the newest 50; picking an
    // order opens its checklist, made at once.
    void switchToAnotherOrder() {
        auto window = openWindow();
        QVERIFY(window);
        // Tab 0 of the outer tabs holds the order list; the typed text is shown in capitals, so
        // the wait also lasts until the list reports "ABC".
        window->outerTabs()->setCurrentIndex(0);
        window->searchField()->setFocus();
        QTest::keyClicks(window->searchField(), QStringLiteral("abc"));
        QDeadlineTimer deadline(10000);
        while ((window->orderList().isBusy() || window->orderList().text() != QLatin1String("ABC")) &&
               !deadline.hasExpired())
            QTest::qWait(5);
        // "ABC" matches only plate ABC1D23, held by orders 100 and 102; 102 comes first as the
        // newer one.
        QCOMPARE(window->orderList().rows().size(), 2);
        QCOMPARE(window->orderList().rows().first().value(QStringLiteral("numped")).toInt(), 102);
        // Down in the search field moves focus to the grid, and Return there opens the picked
        // order in the same window on tab 1, making its checklist row at once.
        QTest::keyClick(window->searchField(), Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), window->grid());
        QTest::keyClick(window->grid(), Qt::Key_Return);
        QCOMPARE(window->orderNumber()->text(), QStringLiteral("102"));
        QCOMPARE(window->outerTabs()->currentIndex(), 1);
        QVERIFY(window->isVisible());
        QCOMPARE(count(QStringLiteral("select count(*) from checklist where numped=102")), 1);
    }

    void orderListStatement_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("orders");
        // "ANA" and "OU" both match only customer 10's name, whose orders 102 and 100 come newest
        // first; "9A" matches plate XYZ9A87 and the quote matches "JOSE D'AVILA", both order 101.
        QTest::newRow("a name") << "ANA"
                                << "102 100";
        QTest::newRow("a number") << "103"
                                  << "103";
        QTest::newRow("a plate and a number") << "9A"
                                              << "101";
        QTest::newRow("a quote") << "'"
                                 << "101";
        QTest::newRow("two characters") << "OU"
                                        << "102 100";
    }
    void orderListStatement() {
        QFETCH(QString, typed);
        QFETCH(QString, orders);
        for (const auto names : {checklists::ChecklistNames::Few, checklists::ChecklistNames::Many}) {
            const db::Statement statement = checklists::ChecklistOrderList::textStatement(typed, names);
            QStringList found;
            for (const QSqlRecord& row : db::rows(db::exec(statement.sql, statement.values)))
                found << row.value(QStringLiteral("numped")).toString();
            QCOMPARE(found.join(u' '), orders);
        }
    }

    // The paper form: the same page without data, its own legend.
    void blankForm() {
        // No window parent is passed; the preview is still recorded by the scripted interaction.
        checklists::showBlankChecklist(nullptr);
        QCOMPARE(m_ui->previews.size(), 1);
        const QList<Word> page = words(m_ui->previews[0].pdf);
        QVERIFY(wordAt(page, QStringLiteral("CHECK-LIST"), 234, 3));
        QVERIFY(wordAt(page, QStringLiteral("Roboque"), 524, 874));
        QStringList texts;
        for (const Word& w : page)
            texts << w.text;
        // Words are joined with spaces because pdftotext splits the legend's lines into separate
        // words.
        QVERIFY(texts.join(u' ').contains(QStringLiteral("F = faltante")));
        QVERIFY(texts.join(u' ').contains(QStringLiteral("X = quebrado")));
        // The blank form draws no fuel bar, so no red pixels are found on the bar's row.
        QCOMPARE(redWidth(m_ui->previews[0].pdf), 0);
    }

    // The checklist e-mail: to the recipients typed, the company's lines, the page attached.
    void sent() {
        const int before = received();
        // The reply lists two recipients separated by a semicolon and a space; the envelope must
        // carry them as two separate addresses.
        m_ui->reply(ScriptedInteraction::Ask::Text,
                    QStringLiteral("cliente@exemplo.test; outro@exemplo.test"));
        checklists::sendChecklistByMail(&writeBlank);
        QCOMPARE(m_ui->describe(), QStringLiteral("Atenção|information|Relatório enviado com sucesso"));
        QCOMPARE(m_ui->asked.size(), 1);
        QCOMPARE(m_ui->asked[0].caption, QStringLiteral("Enviar relatório por e-mail"));
        QCOMPARE(m_ui->asked[0].text, QStringLiteral("Preencha o(s) e-mail(s) abaixo:"));
        QCOMPARE(received(), before + 1);
        // The page was written for this message only.
        QVERIFY(QDir(core::session().bkpFolder).entryList(QDir::Files).isEmpty());

        // Messages are numbered from one in the sink, so before + 1 is the message this test sent.
        const ReceivedMail mail = m_sink.message(before + 1);
        QCOMPARE(mail.envelope.value(QStringLiteral("to")).toVariant().toStringList(),
                 QStringList({QStringLiteral("cliente@exemplo.test"), QStringLiteral("outro@exemplo.test")}));
        QCOMPARE(mail.headers.value(QStringLiteral("Subject")).toString(),
                 QStringLiteral("Check List de Entrada "));
        const QString body = mail.body;
        QVERIFY2(body.startsWith(
                     QStringLiteral("Empresa: AUTO CENTRO SÃO JOSÉ\n\nCNPJ: 12.345.678/0001-95\n\n"
                                    "Telefone: (19)3232-4545\n\n\n\n\n\n* Este e-mail foi enviado "
                                    "automaticamente pelo aplicativo da Corvane.Favor não responder.")),
                 qPrintable(body));
        QCOMPARE(mail.attachments.size(), 1);
        QCOMPARE(mail.attachments[0].toObject().value(QStringLiteral("name")).toString(),
                 QStringLiteral("CheckList.pdf"));
        // The attachment's text is read back to show it is the checklist page and not an empty
        // file.
        QVERIFY(mail.attachmentText(0).contains(QStringLiteral("CHECK-LIST DE ENTRADA")));
    }

    void nothingSent_data() {
        QTest::addColumn<bool>("cancelled");
        QTest::newRow("cancelled") << true;
        QTest::newRow("left empty") << false;
    }
    void nothingSent() {
        QFETCH(bool, cancelled);
        const int before = received();
        // A cancelled prompt is an empty optional; the other case answers only spaces. In both the
        // page writer must never run and no message box is shown.
        m_ui->reply(ScriptedInteraction::Ask::Text,
                    cancelled ? std::optional<QString>() : std::optional<QString>(QStringLiteral("  ")));
        bool written = false;
        checklists::sendChecklistByMail([&written](const QString&) { return written = true; });
        QVERIFY(!written);
        QCOMPARE(m_ui->describe(), QString());
        QCOMPARE(received(), before);
    }

    // The relay down: the error, and no file left behind.
    void relayDown() {
        // Port 1 on the sink's host has no server listening, so the send fails and its error is
        // shown in a single message starting with "ERRO" and a blank line; the backup folder must
        // still end up with no files.
        documents::MailRelay down = m_sink.relay();
        down.port = 1;
        documents::setMailRelay(down);
        m_ui->reply(ScriptedInteraction::Ask::Text, QStringLiteral("cliente@exemplo.test"));
        checklists::sendChecklistByMail(&writeBlank);
        QCOMPARE(m_ui->shown.size(), 1);
        QVERIFY2(m_ui->shown[0].text.startsWith(QStringLiteral("ERRO\n\n")), qPrintable(m_ui->shown[0].text));
        QVERIFY(QDir(core::session().bkpFolder).entryList(QDir::Files).isEmpty());
    }
};

// Builds a QApplication and runs every private slot of ChecklistTest; the moc include supplies the
// meta-object code for the Q_OBJECT class defined in this file.
QTEST_MAIN(ChecklistTest)

#include "tst_checklists.moc"
