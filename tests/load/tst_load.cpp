#include "PrivateServer.h"
#include "TestDatabase.h"

#include <QProcess>
#include <QTest>

using namespace testing;

namespace {

struct Run {
    int exitCode = -1;
    QString output;
};

// The load program on a fresh demo workshop of the server, as the benchmark runs it, only shorter.
Run load(const db::ConnectionParams& server, const QStringList& options) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("RETIFIX_DB_HOST"), server.host);
    env.insert(QStringLiteral("RETIFIX_DB_PORT"), QString::number(server.port));
    env.insert(QStringLiteral("RETIFIX_DB_USER"), server.user);
    env.insert(QStringLiteral("RETIFIX_DB_PASSWORD"), server.password);
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral(RETIFIX_LOAD),
                  QStringList{QStringLiteral("--fresh"), QStringLiteral("--workstations"),
                              QStringLiteral("4"), QStringLiteral("--actions"), QStringLiteral("300"),
                              QStringLiteral("--seconds"), QStringLiteral("120")} +
                      options);
    process.waitForFinished(240000);
    Run run{process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAll())};
    qInfo().noquote() << run.output;
    return run;
}

} // namespace

class LoadTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Four workstations fight over a few products, orders and parts requests: every invariant holds.
    void fourWorkstationsLeaveEveryInvariantStanding() {
        const Run run = load(serverParams(), {QStringLiteral("--seed"), QStringLiteral("17")});
        QVERIFY(run.output.contains(QStringLiteral("Resultado: todas as invariantes valem")));
        QCOMPARE(run.exitCode, 0);
        QVERIFY(!run.output.contains(QStringLiteral("FALHOU")));
    }

    // The server is killed twice under the load and started again: the workstations reconnect by
    // themselves, what was running failed cleanly or completed, and every invariant holds.
    void theServerKilledTwiceUnderTheLoad() {
        qputenv("DB_FLUSH_AT_COMMIT", "2");
        PrivateServer server;
        const Run run = load(server.params(), {QStringLiteral("--seed"), QStringLiteral("23"),
                                               QStringLiteral("--kill-server"), server.folder()});
        QVERIFY(run.output.contains(QStringLiteral("quedas do servidor superadas: 2")));
        QVERIFY(run.output.contains(QStringLiteral("Resultado: todas as invariantes valem")));
        QCOMPARE(run.exitCode, 0);
    }
};

QTEST_GUILESS_MAIN(LoadTest)
#include "tst_load.moc"
