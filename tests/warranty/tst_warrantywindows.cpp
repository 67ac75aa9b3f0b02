/*
 * Drives the warranty windows through the order editor TfrmOsParticular: choosing SIM in its
 * warranty drop-down, the list of earlier orders TfrmRelGarantias, the manager login and the
 * release form. Each test starts with a fresh database holding user CARLOS with a hashed password,
 * customer 10 and the open order 30 for plate ABC1D23 at 55000 km. Modal windows are reached
 * through timers that poll for the active modal widget, messages and answers go through the
 * scripted interaction, and results are read back from the stored order and the liberacoes table.
 */
#include "CounterSession.h"
#include "ScriptedInteraction.h"
#include "TestDatabase.h"
#include "app/PasswordHash.h"
#include "db/Database.h"
#include "orders/TfrmOsParticular.h"
#include "orders/WarrantyFlag.h"
#include "warranty/TfrmLiberacaoGarantia.h"
#include "warranty/TfrmLoginLiberacao.h"
#include "warranty/TfrmRelGarantias.h"
#include "warranty/WarrantyWindows.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace testing;

namespace {

// Runs step on the modal window of that class as soon as it is shown.
void whenShown(const char* className, std::function<void(QWidget*)> step) {
    // The timer has no parent and runs until it finds its window; it is stopped and scheduled for
    // deletion before step runs, so a step that opens another modal loop cannot trigger it again.
    auto* timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, className, step] {
        // Only the active modal widget is checked, so while another modal window is in front the
        // timer just ticks on.
        QWidget* window = QApplication::activeModalWidget();
        if (!window || !window->inherits(className))
            return;
        timer->stop();
        timer->deleteLater();
        step(window);
    });
    timer->start();
}

// First push button whose text matches exactly, or null.
QPushButton* button(QWidget* window, const QString& text) {
    for (QPushButton* b : window->findChildren<QPushButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}

// The user picks an entry of the drop-down, as a click in its list does.
void pick(QComboBox* combo, const QString& entry) {
    // setCurrentIndex alone does not emit activated, which Qt sends only for user choices, so it
    // is emitted by hand; an entry not found gives index -1.
    const int index = combo->findText(entry);
    combo->setCurrentIndex(index);
    Q_EMIT combo->activated(index);
}

QString stored(const QString& sql) {
    return db::scalar(sql).toString();
}

} // namespace

class WarrantyWindowsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<ScriptedInteraction> m_ui;

    std::unique_ptr<orders::TfrmOsParticular> editor(qlonglong numped) {
        auto window = std::make_unique<orders::TfrmOsParticular>(numped);
        window->show();
        return window;
    }
    QComboBox* flag(orders::TfrmOsParticular& editor) {
        return qobject_cast<QComboBox*>(editor.control(QStringLiteral("SERVIÇO EM GARANTIA")));
    }
    void addEarlier(int numped, int daysAgo, int km) {
        db::exec(QStringLiteral(
                     "insert into pedido (numped, codcli, placa, kilometragem, estatistica, osgarantia, "
                     "tipopedido, TipoOS, status, dtpedido, dtfatura, codGarantia) values "
                     "(?, 10, 'ABC1D23', ?, 'S', 'N', 'I', 'S', 'F', current_date - interval ? day, "
                     "current_date - interval ? day, 0)"),
                 {numped, km, daysAgo, daysAgo});
    }

