/*
 * Qt Test suite for the agenda windows: the quick agenda's proposal and save, a failed save,
 * editing, opening from the order editor, the day list with its colours, confirming, cancelling,
 * cut-off texts and a cancellation made on another workstation. init gives each test a fresh
 * TestDatabase, a ScriptedInteraction that records messages and answers questions, a fixed clock
 * and a counter session. Expected messages are written "caption|icon|text", with one line per
 * message as describe() joins them.
 */
#include "CounterSession.h"
#include "FixedClock.h"
#include "OtherWorkstation.h"
#include "ScriptedInteraction.h"
#include "TestDatabase.h"
#include "agenda/AgendaWindows.h"
#include "agenda/TfrmAgendaRapida.h"
#include "agenda/TfrmAgendamento.h"
#include "core/Session.h"
#include "db/Database.h"
#include "orders/TfrmOsParticular.h"
#include "ui/SelectedRowDelegate.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QDeadlineTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <memory>

using namespace testing;

namespace {

// The day that loadDay fills with three appointments; the fourth falls on the day after.
const QDate kDia(2026, 3, 20);
// Expected describe() entries for a refused confirmation or cancellation, the two
// confirm-or-cancel questions, and a missing reason.
const QString kNaoAberto = QStringLiteral("Atenção|warning|Agendamento não esta em aberto!");
const QString kJaCancelado = QStringLiteral("Atenção|warning|Agendamento já cancelado anteriormente!");
const QString kConfirma =
    QStringLiteral("Atenção|question|Tem certeza que deseja CONFIRMAR esse agendamento?");
const QString kCancela = QStringLiteral("Atenção|question|Tem certeza que deseja CANCELAR esse agendamento?");
const QString kSemMotivo =
    QStringLiteral("Atenção|information|Por favor, informe um motivo para o cancelmento");

// Polls every 5 ms for up to 10 seconds while the list is busy. It returns false on timeout, so
// callers wrap it in QVERIFY.
bool settled(const ui::SearchList& list) {
    QDeadlineTimer deadline(10000);
    while (list.isBusy() && !deadline.hasExpired())
        QTest::qWait(5);
    return !list.isBusy();
}

// `columns` may be SQL expressions such as "dtCancelamento = current_date". A missing row gives an
// empty list, so a comparison fails instead of reading past the end.
QVariantList stored(int codagenda, const QStringList& columns) {
    QSqlQuery query = db::exec(
        QStringLiteral("select %1 from cadagenda where codagenda=?").arg(columns.join(u',')), {codagenda});
    QVariantList values;
    if (query.next()) {
        for (int i = 0; i < columns.size(); ++i)
            values << query.value(i);
    }
    return values;
}

} // namespace

// Each slot runs against its own database, interaction and clock, built in init and released in
// cleanup.
class AgendaTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<ScriptedInteraction> m_ui;
    std::unique_ptr<FixedClock> m_clock;

    // Three appointments of kDia, out of hour order, and one of the day after.
    void loadDay() {
        // Customer 99 has no cadcliente row, so appointment 3 lists with an empty name. Statuses
        // A, P and F list as AGUARDANDO, CONFIRMADO and CANCELADO, and the hours 14:00, 08:30 and
        // 10:00 list as 2, 3, 1.
        db::exec(QStringLiteral(
            "insert into cadcliente (codcli, cliente) values (10, 'ANA SOUZA'), (11, 'BETO')"));
        db::exec(QStringLiteral("insert into cadagenda (codagenda, codcli, placa, servico, dtagendamento, "
                                "hrservico, status, numped) "
                                "values (1, 10, 'ABC1D23', 'REVISAO', '2026-03-20', '14:00', 'A', null),"
                                "(2, 11, 'DEF4G56', 'FREIOS', '2026-03-20', '08:30', 'P', 55),"
                                "(3, 99, 'GHI7J89', 'OLEO', '2026-03-20', '10:00', 'F', null),"
                                "(4, 10, 'ABC1D23', 'PNEUS', '2026-03-21', '09:00', 'A', null)"));
    }

    // The result of settled is ignored here; tests that need the list read check it again.
    std::unique_ptr<agenda::TfrmAgendamento> openDay() {
        auto window = std::make_unique<agenda::TfrmAgendamento>();
        window->calendario()->setSelectedDate(kDia);
        settled(window->logic());
        return window;
    }

    // Puts the cursor on an appointment of the listed day.
    static void pick(agenda::TfrmAgendamento& window, int codagenda) {
        const QList<QSqlRecord>& rows = window.logic().rows();
        for (int row = 0; row < rows.size(); ++row) {
            if (rows.at(row).value(QStringLiteral("codagenda")).toInt() == codagenda)
                window.grid()->setCurrentIndex(window.logic().model()->index(row, 0));
        }
    }

    // An empty current row reads as 0.
    static int current(const agenda::TfrmAgendamento& window) {
        return window.currentRow().value(QStringLiteral("codagenda")).toInt();
    }

