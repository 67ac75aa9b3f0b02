/*
 * Checks that db::clock() takes server time from the database session and workstation time from
 * the local clock, and that a FixedClock replaces both only while it exists. init pins the
 * session's time zone and timestamp before each test so that serverNow is predictable.
 */
#include "FixedClock.h"
#include "TestDatabase.h"
#include "db/Clock.h"
#include "db/Database.h"

#include <QTest>
#include <memory>

using namespace testing;

class ClockTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> m_db;

    // The server's clock stopped at a moment no workstation shows.
    static const QDateTime& serverMoment() {
        static const QDateTime moment(QDate(2001, 9, 9), QTime(1, 46, 40));
        return moment;
    }

private Q_SLOTS:
    void init() {
        m_db = std::make_unique<TestDatabase>();
        // The zero offset and the fixed session timestamp together stop the server's now() at
        // serverMoment; without the zone setting the same timestamp would read as another local
        // time.
        db::exec(QStringLiteral("set time_zone = '+00:00'"));
        db::exec(QStringLiteral("set timestamp = 1000000000"));
    }
    void cleanup() { m_db.reset(); }

    void serverTimeComesFromTheServer() {
        QCOMPARE(db::clock().serverNow(), serverMoment());
        // The workstation clock is the live local one, so only a one-minute tolerance is checked.
        QVERIFY(qAbs(db::clock().workstationNow().secsTo(QDateTime::currentDateTime())) < 60);
    }

    void fixedClockStandsInWhileItLives() {
        const QDateTime server(QDate(2030, 1, 30), QTime(10, 0));
        const QDateTime workstation(QDate(1999, 12, 31), QTime(23, 59));
        {
            FixedClock fixed(server, workstation);
            QCOMPARE(db::clock().serverNow(), server);
            QCOMPARE(db::clock().workstationNow(), workstation);
        }
        // Once the FixedClock is destroyed, the session's own clock answers again.
        QCOMPARE(db::clock().serverNow(), serverMoment());
    }
};

QTEST_GUILESS_MAIN(ClockTest)
#include "tst_clock.moc"