private Q_SLOTS:
    // Runs once before all tests.
    void initTestCase() { warranty::registerEditorWindows(); }
    void init() {
        m_db = std::make_unique<TestDatabase>();
        m_ui = std::make_unique<ScriptedInteraction>();
        startCounterSession();
        db::exec(QStringLiteral("insert into cadperfil (codperfil, perfil) values (2, 'GERENTE')"));
        // CARLOS logs in with chefe in the release tests; the password is stored hashed, and
        // LiberacaoGarantia is 'S'.
        db::exec(QStringLiteral("insert into cadusuario (codusur, login, senha, perfil, LiberacaoGarantia) "
                                "values (30, 'CARLOS', ?, 2, 'S')"),
                 {app::password::hash(QStringLiteral("chefe"))});
        db::exec(QStringLiteral("insert into cadcliente (codcli, cliente, cpf, cnpj, tel1) values "
                                "(10, 'ANA PAULA', '123.456.789-09', '', '(11)3681-2020')"));
        db::exec(
            QStringLiteral("insert into pedido (numped, codcli, placa, kilometragem, tipopedido, TipoOS, "
                           "status, osgarantia, dtpedido) values "
                           "(30, 10, 'ABC1D23', 55000, 'I', 'S', 'E', 'N', current_date)"));
    }
    void cleanup() {
        m_ui.reset();
        m_db.reset();
    }

    // No plate, or an odometer empty or at zero, stops with a warning before any search; an order
    // ten days old opens the list with two rows; none within the window, here 91 days, offers a
    // release, and accepting it opens the list empty.
    void pickingSimChecksTheOrder_data() {
        QTest::addColumn<QString>("placa");
        QTest::addColumn<QString>("km");
        QTest::addColumn<int>("earlierDaysAgo"); // 0: no earlier order
        QTest::addColumn<bool>("release");       // the answer to the offer of a release
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("listed"); // rows the list opened with; -1: not opened
        const QString semPlaca =
            QStringLiteral("Atenção|warning|Por favor, informar a placa antes de prosseguir");
        const QString semKm =
            QStringLiteral("Atenção|warning|Por favor, informar a kilometragem antes de prosseguir");
        const QString oferta = QStringLiteral(
            "Atenção|question|Não há garantias diponíveis para essa placa. Quer liberar mesmo assim?");
        QTest::newRow("no plate") << ""
                                  << "55000" << 10 << false << semPlaca << -1;
        QTest::newRow("empty odometer") << "ABC1D23"
                                        << "" << 10 << false << semKm << -1;
        QTest::newRow("odometer at 0") << "ABC1D23"
                                       << "0" << 10 << false << semKm << -1;
        QTest::newRow("an earlier order") << "ABC1D23"
                                          << "55000" << 10 << false << "" << 2;
        QTest::newRow("invoiced 91 days ago") << "ABC1D23"
                                              << "55000" << 91 << false << oferta << -1;
        QTest::newRow("none, release wanted") << "ABC1D23"
                                              << "55000" << 0 << true << oferta << 0;
    }
    void pickingSimChecksTheOrder() {
        QFETCH(QString, placa);
        QFETCH(QString, km);
        QFETCH(int, earlierDaysAgo);
        QFETCH(bool, release);
        QFETCH(QString, shown);
        QFETCH(int, listed);
        db::exec(QStringLiteral("update pedido set placa=?, kilometragem=? where numped=30"),
                 {placa, km.isEmpty() ? QVariant() : QVariant(km.toInt())});
        if (earlierDaysAgo > 0)
            addEarlier(20, earlierDaysAgo, 50000);
        const auto list = orders::TfrmOsParticular::openers().warrantyList;
        int opened = -1;
        // The list opener is swapped for one that only counts the statement's rows, so no list
        // window opens.
        orders::TfrmOsParticular::openers().warrantyList = [&opened](orders::TfrmOsParticular*,
                                                                     const db::Statement& anteriores) {
            QSqlQuery rows = db::exec(anteriores.sql, anteriores.values);
            for (opened = 0; rows.next();)
                ++opened;
        };
        auto window = editor(30);
        // Scripts the answer to the next question, the offer of a release.
        m_ui->answer(release);
        pick(flag(*window), QStringLiteral("SIM"));
        // Restored before any comparison can return, so later tests never call a lambda holding
        // this test's local.
        orders::TfrmOsParticular::openers().warrantyList = list;
        QCOMPARE(m_ui->describe(), shown);
        QCOMPARE(opened, listed);
        // Refused, or with no earlier order to carry it, the order is stored as no warranty service;
        // against an earlier order "SIM" stays for the list to decide.
        QCOMPARE(window->logic().order().value(QStringLiteral("osgarantia")).toString(),
                 listed > 0 ? QStringLiteral("S") : QStringLiteral("N"));
        QCOMPARE(stored(QStringLiteral("select osgarantia from pedido where numped=30")),
                 QStringLiteral("N"));
        // Going back to NÃO adds no message, so the count stays at what SIM showed.
        pick(flag(*window), QStringLiteral("NÃO"));
        QCOMPARE(m_ui->shown.size(), shown.isEmpty() ? 0 : 1);
    }

    // The editor's 55000 km minus the earlier order's km: 10000 links order 20 and leaves the list
    // open, 10001 warns, links nothing and closes it.
    void theListLinksOrRefusesThePick_data() {
        QTest::addColumn<int>("earlierKm");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("pedidoGarantia");
        QTest::addColumn<bool>("open");
        QTest::newRow("10.000 km since") << 45000 << ""
                                         << "20" << true;
        QTest::newRow("10.001 km since") << 44999 << "Atenção|warning|Kilometragem já ultrapassou a garantia"
                                         << "0" << false;
    }
    void theListLinksOrRefusesThePick() {
        QFETCH(int, earlierKm);
        QFETCH(QString, shown);
        QFETCH(QString, pedidoGarantia);
        QFETCH(bool, open);
        addEarlier(20, 10, earlierKm);
        // A line sold by an employee who has since left still shows.
        db::exec(QStringLiteral(
            "insert into cadprod (codprod, descricao, referencia, revenda) values (1, 'OLEO', 'R1', 'S')"));
        // No employee row exists for codfunc 99; ptabela 50 and punit 40 make perdesc read 20.
        db::exec(
            QStringLiteral("insert into pedidoitens (numped, codprod, qt, ptabela, punit, vlliq, codfunc) "
                           "values (20, 1, 1, 50, 40, 40, 99)"));
        auto window = editor(30);
        warranty::TfrmRelGarantias list(window->logic().order(), QStringLiteral("55000"),
                                        orders::WarrantyFlag::candidates(QStringLiteral("ABC1D23"), 30),
                                        window.get());
        list.show();
        // Two rows for one earlier order, as codGarantia 0 is listed from both halves of the
        // statement.
        QTRY_COMPARE(list.list().rows().size(), 2);
        QTRY_COMPARE(list.items().rows().size(), 1);
        QCOMPARE(list.items().rows().at(0).value(QStringLiteral("perdesc")).toDouble(), 20.0);
        QCOMPARE(list.header(QStringLiteral("O.S. GARANTIA"))->text(), QStringLiteral("20"));
        list.escolher();
        QCOMPARE(m_ui->describe(), shown);
        QCOMPARE(stored(QStringLiteral("select ifnull(PedidoGrarantia, 0) from pedido where numped=30")),
                 pedidoGarantia);
        // Linking writes only PedidoGrarantia; osgarantia stays N in both cases.
        QCOMPARE(stored(QStringLiteral("select osgarantia from pedido where numped=30")),
                 QStringLiteral("N"));
        QCOMPARE(list.isVisible(), open);
    }

    void aReleaseIsRecordedAndAppliedWithTheButton() {
        auto window = editor(30);
        QPushButton* libera = window->button(QStringLiteral("Aplicar liberação de garantia"));
        QVERIFY(!libera->isEnabled());
        // The watchers must be set before SIM is picked, since the list runs modal and pick does
        // not return until it closes.
        bool listShown = false;
        whenShown("warranty::TfrmRelGarantias", [&listShown](QWidget* list) {
            listShown = true;
            // Registered here, before LIBERAR GARANTIA opens the login and release windows.
            whenShown("warranty::TfrmLoginLiberacao", [](QWidget* w) {
                auto* login = static_cast<warranty::TfrmLoginLiberacao*>(w);
                login->ValorNome()->setText(QStringLiteral("CARLOS"));
                login->ValorSenha()->setText(QStringLiteral("chefe"));
                // Focus moves only in the active window: on a busy machine it may not be yet.
                QVERIFY(QTest::qWaitForWindowActive(login));
                QTest::keyClick(login->ValorSenha(), Qt::Key_Return);
            });
            whenShown("warranty::TfrmLiberacaoGarantia", [](QWidget* w) {
                auto* release = static_cast<warranty::TfrmLiberacaoGarantia*>(w);
                QCOMPARE(release->field(QStringLiteral("CLIENTE"))->text(), QStringLiteral("ANA PAULA"));
                QCOMPARE(release->field(QStringLiteral("CNPJ/CPF"))->text(),
                         QStringLiteral("123.456.789-09"));
                release->justificativa()->setPlainText(QStringLiteral(" ok "));
                // A padded two-letter justification is refused and the form stays open.
                button(release, QStringLiteral("Sair e Salvar [ESC]"))->click();
                QVERIFY(release->isVisible());
                release->justificativa()->setPlainText(QString(200, u'J'));
                // The editor keeps only 150 of the 200 characters.
                QCOMPARE(release->justificativa()->toPlainText().size(), 150);
                button(release, QStringLiteral("Sair e Salvar [ESC]"))->click();
            });
            button(list, QStringLiteral("LIBERAR GARANTIA"))->click();
            // Recorded here, it was used at once: the list stays for the user to leave.
            QVERIFY(list->isVisible());
            button(list, QStringLiteral("Sair [ESC]"))->click();
        });
        // Accepts the offer of a release, as no earlier order exists.
        m_ui->answer(true);
        pick(flag(*window), QStringLiteral("SIM"));
        QVERIFY(listShown);
        QCOMPARE(
            m_ui->describe(),
            QStringLiteral(
                "Atenção|question|Não há garantias diponíveis para essa placa. Quer liberar mesmo assim?\n"
                "Atenção|warning|Por favor, informar uma justificativa válida"));
        // Pedido 0 since there is no earlier order; 30 and 2 match CARLOS's user and profile codes
        // from init, and the justification is cut to 150.
        QCOMPARE(
            stored(QStringLiteral("select concat_ws('|', CodCli, Pedido, NumPedDestino, CodUsur, Usuario, "
                                  "char_length(Justificativa)) from liberacoes")),
            QStringLiteral("10|0|30|30|2|150"));
        // Recording the release leaves the order unflagged until the editor's button applies it.
        QCOMPARE(stored(QStringLiteral("select osgarantia from pedido where numped=30")),
                 QStringLiteral("N"));

        QVERIFY(libera->isEnabled());
        libera->click();
        QCOMPARE(stored(QStringLiteral("select osgarantia from pedido where numped=30")),
                 QStringLiteral("S"));
        // Once applied, both the button and the drop-down are locked.
        QVERIFY(!libera->isEnabled());
        QVERIFY(!flag(*window)->isEnabled());
    }

    // A free row for customer 10 and order 20 lets liberar grant the warranty and close the list
    // with no login, justification or message.
    void aFreeReleaseRecordedElsewhereGivesTheWarranty() {
        addEarlier(20, 10, 50000);
        // Granted at another workstation for this customer and earlier order, not yet used.
        db::exec(
            QStringLiteral("insert into liberacoes (CodCli, Pedido, Justificativa) values (10, 20, 'PECA')"));
        auto window = editor(30);
        warranty::TfrmRelGarantias list(window->logic().order(), QStringLiteral("55000"),
                                        orders::WarrantyFlag::candidates(QStringLiteral("ABC1D23"), 30),
                                        window.get());
        list.show();
        QTRY_COMPARE(list.list().rows().size(), 2);
        list.liberar();
        QVERIFY(!list.isVisible());
        QCOMPARE(stored(QStringLiteral("select osgarantia from pedido where numped=30")),
                 QStringLiteral("S"));
        QCOMPARE(m_ui->shown.size(), 0);
    }

    void aRefusedReleaseSaysSoAndStaysOpen() {
        // Customer 10, earlier order 20, destination order 30, with the same user part as the list
        // tests use.
        warranty::TfrmLiberacaoGarantia release({{QStringLiteral("S"), 30, QStringLiteral("2")}, 10, 20, 30});
        release.show();
        // The server refuses the row.
        db::exec(QStringLiteral("rename table liberacoes to liberacoes_fora"));
        release.justificativa()->setPlainText(QStringLiteral("cliente antigo"));
        button(&release, QStringLiteral("Sair e Salvar [ESC]"))->click();
        // A failed save keeps the form open, reports salvo() false and shows one message with the
        // Stop icon.
        QVERIFY(release.isVisible());
        QVERIFY(!release.salvo());
        QCOMPARE(m_ui->shown.size(), 1);
        QCOMPARE(m_ui->shown.at(0).icon, ui::Icon::Stop);
        QCOMPARE(stored(QStringLiteral("select count(*) from liberacoes_fora")), QStringLiteral("0"));
    }
};

QTEST_MAIN(WarrantyWindowsTest)
#include "tst_warrantywindows.moc"
