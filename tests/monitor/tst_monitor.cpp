/*
 * Exercises the yard monitor window TfrmStatistica over a test database. shownMonitor builds a
 * window and waits for its first request and yard refreshes. tiles() renders the window's buttons
 * as name@x, with ! for late ones, so a whole row compares as one string. The tests cover request
 * lateness, tile placement, stage counters, single-instance opening through the main window's
 * opener table, closing during frequent refreshes, the attendance hook and F5. The window instance
 * and the attendance hook are static, so cleanup deletes and clears them after each test.
 */
#include "CounterSession.h"
#include "MonitorFixture.h"
#include "ScriptedInteraction.h"
#include "TestDatabase.h"
#include "app/TfrmPincipal.h"
#include "db/Database.h"
#include "monitor/TfrmStatistica.h"
#include "monitor/YardMonitor.h"

#include <QApplication>
#include <QLabel>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>
#include <QTime>
#include <QTimer>
#include <QToolButton>
#include <memory>

using namespace testing;
using namespace testing::monitor;
using ::monitor::TfrmStatistica;

namespace {

// A window whose first refreshes have both been shown.
std::unique_ptr<TfrmStatistica, void (*)(TfrmStatistica*)> shownMonitor() {
    // The spies are attached only after construction. Each wait is therefore skipped when its
    // signal was already caught, and otherwise bounded to 5 seconds. The caller owns the window
    // through the returned pointer.
    auto* window = new TfrmStatistica;
    QSignalSpy requests(window, &TfrmStatistica::requestsShown);
    QSignalSpy yard(window, &TfrmStatistica::yardShown);
    if (!requests.count())
        requests.wait(5000);
    if (!yard.count())
        yard.wait(5000);
    return {window, [](TfrmStatistica* w) { delete w; }};
}

// For example, Btn00031@130! is the button named Btn00031 at x=130 with its atrasado property set.
QString tiles(const QList<QToolButton*>& buttons) {
    QStringList shown;
    for (const QToolButton* b : buttons)
        shown << QStringLiteral("%1@%2%3")
                     .arg(b->objectName())
                     .arg(b->x())
                     .arg(b->property("atrasado").toBool() ? QStringLiteral("!") : QString());
    return shown.join(u' ');
}

} // namespace

class MonitorTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<ScriptedInteraction> m_ui;

