/*
 * Checks db::RowBuffer, which holds one row of a table by its key column. The row is read with
 * load, changed with setValue, and written back by post, which sends only the columns whose value
 * differs from what was loaded; cancel and refresh discard or reload. Each test starts from a full
 * TestDatabase with client 7 inserted. The helper `column` reads a value straight from the table,
 * so each check compares what post stored, not what the buffer holds. One test opens a second
 * connection under kOther to act as another workstation changing the same row.
 */
#include "TestDatabase.h"
#include "db/Database.h"
#include "db/RowBuffer.h"

#include <QTest>
#include <memory>

using namespace testing;

namespace {
// cleanup removes this connection name even when a test fails before its own db::close.
const QString kOther = QStringLiteral("other-workstation");

QVariant column(const QString& name) {
    // The name is spliced into the SQL text and is only called with the tests' fixed column names.
    return db::scalar(QStringLiteral("select %1 from cadcliente where codcli = 7").arg(name));
}
} // namespace

class RowBufferTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> m_db;

private Q_SLOTS:
    void init() {
        m_db = std::make_unique<TestDatabase>();
        db::exec(QStringLiteral("insert into cadcliente (codcli, cliente, cidade, tel1, email, tipovenda) "
                                "values (7, 'MARIA', 'OSASCO', '1111', 'm@x.com', 'V')"));
    }
    void cleanup() {
        QSqlDatabase::removeDatabase(kOther);
        m_db.reset();
    }

    void loadsByKey() {
        db::RowBuffer row(QStringLiteral("cadcliente"), QStringLiteral("codcli"));
        // Key 8 does not exist: load returns false and leaves no row loaded.
        QVERIFY(!row.load(8));
        QVERIFY(!row.isLoaded());
        QVERIFY(row.load(7));
        // Column names are matched without regard to case, as "CLIENTE" shows.
        QCOMPARE(row.text(QStringLiteral("CLIENTE")), QStringLiteral("MARIA"));
        QVERIFY(row.isNull(QStringLiteral("cpf")));
        // An unknown column is an error for reads and writes alike, while maxLength returns 0 for
        // one.
        QVERIFY_THROWS_EXCEPTION(db::Error, row.value(QStringLiteral("no_such_column")));
        QVERIFY_THROWS_EXCEPTION(db::Error, row.setValue(QStringLiteral("no_such_column"), 1));
    }

    void maxLengthFollowsTheColumn_data() {
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("length");
        // maxLength gives the declared width for text columns and 0 for numbers, long text and
        // unknown names.
        QTest::newRow("varchar") << "cliente" << 80;
        QTest::newRow("letter case ignored") << "UF" << 2;
        QTest::newRow("number") << "codcli" << 0;
        QTest::newRow("long text") << "obs" << 0;
        QTest::newRow("no such column") << "nenhuma" << 0;
    }

    void maxLengthFollowsTheColumn() {
        QFETCH(QString, column);
        QFETCH(int, length);
        // Known before a row is read: a new order's fields get their limits as the window opens.
        const db::RowBuffer row(QStringLiteral("CADCLIENTE"), QStringLiteral("codcli"));
        // It is called on a const buffer that has not loaded any row, so the limits come from the
        // table's definition alone.
        QCOMPARE(row.maxLength(column), length);
    }

    void postsOnlyChangedColumns() {
        db::RowBuffer row(QStringLiteral("cadcliente"), QStringLiteral("codcli"));
        QVERIFY(row.load(7));
        row.setValue(QStringLiteral("cliente"), QStringLiteral("MARIA DA SILVA"));
        row.setValue(QStringLiteral("tel1"), QStringLiteral("2222"));
        // Setting tel1 back to its loaded value removes it from the changes, so only cliente
        // remains.
        row.setValue(QStringLiteral("tel1"), QStringLiteral("1111")); // back as it was: not a change
        QCOMPARE(row.modifiedColumns(), QStringList{QStringLiteral("cliente")});

        // Another workstation changes the columns this one did not touch in the meantime.
        QString error;
        QVERIFY2(db::open(m_db->params(), &error, kOther), qPrintable(error));
        // The other connection changes tel1 and cidade. Since post sends only cliente, those
        // values survive: tel1 ends as 3333 even though the buffer still holds 1111.
        db::exec(QStringLiteral("update cadcliente set tel1 = '3333', cidade = 'BARUERI' where codcli = 7"),
                 {}, db::connection(kOther));

        row.post();
        QVERIFY(!row.isModified());
        QCOMPARE(column(QStringLiteral("cliente")).toString(), QStringLiteral("MARIA DA SILVA"));
        QCOMPARE(column(QStringLiteral("tel1")).toString(), QStringLiteral("3333"));
        QCOMPARE(column(QStringLiteral("cidade")).toString(), QStringLiteral("BARUERI"));
        db::close(kOther);
    }

    void storesTextAsTyped_data() {
        QTest::addColumn<QString>("text");
        // Quotes, backslash and a statement separator must be stored as typed, which the test
        // checks both straight from the table and after refresh().
        QTest::newRow("quotes and backslash")
            << QStringLiteral("O'BRIEN \"x\" \\ ; DROP TABLE cadcliente; --");
        QTest::newRow("accents") << QStringLiteral("JOÃO ÇÁÉÍÓÚ àêõ D'ÁVILA");
        // % and _ are wildcards only in LIKE, so they must come back unchanged.
        QTest::newRow("percent and underscore") << QStringLiteral("100% _OK_");
    }
    void storesTextAsTyped() {
        QFETCH(QString, text);
        db::RowBuffer row(QStringLiteral("cadcliente"), QStringLiteral("codcli"));
        QVERIFY(row.load(7));
        row.setValue(QStringLiteral("cliente"), text);
        row.post();
        QCOMPARE(column(QStringLiteral("cliente")).toString(), text);
        QVERIFY(row.refresh());
        QCOMPARE(row.text(QStringLiteral("cliente")), text);
    }

    void nullsAndCancel() {
        db::RowBuffer row(QStringLiteral("cadcliente"), QStringLiteral("codcli"));
        QVERIFY(row.load(7));
        // email is set to null and periodicidade, which the insert left unset, to 30; one post
        // writes both.
        row.setValue(QStringLiteral("email"), QVariant());
        row.setValue(QStringLiteral("periodicidade"), 30);
        row.post();
        QVERIFY(column(QStringLiteral("email")).isNull());
        QCOMPARE(column(QStringLiteral("periodicidade")).toInt(), 30);

        row.setValue(QStringLiteral("cidade"), QStringLiteral("CARAPICUÍBA"));
        // cancel restores the loaded value OSASCO, so the post that follows leaves cidade as it
        // was.
        row.cancel();
        QVERIFY(!row.isModified());
        QCOMPARE(row.text(QStringLiteral("cidade")), QStringLiteral("OSASCO"));
        row.post();
        QCOMPARE(column(QStringLiteral("cidade")).toString(), QStringLiteral("OSASCO"));
    }

    // Another workstation deleted the row: the post says so and keeps the changes.
    void postingAVanishedRowIsAnError() {
        db::RowBuffer row(QStringLiteral("cadcliente"), QStringLiteral("codcli"));
        QVERIFY(row.load(7));
        row.setValue(QStringLiteral("cidade"), QStringLiteral("BARUERI"));
        db::exec(QStringLiteral("delete from cadcliente where codcli = 7"));
        try {
            row.post();
            QFAIL("no error");
        } catch (const db::Error& error) {
            // The exact message is compared, including the table name and the key 7.
            QCOMPARE(
                error.message(),
                QStringLiteral("cadcliente: o registro 7 não foi encontrado; ele pode ter sido excluído em "
                               "outra estação."));
        }
        // The changes stay pending after the failure, so the caller can still act on them.
        QVERIFY(row.isModified());
    }

    // The row still there with the values already stored changes no row, and that is no error.
    void postingWhatIsStoredAlready() {
        db::RowBuffer row(QStringLiteral("cadcliente"), QStringLiteral("codcli"));
        QVERIFY(row.load(7));
        row.setValue(QStringLiteral("cidade"), QStringLiteral("BARUERI"));
        // The table already holds BARUERI, so the update changes no row. post must tell this apart
        // from the vanished row above and finish without an error.
        db::exec(QStringLiteral("update cadcliente set cidade = 'BARUERI' where codcli = 7"));
        row.post();
        QVERIFY(!row.isModified());
    }

    // A number column emptied is stored without value, never as 0.
    void clearedNumberIsStoredAsNull_data() {
        QTest::addColumn<QVariant>("empty");
        QTest::newRow("no value") << QVariant();
        // One empty form is an invalid QVariant and the other a null QVariant typed as int; both
        // must end as SQL NULL.
        QTest::newRow("typed null") << QVariant(QMetaType::fromType<int>());
    }
    void clearedNumberIsStoredAsNull() {
        QFETCH(QVariant, empty);
        // Storing 30 first makes the null a real change from the loaded value.
        db::exec(QStringLiteral("update cadcliente set periodicidade = 30 where codcli = 7"));
        db::RowBuffer row(QStringLiteral("cadcliente"), QStringLiteral("codcli"));
        QVERIFY(row.load(7));
        row.setValue(QStringLiteral("periodicidade"), empty);
        QVERIFY(row.isNull(QStringLiteral("periodicidade")));
        row.post();
        QVERIFY(db::scalar(QStringLiteral("select periodicidade is null from cadcliente where codcli = 7"))
                    .toBool());
    }

    void refusedUpdateIsReported() {
        db::RowBuffer row(QStringLiteral("cadcliente"), QStringLiteral("codcli"));
        QVERIFY(row.load(7));
        // uf is two characters wide (see maxLengthFollowsTheColumn), so the server refuses the
        // post. Because the insert never set uf, it stays null.
        row.setValue(QStringLiteral("uf"), QStringLiteral("SÃO PAULO")); // wider than the column
        QVERIFY_THROWS_EXCEPTION(db::Error, row.post());
        QVERIFY(column(QStringLiteral("uf")).isNull());
    }
};

// QTEST_GUILESS_MAIN runs the slots with no GUI; init and cleanup wrap each test.
QTEST_GUILESS_MAIN(RowBufferTest)
#include "tst_rowbuffer.moc"