private Q_SLOTS:
    void init() {
        m_db = std::make_unique<TestDatabase>();
        m_ui = std::make_unique<ScriptedInteraction>();
        // The proposed hour checked in the quick-agenda test, 09:41, is 9:41:27 without its
        // seconds.
        m_clock = std::make_unique<FixedClock>(QDateTime(QDate(2026, 3, 5), QTime(9, 0)),
                                               QDateTime(QDate(2026, 3, 5), QTime(9, 41, 27)));
        // Logs in the user that the cancel test later expects in codUsurCancel and UsurCancel.
        startCounterSession();
    }
    void cleanup() {
        // editorOpensTheQuickAgenda registers openers globally, so they are cleared before the
        // next test. Objects are then released in the reverse order of init.
        orders::TfrmOsParticular::openers() = {};
        m_clock.reset();
        m_ui.reset();
        m_db.reset();
    }

    // The quick agenda proposes thirty days on (thirty-one past a Sunday) and stores a waiting
    // appointment for the customer and plate it was given.
    void quickAgendaProposesAndStores_data() {
        // 2026-03-05 plus 30 days is Saturday 2026-04-04 and is kept. 2026-03-06 plus 30 days is
        // Sunday 2026-04-05, so Monday 2026-04-06 is proposed.
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDate>("proposed");
        QTest::newRow("day 30 a Saturday") << QDate(2026, 3, 5) << QDate(2026, 4, 4);
        QTest::newRow("day 30 a Sunday") << QDate(2026, 3, 6) << QDate(2026, 4, 6);
    }
    void quickAgendaProposesAndStores() {
        QFETCH(QDate, today);
        QFETCH(QDate, proposed);
        // The proposed date counts from this workstation date.
        m_clock->workstation.setDate(today);
        db::exec(
            QStringLiteral("insert into cadcliente (codcli, cliente, endereco, numero, bairro, cidade, tel1, "
                           "tel3) values (10, 'ANA SOUZA', 'RUA A', '12', 'CENTRO', 'RECIFE', '8133330000', "
                           "'81999990000')"));
        // The plate is passed in lower case and expected in capitals.
        agenda::TfrmAgendaRapida window(10, QStringLiteral("abc1d23"));
        window.show();
        QCOMPARE(window.data()->date(), proposed);
        QCOMPARE(window.hora()->time(), QTime(9, 41));
        QCOMPARE(window.placa()->text(), QStringLiteral("ABC1D23"));
        QCOMPARE(window.shown(QStringLiteral("CLIENTE"))->text(), QStringLiteral("ANA SOUZA"));
        // The two phones given come out with an empty line between them.
        QCOMPARE(window.shown(QStringLiteral("TELEFONES"))->text(),
                 QStringLiteral("8133330000\n\n81999990000"));
        // Leaving and editing stay disabled until the appointment is stored.
        QVERIFY(!window.button(QStringLiteral("Sair [ESC]"))->isEnabled());
        QVERIFY(!window.button(QStringLiteral("Editar"))->isEnabled());

        window.servico()->setPlainText(QStringLiteral("TROCA DE ÓLEO"));
        // F5 saves; an empty describe() means no message was shown.
        QTest::keyClick(&window, Qt::Key_F5);
        QCOMPARE(m_ui->describe(), QString());
        const int codagenda = window.shown(QStringLiteral("CÓDIGO"))->text().toInt();
        QVERIFY(codagenda > 0);
        // The time is stored with seconds ("09:41:00"), and a new appointment waits as status "A".
        QCOMPARE(stored(codagenda, {"codcli", "placa", "servico", "dtagendamento", "hrservico", "status"}),
                 (QVariantList{10, "ABC1D23", "TROCA DE ÓLEO", proposed, "09:41:00", "A"}));
        QVERIFY(window.button(QStringLiteral("Sair [ESC]"))->isEnabled());
        QVERIFY(window.button(QStringLiteral("Editar"))->isEnabled());
    }

    // A refused save leaves the window editing: nothing reads as stored until it is, and the next
    // "Salvar" stores the appointment once.
    void failedSaveKeepsEditing() {
        db::exec(QStringLiteral("insert into cadcliente (codcli, cliente) values (10, 'ANA SOUZA')"));
        agenda::TfrmAgendaRapida window(10, QStringLiteral("ABC1D23"));
        // Renaming the table makes the insert fail, which must produce exactly one error message.
        db::exec(QStringLiteral("rename table cadagenda to cadagenda_fora"));
        window.button(QStringLiteral("Salvar"))->click();
        QCOMPARE(m_ui->shown.size(), 1);
        QCOMPARE(m_ui->shown.first().caption, ui::kErrorCaption);
        QVERIFY(window.button(QStringLiteral("Salvar"))->isEnabled());
        QVERIFY(!window.button(QStringLiteral("Sair [ESC]"))->isEnabled());
        QCOMPARE(window.shown(QStringLiteral("CÓDIGO"))->text(), QString());

        // With the table back, one more save stores exactly one row.
        db::exec(QStringLiteral("rename table cadagenda_fora to cadagenda"));
        window.button(QStringLiteral("Salvar"))->click();
        QVERIFY(window.button(QStringLiteral("Sair [ESC]"))->isEnabled());
        QCOMPARE(db::scalar(QStringLiteral("select count(*) from cadagenda")).toInt(), 1);
    }

    // "Editar" changes the stored appointment; "Cancelar" drops what was typed.
    void editChangesTheStoredRow_data() {
        QTest::addColumn<QString>("finish");
        QTest::addColumn<QString>("placa");
        QTest::newRow("saved") << "Salvar"
                               << "XYZ9K88";
        QTest::newRow("cancelled") << "Cancelar"
                                   << "ABC1D23";
    }
    // No cadcliente row is inserted; the window is built on customer 10 anyway.
    void editChangesTheStoredRow() {
        QFETCH(QString, finish);
        QFETCH(QString, placa);
        agenda::TfrmAgendaRapida window(10, QStringLiteral("ABC1D23"));
        window.show();
        window.button(QStringLiteral("Salvar"))->click();
        const int codagenda = window.shown(QStringLiteral("CÓDIGO"))->text().toInt();
        // F2 enters editing, which enables the plate.
        QTest::keyClick(&window, Qt::Key_F2);
        QVERIFY(window.placa()->isEnabled());
        window.placa()->setText(QStringLiteral("xyz9k88"));
        window.button(finish)->click();
        // Saving stores the plate in capitals, while cancelling restores the stored "ABC1D23";
        // either way no second row is made.
        QCOMPARE(window.placa()->text(), placa);
        QCOMPARE(stored(codagenda, {"placa"}), QVariantList{placa});
        QCOMPARE(db::scalar(QStringLiteral("select count(*) from cadagenda")).toInt(), 1);
        QCOMPARE(m_ui->describe(), QString());
    }

    // With a customer the editor's button opens the quick agenda on its customer and plate; without
    // one it only says so.
    void editorOpensTheQuickAgenda_data() {
        QTest::addColumn<QString>("codcli");
        QTest::addColumn<QStringList>("opened");
        QTest::addColumn<QString>("shown");
        QTest::newRow("customer") << "12" << QStringList{"12", "JKL3M45"} << "";
        QTest::newRow("no customer") << "" << QStringList{}
                                     << "Atenção!|warning|Informe um cliente antes de prosseguir!";
    }
    // nullif turns the empty codcli of the "no customer" row into null.
    void editorOpensTheQuickAgenda() {
        QFETCH(QString, codcli);
        QFETCH(QStringList, opened);
        QFETCH(QString, shown);
        agenda::registerAgendaWindows();
        db::exec(QStringLiteral("insert into cadcliente (codcli, cliente) values (12, 'CARLA')"));
        db::exec(
            QStringLiteral("insert into pedido (numped, codcli, placa, tipopedido, TipoOS, status) values "
                           "(30, nullif(?, ''), 'JKL3M45', 'I', 'S', 'A')"),
            {codcli});
        orders::TfrmOsParticular editor(30);
        QStringList seen;
        // Runs once the quick agenda's modal loop is up. It records the customer code and plate
        // the window shows, then cancels and leaves it. Without a customer no modal window
        // appears, and `seen` stays empty.
        QTimer::singleShot(0, [&seen] {
            auto* window = qobject_cast<agenda::TfrmAgendaRapida*>(QApplication::activeModalWidget());
            if (!window)
                return;
            seen = QStringList{window->shown(QStringLiteral("CÓD.CLIENTE"))->text(), window->placa()->text()};
            window->button(QStringLiteral("Cancelar"))->click();
            window->button(QStringLiteral("Sair [ESC]"))->click();
        });
        QPushButton* agendar = editor.button(QStringLiteral("Agendar Próximo Serviço"));
        QVERIFY(agendar->isEnabled());
        agendar->click();
        QCOMPARE(seen, opened);
        QCOMPARE(m_ui->describe(), shown);
        // Neither case stores an appointment.
        QCOMPARE(db::scalar(QStringLiteral("select count(*) from cadagenda")).toInt(), 0);
    }

    // Rows come in hour order, the count label uses two digits ("03"), and the cursor starts on
    // the first row.
    void dayListByHourWithItsCount() {
        loadDay();
        std::unique_ptr<agenda::TfrmAgendamento> window = openDay();
        QStringList listed;
        for (const QSqlRecord& row : window->logic().rows())
            listed << row.value(QStringLiteral("codagenda")).toString() + u' ' +
                          row.value(QStringLiteral("TIPOST")).toString() + u' ' +
                          row.value(QStringLiteral("cliente")).toString();
        QCOMPARE(listed, (QStringList{"2 CONFIRMADO BETO", "3 CANCELADO ", "1 AGUARDANDO ANA SOUZA"}));
        QCOMPARE(window->lblQt()->text(), QStringLiteral("03"));
        QCOMPARE(current(*window), 2);
        QStringList colours;
        for (int row = 0; row < 3; ++row) {
            QStyleOptionViewItem option;
            static_cast<ui::SelectedRowDelegate*>(window->grid()->itemDelegate())
                ->initStyleOption(&option, window->logic().model()->index(row, 1));
            colours << option.backgroundBrush.color().name() + u'/' +
                           option.palette.color(QPalette::Text).name();
        }
        // Confirmed is green on white, cancelled red on white, waiting gainsboro on black.
        QCOMPARE(colours, (QStringList{"#008000/#ffffff", "#ff0000/#ffffff", "#dcdcdc/#000000"}));

        // A day with no appointments shows "00"; both actions then do nothing and show no message.
        window->calendario()->setSelectedDate(kDia.addDays(2));
        QVERIFY(settled(window->logic()));
        QCOMPARE(window->lblQt()->text(), QStringLiteral("00"));
        window->actConfirmado()->trigger();
        window->actCancelado()->trigger();
        QCOMPARE(m_ui->describe(), QString());
    }

    // Only a waiting appointment is confirmed; the list is read again and stays on it.
    void confirm_data() {
        QTest::addColumn<int>("codagenda");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("status");
        QTest::newRow("waiting") << 1 << kConfirma << "P";
        QTest::newRow("confirmed") << 2 << kNaoAberto << "P";
        QTest::newRow("cancelled") << 3 << kNaoAberto << "F";
    }
    void confirm() {
        QFETCH(int, codagenda);
        QFETCH(QString, shown);
        QFETCH(QString, status);
        loadDay();
        std::unique_ptr<agenda::TfrmAgendamento> window = openDay();
        pick(*window, codagenda);
        m_ui->answer(true);
        window->actConfirmado()->trigger();
        QVERIFY(settled(window->logic()));
        QCOMPARE(m_ui->describe(), shown);
        QCOMPARE(stored(codagenda, {"status"}), QVariantList{status});
        QCOMPARE(current(*window), codagenda);
        QCOMPARE(window->currentRow().value(QStringLiteral("status")).toString(), status);
    }

    // The reason counts without the blanks around it, is stored in capitals without accents, with
    // who cancelled and the server's date; a short or missing one changes nothing.
    void cancel_data() {
        // The reason counts after trimming: "revisao12" has 9 characters and is refused,
        // "revisao123" has 10 and is stored. An apostrophe becomes a blank while a backslash is
        // kept. An already cancelled appointment gets only its message, with no question.
        QTest::addColumn<int>("codagenda");
        QTest::addColumn<std::optional<QString>>("reason");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("motivo"); // empty: nothing changes
        QTest::newRow("9 characters") << 1 << std::optional<QString>(QStringLiteral("  revisao12  "))
                                      << kCancela + u'\n' + kSemMotivo << "";
        QTest::newRow("input cancelled")
            << 1 << std::optional<QString>() << kCancela + u'\n' + kSemMotivo << "";
        QTest::newRow("10 characters")
            << 1 << std::optional<QString>(QStringLiteral(" revisao123 ")) << kCancela << "REVISAO123";
        QTest::newRow("accents") << 2 << std::optional<QString>(QStringLiteral("revisão geral ok"))
                                 << kCancela << "REVISAO GERAL OK";
        QTest::newRow("quote") << 1 << std::optional<QString>(QStringLiteral("pôr d'água \\")) << kCancela
                               << "POR D AGUA \\";
        QTest::newRow("already cancelled") << 3 << std::optional<QString>() << kJaCancelado << "";
    }
    void cancel() {
        QFETCH(int, codagenda);
        QFETCH(std::optional<QString>, reason);
        QFETCH(QString, shown);
        QFETCH(QString, motivo);
        loadDay();
        const QVariantList before = stored(codagenda, {"status", "motivo"});
        std::unique_ptr<agenda::TfrmAgendamento> window = openDay();
        pick(*window, codagenda);
        m_ui->answer(true);
        m_ui->reply(ScriptedInteraction::Ask::Text, reason);
        window->actCancelado()->trigger();
        QVERIFY(settled(window->logic()));
        QCOMPARE(m_ui->describe(), shown);
        // An empty `motivo` marks the rows where nothing may change, so the whole row is compared
        // with its state before.
        if (motivo.isEmpty()) {
            QCOMPARE(stored(codagenda, {"status", "motivo"}), before);
            return;
        }
        QCOMPARE(m_ui->asked.size(), 1);
        QCOMPARE(m_ui->asked.first().caption, QStringLiteral("Motivo do cancelamento"));
        QCOMPARE(m_ui->asked.first().text, QStringLiteral("Informar motivo"));
        // The last two columns are SQL tests that read 1 when true; 7 and the login are the
        // session user's.
        QCOMPARE(stored(codagenda, {"status", "motivo", "codUsurCancel", "UsurCancel",
                                    "dtCancelamento = current_date", "hrCancelamento is not null"}),
                 (QVariantList{"F", motivo, 7, "JULIANA", 1, 1}));
        QCOMPARE(current(*window), codagenda);
    }

    // A reason or a login longer than its column keeps what fits.
    void longReasonAndLoginAreCut() {
        loadDay();
        // A 25-character login is stored cut to 20, and a 300-character reason is stored as 255
        // capitals.
        core::session().USUARIO = QString(25, u'U');
        std::unique_ptr<agenda::TfrmAgendamento> window = openDay();
        pick(*window, 1);
        m_ui->answer(true);
        m_ui->reply(ScriptedInteraction::Ask::Text, QString(300, u'x'));
        window->actCancelado()->trigger();
        QCOMPARE(stored(1, {"status", "motivo", "UsurCancel"}),
                 (QVariantList{"F", QString(255, u'X'), QString(20, u'U')}));
    }

    // Another workstation cancels while this one still lists the appointment as waiting: neither
    // this one's confirmation nor its cancellation overwrites that.
    void otherWorkstationsCancellationIsKept_data() {
        QTest::addColumn<bool>("confirming");
        QTest::addColumn<QString>("shown");
        QTest::newRow("confirm") << true << kConfirma + u'\n' + kNaoAberto;
        QTest::newRow("cancel") << false << kCancela + u'\n' + kJaCancelado;
    }
    void otherWorkstationsCancellationIsKept() {
        QFETCH(bool, confirming);
        QFETCH(QString, shown);
        loadDay();
        std::unique_ptr<agenda::TfrmAgendamento> window = openDay();
        pick(*window, 1);
        // Runs the update on a separate connection to the same database. finish() returns an empty
        // text when it succeeded.
        OtherWorkstation other(m_db->params());
        other.start([](const QSqlDatabase& database) {
            db::exec(
                QStringLiteral("update cadagenda set status='F', motivo='CLIENTE DESISTIU', UsurCancel='ANA' "
                               "where codagenda=1"),
                {}, database);
        });
        QCOMPARE(other.finish(), QString());
        m_ui->answer(true);
        m_ui->reply(ScriptedInteraction::Ask::Text, QStringLiteral("OUTRO MOTIVO QUALQUER"));
        (confirming ? window->actConfirmado() : window->actCancelado())->trigger();
        QVERIFY(settled(window->logic()));
        // Both actions still ask their question and are then refused. The row keeps the other
        // workstation's values, and the re-read list shows CANCELADO.
        QCOMPARE(m_ui->describe(), shown);
        QCOMPARE(stored(1, {"status", "motivo", "UsurCancel"}),
                 (QVariantList{"F", "CLIENTE DESISTIU", "ANA"}));
        QCOMPARE(window->currentRow().value(QStringLiteral("TIPOST")).toString(),
                 QStringLiteral("CANCELADO"));
    }
};

// QTEST_MAIN creates the application and runs the slots; the .moc include is needed because the
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(AgendaTest)
#include "tst_agenda.moc"