private Q_SLOTS:
    void init() {
        m_db = std::make_unique<TestDatabase>();
        m_ui = std::make_unique<ScriptedInteraction>();
        startCounterSession();
        // A 30-second interval keeps the timer from refreshing again within a test. Only the first
        // refreshes and explicit F5 presses are seen.
        TfrmStatistica::setRefreshInterval(30000);
        addProduct(70);
    }
    void cleanup() {
        // Deleting a null instance does nothing, so tests that opened no window pass through.
        delete TfrmStatistica::instance();
        TfrmStatistica::setAttendance(nullptr);
        m_ui.reset();
        m_db.reset();
    }

    // Late on the server's clock: more than 20 minutes today, or any time on an earlier day.
    void lateness_data() {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<int>("days");
        QTest::addColumn<bool>("late");
        QTest::newRow("21 minutes") << 21 << 0 << true;
        QTest::newRow("19 minutes") << 19 << 0 << false;
        QTest::newRow("yesterday, minutes ago") << 1 << 1 << true;
    }
    void lateness() {
        QFETCH(int, minutes);
        QFETCH(int, days);
        QFETCH(bool, late);
        const QTime now = db::scalar(QStringLiteral("select current_time")).toTime();
        if (now < QTime(0, 25))
            QSKIP("the minutes before would reach into yesterday");
        addOrder(77);
        addDefect(77);
        addRequest(77, 70, 1, QStringLiteral("P"), minutes, days);
        // Being attended, this older request adds no lateness. Order 77's single tile is late only
        // through the pending request.
        addRequest(77, 70, 1, QStringLiteral("A"), 60, 2); // attended: never late
        auto window = shownMonitor();
        QCOMPARE(tiles(window->requestTiles()), QStringLiteral("Btn00077@1") + (late ? "!" : ""));
        // The tile shows the plate and the make. The tooltip adds model, colour and bay 3's
        // description.
        QCOMPARE(window->requestTiles().first()->text(), QStringLiteral("ABC1D23 \nFIAT"));
        QCOMPARE(window->requestTiles().first()->toolTip(),
                 QStringLiteral("Nº OS: 77\nFIAT\nUNO\nPRATA\nELÉTRICA 2"));
    }

    // One tile per order in order of number; with a late order present, each further request of
    // an order on time widens the gap by 27 pixels.
    void requestTilesSitInARow() {
        const QTime now = db::scalar(QStringLiteral("select current_time")).toTime();
        if (now < QTime(0, 25))
            QSKIP("the minutes before would reach into yesterday");
        addDefect(30);
        for (qlonglong numped : {30, 31, 40})
            addOrder(numped);
        addRequest(31, 70, 1, QStringLiteral("P"), 30); // late
        addRequest(30, 70, 1);
        addRequest(30, 70, 1);
        addRequest(40, 70, 1);
        auto window = shownMonitor();
        // Worked numbers: order 30 sits at x=1, order 31 at x=130 and order 40 at x=232. The gaps
        // 129 and 102 differ by 27, which comes from order 30's second request.
        QCOMPARE(tiles(window->requestTiles()), QStringLiteral("Btn00030@1 Btn00031@130! Btn00040@232"));
    }

    void yardShowsOpenOrdersByStage() {
        // Order 12 has an empty plate, shown as SEM PLACA. Orders 13, 14 and 15 get neither tile
        // nor count, so the counters come from orders 11 and 12 alone.
        addOrder(12, QStringLiteral("R"), QString());
        addOrder(11, QStringLiteral("A"));
        addOrder(13, QStringLiteral("I"), QStringLiteral("XYZ9W99"), QStringLiteral("2023-08-31")); // too old
        addOrder(14, QStringLiteral("E")); // delivered
        addOrder(15, QStringLiteral("P"));
        db::exec(QStringLiteral("update pedido set dtfatura=current_date where numped=15"));
        auto window = shownMonitor();
        // Yard tiles here are 65 pixels apart: x=1, then x=66.
        QCOMPARE(tiles(window->yardTiles()), QStringLiteral("Btn00011@1 Btn00012@66"));
        QCOMPARE(window->yardTiles().at(1)->text(), QStringLiteral("SEM PLACA"));
        QCOMPARE(window->yardTiles().at(1)->toolTip(),
                 QStringLiteral("Nº OS: 12\nMARIA SOUZA\nFIAT\nUNO\nVALOR ATÉ O MOMENTO\nR$ 1.234,50"));
        QStringList counters;
        for (int stage = 0; stage < ::monitor::yard::kStages; ++stage)
            counters << window->counter(stage)->text();
        QCOMPARE(counters.join(u' '), QStringLiteral("00 00 01 00 01"));
    }

    void countersShowTwoDigitsAtLeast_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("shown");
        QTest::newRow("none") << 0 << "00";
        QTest::newRow("seven") << 7 << "07";
        QTest::newRow("123") << 123 << "123";
    }
    void countersShowTwoDigitsAtLeast() {
        QFETCH(int, count);
        QFETCH(QString, shown);
        // Status O is counted by counter 1. With 123 orders the count shows in three digits.
        for (int n = 1; n <= count; ++n)
            addOrder(n, QStringLiteral("O"));
        auto window = shownMonitor();
        QCOMPARE(window->counter(1)->text(), shown);
        // The counter counts every order; the tiles stop where no wall shows them any more.
        QCOMPARE(window->yardTiles().size(), std::min(count, ::monitor::yard::kYardTiles));
    }

    // "Statisticas" a second time brings the one window to the front.
    void openedTwiceIsOneWindowInFront() {
        QWidget main;
        main.resize(800, 600);
        main.show();
        const app::TfrmPincipal::Opener opener =
            app::TfrmPincipal::builtWindows().value(QStringLiteral("Statisticas"));
        QVERIFY(opener);
        opener(&main);
        TfrmStatistica* first = TfrmStatistica::instance();
        QVERIFY(first && first->isVisible());
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        opener(&main);
        // The second call returns the same window instead of making another, and brings it active
        // over the other widget.
        QCOMPARE(TfrmStatistica::instance(), first);
        QCOMPARE(main.findChildren<TfrmStatistica*>().size(), 1);
        QVERIFY(QTest::qWaitForWindowActive(first));
        // The window covers the main widget's area, placed at that widget's global origin.
        QCOMPARE(first->geometry(), QRect(main.mapToGlobal(QPoint(0, 0)), main.size()));
        QTest::keyClick(first, Qt::Key_Escape);
        // Polled, since the instance need not be cleared at once on Escape.
        QTRY_VERIFY(!TfrmStatistica::instance());
    }

    // Closed in the middle of a refresh and opened again, over and over, at a short interval.
    void closingDuringARefreshIsSafe() {
        for (int n = 1; n <= 30; ++n)
            addOrder(n, QStringLiteral("A"));
        addRequest(1, 70, 1);
        // A 5 ms interval with random waits of 0 to 24 ms makes some rounds close the window while
        // a refresh runs.
        TfrmStatistica::setRefreshInterval(5);
        QWidget main;
        main.show();
        for (int round = 0; round < 20; ++round) {
            TfrmStatistica* window = TfrmStatistica::open(&main);
            QTest::qWait(int(QRandomGenerator::global()->bounded(25)));
            window->close();
            QTRY_VERIFY(!TfrmStatistica::instance());
        }
        TfrmStatistica* window = TfrmStatistica::open(&main);
        // The last window must still fill 30 yard tiles and 1 request tile, so the repeated closes
        // did not stop later refreshes.
        QTRY_COMPARE(window->yardTiles().size(), 30);
        QTRY_COMPARE(window->requestTiles().size(), 1);
    }

    // A request tile opens the order's attendance, the refresh timer stopped meanwhile.
    void aTileOpensTheAttendance() {
        addOrder(77);
        addRequest(77, 70, 1);
        auto window = shownMonitor();
        window->show();
        qlonglong opened = 0;
        bool timerStopped = false;
        // The hook samples the timer while attendance is open; afterwards the timer must be
        // running again.
        TfrmStatistica::setAttendance([&](qlonglong numped, QWidget*) {
            opened = numped;
            timerStopped = !window->timer()->isActive();
        });
        QTest::mouseClick(window->requestTiles().first(), Qt::LeftButton);
        QTRY_COMPARE(opened, 77);
        QVERIFY(timerStopped);
        QVERIFY(window->timer()->isActive());
    }

    void f5RefreshesAtOnce() {
        auto window = shownMonitor();
        QVERIFY(window->yardTiles().isEmpty());
        addOrder(21, QStringLiteral("P"));
        window->show();
        // This spy is made after the first refreshes, so it catches only the refresh F5 causes.
        // Order 21, with status P, then shows at x=1 and in counter 3.
        QSignalSpy yard(window.get(), &TfrmStatistica::yardShown);
        QTest::keyClick(window.get(), Qt::Key_F5);
        QVERIFY(yard.wait(5000));
        QCOMPARE(tiles(window->yardTiles()), QStringLiteral("Btn00021@1"));
        QCOMPARE(window->counter(3)->text(), QStringLiteral("01"));
    }
};

QTEST_MAIN(MonitorTest)
#include "tst_monitor.moc"
