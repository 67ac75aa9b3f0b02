/*
 * Drives the service-order window through Qt Test the way a counter user would, by clicking
 * buttons, typing into fields found by caption and pressing keys. It then checks widget states,
 * the messages captured by ScriptedInteraction and the rows left in the test database. For every
 * test, init builds a fresh TestDatabase, a counter session, seed rows and a shown, active window.
 * Cleanup tears these down in reverse order and empties the static openers table. Tests that need
 * another starting state replace m_window with one built for a given order number. Dialog openers
 * are either swapped for recorders that append to m_opened or, for modal windows, handled by a
 * zero-delay timer that runs inside the modal loop.
 */
#include "CounterSession.h"
#include "ScriptedInteraction.h"
#include "TestDatabase.h"
#include "core/Session.h"
#include "db/Database.h"
#include "items/TfrmLancOrcamento.h"
#include "orders/TfrmOsParticular.h"
#include "ui/TfrmCalculadora.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace testing;
using orders::TfrmOsParticular;

// Each private slot is a test case, and QTest runs init before and cleanup after every case and
// every data row; a slot ending in _data supplies the rows for the slot of the same name.
class OsParticularTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> m_db;
    // Scripted replies to the window's message boxes: answer() sets the reply to questions, and
    // describe() returns the shown messages as title|kind|text joined by newlines, or an empty
    // string when none appeared.
    std::unique_ptr<ScriptedInteraction> m_ui;
    // Owned by the test so a reset destroys it before the interaction and database are reset;
    // tests that need another state rebuild it for a given order number.
    std::unique_ptr<TfrmOsParticular> m_window;
    // Filled only by the recorder callbacks that eachLookupRunsOnce installs.
    QStringList m_opened; // the pickers and searches the editor opened, in order

    // qobject_cast yields null when the captioned control is not a QLineEdit, so callers must only
    // ask for text fields here.
    QLineEdit* edit(const QString& caption) { return qobject_cast<QLineEdit*>(m_window->control(caption)); }
    // QTRY_COMPARE spins the event loop until the field really holds focus, so the keys are sent
    // only after any focus-change handling of the previous widget has run.
    void typeInto(const QString& caption, const QString& text) {
        QLineEdit* field = edit(caption);
        field->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), field);
        QTest::keyClicks(field, text);
    }

private Q_SLOTS:
    // Order matters: the database comes before the session and seed rows, and the rows before the
    // window, whose constructor reads the schema (see vehicleFieldsStopAtTheirColumnsLength).
    void init() {
        m_db = std::make_unique<TestDatabase>();
        m_ui = std::make_unique<ScriptedInteraction>();
        startCounterSession();
        db::exec(
            QStringLiteral("insert into cadparametos (codfilial, qtdediasentregaservico) values (1, 1)"));
        // Customer 11 has no phone; only customer 10 owns order 30's plate and chassis, which the
        // lookup tests rely on.
        db::exec(
            QStringLiteral("insert into cadcliente (codcli, cliente, cidade, tel1) values "
                           "(10, 'ANA PAULA', 'OSASCO', '(11)3681-2020'), (11, 'BRUNO', 'BARUERI', NULL)"));
        db::exec(QStringLiteral(
            "insert into cadfunc (codfunc, nome, ativo, recebecomissao) values (5, 'PEDRO', 'S', 'S')"));
        // Order 30 gives customer 10 plate ABC1234, a chassis, 60000 km and Sequencia 4, so saving
        // a new order for that plate is expected to store 5. Order 31 keeps an old dashed plate
        // and no chassis.
        db::exec(QStringLiteral(
            "insert into pedido (numped, codcli, placa, numchassi, dtpedido, kilometragem, Marca, "
            "modelo, ano, Cor, tipopedido, TipoOS, status, Sequencia) values "
            "(30, 10, 'ABC1234', '9BWZZZ377VT004251', '2024-05-01', 60000, 'FIAT', 'UNO', 2015, "
            "'PRATA', 'I', 'S', 'E', 4), "
            "(31, 11, 'DEF-4567', NULL, '2019-03-01', 90000, 'FIAT', 'PALIO', 2010, 'AZUL', 'I', "
            "'S', 'E', 0)"));
        // Shown and activated so focus and key events reach it; qWaitForWindowActive fails init,
        // and with it the test, if activation never happens.
        m_window = std::make_unique<TfrmOsParticular>();
        m_window->show();
        QApplication::setActiveWindow(m_window.get());
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }
    // openers() is static and outlives any window, so it is emptied here; otherwise recorders from
    // one test would replace real openers in the next.
    void cleanup() {
        TfrmOsParticular::openers() = {};
        m_opened.clear();
        m_window.reset();
        m_ui.reset();
        m_db.reset();
    }

    void fitsTheWorkshopsScreens() {
        // Counter workstations run at 1366 x 768.
        const QSize size = m_window->frameGeometry().size();
        // frameGeometry counts the title bar and borders, so this is the full space taken on
        // screen; on failure the message shows the actual size.
        QVERIFY2(size.width() <= 1366 && size.height() <= 740,
                 qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())));
    }

    // Right after construction, only Novo and Sair are usable and the plate is locked. The
    // Observações tab stays hidden until an order is loaded.
    void opensIdle() {
        QCOMPARE(m_window->windowTitle(), QStringLiteral("Abertura de \"OS\""));
        QVERIFY(m_window->button(QStringLiteral("Novo"))->isEnabled());
        QVERIFY(m_window->button(QStringLiteral("Sair [ESC]"))->isEnabled());
        QVERIFY(!m_window->button(QStringLiteral("Salvar"))->isEnabled());
        QVERIFY(!edit(QStringLiteral("PLACA"))->isEnabled());
        QCOMPARE(m_window->tabs()->currentIndex(), 0); // "Fotos"
        QVERIFY(!m_window->tabs()->isTabVisible(3));   // "Observações"
        // Checks that the plate field exposes its caption as its accessible name.
        QAccessibleInterface* placa = QAccessible::queryAccessibleInterface(edit(QStringLiteral("PLACA")));
        QCOMPARE(placa->text(QAccessible::Name), QStringLiteral("PLACA"));
    }

    // Narrowing Marca before building a new window shows that each maxLength is read from the
    // table definition at construction. The other columns keep the sizes from the test schema.
    void vehicleFieldsStopAtTheirColumnsLength() {
        // The first window is destroyed before the table is altered; the rebuilt window is never
        // shown, which reading maxLength does not need.
        m_window.reset();
        db::exec(QStringLiteral("alter table pedido modify Marca varchar(12)"));
        m_window = std::make_unique<TfrmOsParticular>();
        QCOMPARE(edit(QStringLiteral("FABRICANTE"))->maxLength(), 12);
        QCOMPARE(edit(QStringLiteral("MODELO"))->maxLength(), 30);
        QCOMPARE(edit(QStringLiteral("CHASSI"))->maxLength(), 17);
        QCOMPARE(edit(QStringLiteral("COR"))->maxLength(), 20);
        // The plate holds an older order's dash as well; typing stops at seven without one.
        QCOMPARE(edit(QStringLiteral("PLACA"))->maxLength(), 8);
    }

    void newPlateCustomerSave() {
        QTest::mouseClick(m_window->button(QStringLiteral("Novo")), Qt::LeftButton);
        // While an order is open Sair is disabled, so the user must save or cancel to leave.
        QVERIFY(!m_window->button(QStringLiteral("Sair [ESC]"))->isEnabled());
        QTRY_COMPARE(QApplication::focusWidget(), m_window->control(QStringLiteral("PLACA")));
        // Novo reserves an order number above the seeded orders 30 and 31.
        const qlonglong numped = m_window->logic().order().number();
        QVERIFY(numped > 31);

        // Lowercase typing is shown upper-cased.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("abc1234"));
        QCOMPARE(edit(QStringLiteral("PLACA"))->text(), QStringLiteral("ABC1234"));
        // Enter on a known plate fills the customer and vehicle from order 30 and moves focus to
        // the odometer.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(edit(QStringLiteral("CÓDIGO DO CLIENTE:"))->text(), QStringLiteral("10"));
        QCOMPARE(edit(QStringLiteral("MODELO"))->text(), QStringLiteral("UNO"));
        QCOMPARE(QApplication::focusWidget(), m_window->control(QStringLiteral("KILOMETRAGEM")));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("61000"));
        m_window->control(QStringLiteral("OBSERVAÇÃO"))->setFocus();
        QTest::keyClicks(m_window->control(QStringLiteral("OBSERVAÇÃO")),
                         QStringLiteral("ESTEPE NO PORTA-MALAS"));

        // The defect window comes with the item entry; the defect is recorded directly.
        db::exec(
            QStringLiteral("insert into problemaitens (numped, codcli, descricao, status) values (?, 10, "
                           "'RUÍDO AO FREAR', 'D')"),
            {numped});
        // The only question asked on saving, whether to close the order, is answered yes.
        m_ui->answer(true);
        QTest::mouseClick(m_window->button(QStringLiteral("Salvar")), Qt::LeftButton);
        QCOMPARE(m_ui->describe(),
                 QStringLiteral("Atenção|question|Tem certeza de que quer encerrar essa OS?"));
        QVERIFY(m_window->button(QStringLiteral("Novo"))->isEnabled());
        QVERIFY(m_window->button(QStringLiteral("Sair [ESC]"))->isEnabled());
        // concat_ws lets one comparison cover every saved column. The expected row is the
        // upper-cased plate, customer 10 from the lookup, the typed 61000, FIAT copied from order
        // 30, Sequencia 5 (one past order 30's 4), 1 because an exit time was set, and the note.
        const QString saved =
            db::scalar(QStringLiteral("select concat_ws('|', placa, codcli, kilometragem, Marca, "
                                      "Sequencia, HrSaida is not null, obs1) from pedido where numped=?"),
                       {numped})
                .toString();
        QCOMPARE(saved, QStringLiteral("ABC1234|10|61000|FIAT|5|1|ESTEPE NO PORTA-MALAS"));
    }

    // F45 is not a plain substring of DEF-4567: it matches only once the dash is passed over.
    // ABC1234 is not offered, so the list holds exactly one plate.
    void suggestionsFollowTheTyping() {
        QTest::mouseClick(m_window->button(QStringLiteral("Novo")), Qt::LeftButton);
        QTRY_COMPARE(QApplication::focusWidget(), m_window->control(QStringLiteral("PLACA")));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("f45"));
        QTRY_VERIFY(m_window->suggestionList()->isVisible());
        QCOMPARE(m_window->suggestionList()->count(), 1);
        QCOMPARE(m_window->suggestionList()->item(0)->text(), QStringLiteral("DEF-4567"));
        // Down hands focus from the plate to the list, and Return there accepts the only row and
        // hides the list.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), m_window->suggestionList());
        QTest::keyClick(m_window->suggestionList(), Qt::Key_Return);
        QVERIFY(!m_window->suggestionList()->isVisible());
        // The plate lookup ran for the picked plate, shown whole.
        QCOMPARE(edit(QStringLiteral("PLACA"))->text(), QStringLiteral("DEF-4567"));
        QCOMPARE(edit(QStringLiteral("CÓDIGO DO CLIENTE:"))->text(), QStringLiteral("11"));
        QCOMPARE(edit(QStringLiteral("MODELO"))->text(), QStringLiteral("PALIO"));
    }

    // Rows trace the length rule. Without a dash, typing stops at seven, so abc1d234 gives
    // ABC1D23. One dash lets an eighth character in, so def-45678 gives DEF-4567. A second dash is
    // refused, so de-f-456 gives DE-F456.
    void plateTakesSevenCharactersOrAnOldDashedOne_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("new plate") << QStringLiteral("abc1d234") << QStringLiteral("ABC1D23");
        QTest::newRow("dashed") << QStringLiteral("def-45678") << QStringLiteral("DEF-4567");
        QTest::newRow("two dashes") << QStringLiteral("de-f-456") << QStringLiteral("DE-F456");
    }
    // Each row starts a fresh new order, since init rebuilds the window for every data row.
    void plateTakesSevenCharactersOrAnOldDashedOne() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QTest::mouseClick(m_window->button(QStringLiteral("Novo")), Qt::LeftButton);
        QTRY_COMPARE(QApplication::focusWidget(), m_window->control(QStringLiteral("PLACA")));
        QTest::keyClicks(QApplication::focusWidget(), typed);
        QCOMPARE(edit(QStringLiteral("PLACA"))->text(), shown);
    }

    // With yes given in advance, Cancelar asks, confirms the deletion and deletes the reserved
    // row, leaving the window ready for Novo.
    void cancelAsksAndDeletes() {
        QTest::mouseClick(m_window->button(QStringLiteral("Novo")), Qt::LeftButton);
        const qlonglong numped = m_window->logic().order().number();
        m_ui->answer(true);
        QTest::mouseClick(m_window->button(QStringLiteral("Cancelar")), Qt::LeftButton);
        QCOMPARE(m_ui->describe(),
                 QStringLiteral("Atenção|question|Tem certeza de que quer cancelar o pedido?\n"
                                "Atenção|information|\"OS\" excluída com sucesso"));
        // An invalid QVariant from db::scalar is taken to mean that no row matched.
        QVERIFY(!db::scalar(QStringLiteral("select numped from pedido where numped=?"), {numped}).isValid());
        QVERIFY(m_window->button(QStringLiteral("Novo"))->isEnabled());
    }

    // Escape is ignored while an order is open, matching the disabled Sair. It closes the window
    // only after the order is cancelled and nothing is loaded.
    void escapeLeavesOnlyWhenAllowed() {
        QTest::mouseClick(m_window->button(QStringLiteral("Novo")), Qt::LeftButton);
        QTRY_VERIFY(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(m_window->isVisible());
        m_ui->answer(true);
        QTest::mouseClick(m_window->button(QStringLiteral("Cancelar")), Qt::LeftButton);
        // Focus is set explicitly so the second Escape has a receiver after cancelling.
        m_window->button(QStringLiteral("Novo"))->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!m_window->isVisible());
        QVERIFY(!m_window->logic().order().isLoaded());
    }

    // The calculator is modal, so keyClick does not return until it closes. The zero-delay timer
    // fires inside its event loop, records whether it is the active modal widget and rejects it so
    // the test can continue.
    void f10OpensTheCalculator() {
        bool opened = false;
        QTimer::singleShot(0, this, [&opened] {
            auto* calculator = qobject_cast<ui::TfrmCalculadora*>(QApplication::activeModalWidget());
            opened = calculator != nullptr;
            if (calculator)
                calculator->reject();
        });
        m_window->button(QStringLiteral("Novo"))->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
        QVERIFY(opened);
    }

    // The quick budget needs no order: the button opens its window in every state.
    void quickBudgetOpensTheBudgetEntry() {
        QVERIFY(m_window->control(QStringLiteral("ORÇAMENTO RÁPIDO"))->isEnabled());
        QString opened;
        // The same modal pattern as the calculator test; the window title identifies the budget
        // entry.
        QTimer::singleShot(0, this, [&opened] {
            auto* budget = qobject_cast<items::TfrmLancOrcamento*>(QApplication::activeModalWidget());
            if (budget) {
                opened = budget->windowTitle();
                budget->reject();
            }
        });
        QTest::mouseClick(m_window->button(QStringLiteral("ORÇAMENTO RÁPIDO")), Qt::LeftButton);
        QCOMPARE(opened, QStringLiteral("DIGITAÇÃO DE ORÇAMENTO"));
    }

    // F4 with nothing loaded only warns and leaves the window open.
    void f4WithoutAnOpenOrder() {
        m_window->button(QStringLiteral("Novo"))->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
        QCOMPARE(
            m_ui->describe(),
            QStringLiteral("Atenção|warning|Rotina somente pode ser acessada se tiver um pedido aberto"));
        QVERIFY(m_window->isVisible());
    }

    void eachLookupRunsOnce_data() {
        QTest::addColumn<QString>("plate"); // typed first, without Enter
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("messages");
        QTest::addColumn<QStringList>("opened");
        // Each row names the messages and openers expected from one key that confirms or leaves a
        // field. If a lookup ran twice, its messages or opener names would appear twice.
        const QString codCli = QStringLiteral("CÓDIGO DO CLIENTE:");
        // Enter and Tab on customer 10 must each open the vehicle picker once, because the test
        // gives that customer a second vehicle.
        QTest::newRow("customer code, Enter")
            << QString() << codCli << QStringLiteral("10") << int(Qt::Key_Return) << QString()
            << QStringList{QStringLiteral("vehiclePicker")};
        QTest::newRow("customer code, Tab") << QString() << codCli << QStringLiteral("10") << int(Qt::Key_Tab)
                                            << QString() << QStringList{QStringLiteral("vehiclePicker")};
        // An unknown plate or chassis warns that it has no customer, then opens the customer
        // picker.
        QTest::newRow("unknown plate, Enter")
            << QString() << QStringLiteral("PLACA") << QStringLiteral("ZZZ9999") << int(Qt::Key_Return)
            << QStringLiteral("Atenção|warning|Essa placa não está vinculada a um cliente!")
            << QStringList{QStringLiteral("customerPicker")};
        QTest::newRow("unknown chassis, left")
            << QString() << QStringLiteral("CHASSI") << QStringLiteral("9BWZZZ377VT999999")
            << int(Qt::Key_Tab)
            << QStringLiteral("Atenção|warning|Esse chassi não está vinculada a um cliente!")
            << QStringList{QStringLiteral("customerPicker")};
        // Order 30's chassis is typed into a new order. The window asks whether to replace the
        // customer, the scripted answer is No, and no picker opens.
        QTest::newRow("chassis of another customer, left and answered No")
            << QString() << QStringLiteral("CHASSI") << QStringLiteral("9BWZZZ377VT004251")
            << int(Qt::Key_Tab)
            << QStringLiteral(
                   "Atenção|question|Cliente diferente para o CHASSI informado. Deseja substituir?")
            << QStringList();
        // ABC1234 is typed first so order 30's 60000 km is the earlier reading; 50000 is below it
        // and gives two warnings and no picker.
        QTest::newRow("odometer below the earlier reading, left")
            << QStringLiteral("ABC1234") << QStringLiteral("KILOMETRAGEM") << QStringLiteral("50000")
            << int(Qt::Key_Tab)
            << QStringLiteral("Atenção|warning|Kilometragem atual menor que kilometragem anterior!\n"
                              "Atenção|warning|Por favor, informar Kilometragem correta")
            << QStringList();
    }

    void eachLookupRunsOnce() {
        QFETCH(QString, plate);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(QString, messages);
        QFETCH(QStringList, opened);
        // Customer 10 gets a second vehicle, so a customer lookup opens the vehicle picker.
        db::exec(
            QStringLiteral("insert into pedido (numped, codcli, placa, dtpedido, Marca, modelo, tipopedido, "
                           "TipoOS, status) values (32, 10, 'GHI7890', '2022-01-01', 'VW', 'GOL', 'I', "
                           "'S', 'E')"));
        // record builds, per opener name, a callback that only appends that name to m_opened
        // instead of opening a window. This shows which dialogs would open and in what order.
        const auto record = [this](const char* name) {
            return [this, name](TfrmOsParticular*) { m_opened << QString::fromLatin1(name); };
        };
        // The table is static and shared by every window; cleanup empties it again.
        TfrmOsParticular::Openers& openers = TfrmOsParticular::openers();
        openers.customerPicker = record("customerPicker");
        openers.vehiclePicker = record("vehiclePicker");
        openers.customerSearch = record("customerSearch");
        openers.technicianPicker = record("technicianPicker");
        openers.phoneCorrection = record("phoneCorrection");
        QTest::mouseClick(m_window->button(QStringLiteral("Novo")), Qt::LeftButton);
        if (!plate.isEmpty())
            typeInto(QStringLiteral("PLACA"), plate);
        typeInto(field, typed);
        // Any question gets No, which matters only for the chassis row.
        m_ui->answer(false);
        // QTest data columns hold the key as int, so it is cast back to Qt::Key here.
        QTest::keyClick(edit(field), Qt::Key(key));
        QCOMPARE(m_ui->describe(), messages);
        QCOMPARE(m_opened, opened);
    }

    // Enter in the drop-down and its "Inserir" button insert the chosen employee once; with
    // "<< NENHUM >>" (where the lists start) they say so and insert nothing.
    void insertingAProfessional_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<bool>("choose");
        QTest::addColumn<bool>("byButton");
        // tipo is the code each list writes to tecnicos: T for the technician list, O for the
        // estimators.
        QTest::newRow("technician, Enter")
            << QStringLiteral("TÉCNICO") << QStringLiteral("T") << true << false;
        QTest::newRow("estimator, Enter")
            << QStringLiteral("ORÇAMENTISTAS") << QStringLiteral("O") << true << false;
        QTest::newRow("technician, button")
            << QStringLiteral("TÉCNICO") << QStringLiteral("T") << true << true;
        QTest::newRow("nobody, Enter") << QStringLiteral("TÉCNICO") << QStringLiteral("T") << false << false;
        QTest::newRow("nobody, button")
            << QStringLiteral("ORÇAMENTISTAS") << QStringLiteral("O") << false << true;
    }

    void insertingAProfessional() {
        QFETCH(QString, list);
        QFETCH(QString, tipo);
        QFETCH(bool, choose);
        QFETCH(bool, byButton);
        QTest::mouseClick(m_window->button(QStringLiteral("Novo")), Qt::LeftButton);
        auto* combo = qobject_cast<QComboBox*>(m_window->control(list));
        // Every professional list starts on the NENHUM entry when a new order opens.
        QCOMPARE(combo->currentText(), QStringLiteral("<< NENHUM >>"));
        // Bring forward every tab page the drop-down sits in.
        for (QWidget* page = combo; page->parentWidget(); page = page->parentWidget()) {
            // A tab page's parent is the QTabWidget's internal stack, so the tab widget is two
            // parents up; indexOf checks that the page really is one of its tabs before switching.
            auto* tabs = qobject_cast<QTabWidget*>(page->parentWidget()->parentWidget());
            if (tabs && tabs->indexOf(page) >= 0)
                tabs->setCurrentWidget(page);
        }
        if (choose)
            combo->setCurrentIndex(combo->findData(5));
        if (byButton) {
            QTest::mouseClick(m_window->button(QStringLiteral("Inserir ") + list), Qt::LeftButton);
        } else {
            combo->setFocus();
            QTRY_COMPARE(QApplication::focusWidget(), combo);
            QTest::keyClick(combo, Qt::Key_Return);
        }
        // group_concat yields "5" for one insert and "5,5" for a double insert. When nothing was
        // inserted it yields NULL, which converts to an empty string; ifnull spells out a null
        // codfunc as NULL.
        const QVariant rows = db::scalar(
            QStringLiteral("select group_concat(ifnull(codfunc, 'NULL')) from tecnicos where numped=? "
                           "and tipo=?"),
            {m_window->logic().order().number(), tipo});
        QCOMPARE(rows.toString(), choose ? QStringLiteral("5") : QString());
        QCOMPARE(m_ui->describe(),
                 choose ? QString()
                        : QStringLiteral("Atenção|warning|Selecione o profissional antes de inserir"));
    }

    // The inactive-employee check reads the registry: a failure there is shown, not fatal.
    void employeeCheckFailureShowsTheError_data() {
        QTest::addColumn<QString>("list");
        QTest::newRow("responsible") << QStringLiteral("RESPONSÁVEL");
        QTest::newRow("technician") << QStringLiteral("TÉCNICO");
        QTest::newRow("estimator") << QStringLiteral("ORÇAMENTISTAS");
    }
    void employeeCheckFailureShowsTheError() {
        QFETCH(QString, list);
        QTest::mouseClick(m_window->button(QStringLiteral("Novo")), Qt::LeftButton);
        auto* combo = qobject_cast<QComboBox*>(m_window->control(list));
        // Index 0 holds the empty entry, so a found employee must sit above it.
        const int index = combo->findData(5);
        QVERIFY(index > 0);
        combo->setCurrentIndex(index);
        // With cadfunc renamed away, the employee check run by the activated handler fails. The
        // table is renamed back right after, so later statements and cleanup find it.
        db::exec(QStringLiteral("rename table cadfunc to cadfunc_fora"));
        // Emitted directly because setCurrentIndex alone does not emit activated, which Qt
        // reserves for user picks.
        Q_EMIT combo->activated(index);
        db::exec(QStringLiteral("rename table cadfunc_fora to cadfunc"));
        // The database error text is shown as a stop message, and the order stays editable with
        // Salvar enabled.
        QVERIFY2(m_ui->describe().startsWith(QStringLiteral("Retifix|stop|Table ")),
                 qPrintable(m_ui->describe()));
        QVERIFY(m_window->button(QStringLiteral("Salvar"))->isEnabled());
    }

    // A button whose window is not built yet is disabled in every state, rather than doing
    // nothing; "Agendar Próximo Serviço" only while it has something to say.
    void buttonsWithoutAWindowStayDisabled_data() {
        QTest::addColumn<qlonglong>("numped"); // 0: the window as it opens; -1: after "Novo"
        QTest::addColumn<bool>("agendar");
        QTest::newRow("idle") << qlonglong(0) << true;
        QTest::newRow("new order") << qlonglong(-1) << true;
        // Order 30 has a customer; with it loaded, Agendar is disabled, while the idle and
        // new-order states keep it enabled.
        QTest::newRow("order with a customer") << qlonglong(30) << false;
    }
    void buttonsWithoutAWindowStayDisabled() {
        QFETCH(qlonglong, numped);
        QFETCH(bool, agendar);
        // A positive value replaces the window with one built for that order; the assignment
        // destroys the old window.
        if (numped > 0)
            m_window = std::make_unique<TfrmOsParticular>(numped);
        else if (numped < 0)
            QTest::mouseClick(m_window->button(QStringLiteral("Novo")), Qt::LeftButton);
        // Each caption must name a disabled control, and the caption doubles as the failure
        // message.
        for (const char* caption :
             {"Cadastro de Clientes", "Check List", "HISTÓRICO DO VEÍCULO", "Aplicar liberação de garantia"})
            QVERIFY2(!m_window->control(QString::fromUtf8(caption))->isEnabled(), caption);
        QCOMPARE(m_window->control(QStringLiteral("Agendar Próximo Serviço"))->isEnabled(), agendar);
        // No state may raise a message just by opening.
        QCOMPARE(m_ui->describe(), QString());
    }

    // A taxi driver's order with a part of section 1 keeps its payment; any other line leaves it free.
    void taxiDriversPaymentStaysFixed_data() {
        QTest::addColumn<int>("codsecao");
        QTest::addColumn<bool>("payment");
        QTest::newRow("section 1") << 1 << false;
        QTest::newRow("other section") << 2 << true;
    }
    void taxiDriversPaymentStaysFixed() {
        QFETCH(int, codsecao);
        QFETCH(bool, payment);
        // Customer 12 is a taxi driver, and order 32 has one line of a product in the row's
        // section. The window built for order 32 decides the payment fields from that line.
        db::exec(QStringLiteral(
            "insert into cadcliente (codcli, cliente, tipovenda) values (12, 'TAXISTA', 'T')"));
        db::exec(QStringLiteral("insert into cadprod (codprod, descricao, revenda, codsecao, punit) values "
                                "(100, 'PNEU', 'S', ?, 300)"),
                 {codsecao});
        db::exec(
            QStringLiteral("insert into pedido (numped, codcli, placa, tipopedido, TipoOS, status) values "
                           "(32, 12, 'TAX1A23', 'I', 'S', 'A')"));
        db::exec(QStringLiteral("insert into pedidoitens (numped, codprod, codcli, qt, punit, vlliq) values "
                                "(32, 100, 12, 1, 300, 300)"));
        m_window = std::make_unique<TfrmOsParticular>(32);
        QVERIFY(edit(QStringLiteral("PLACA"))->isEnabled());
        // Both payment fields follow the row's flag, while the plate stays editable in either
        // case.
        QCOMPARE(m_window->control(QStringLiteral("FORMA DE PGTO"))->isEnabled(), payment);
        QCOMPARE(m_window->control(QStringLiteral("CONDIÇÃO DE PGTO"))->isEnabled(), payment);
        QCOMPARE(m_ui->describe(), QString());
    }

    // A discount value typed in the totals panel, in the counter's notation, reaches the order
    // with the percentage and net value that follow from it.
    void discountTypedInTheTotals_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored"); // vldesconto|percdesconto|vlliquido
        // With a single 200 item, 20 off is 10% and 180 net. 20,50 typed with a decimal comma is
        // stored as 20.5, 10.25% and 179.5.
        QTest::newRow("whole") << "20"
                               << "20|10|180";
        QTest::newRow("cents") << "20,50"
                               << "20.5|10.25|179.5";
    }
    void discountTypedInTheTotals() {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QTest::mouseClick(m_window->button(QStringLiteral("Novo")), Qt::LeftButton);
        const qlonglong numped = m_window->logic().order().number();
        db::exec(QStringLiteral("insert into pedidoitens (numped, codprod, codcli, qt, punit, vlliq) values "
                                "(?, 1, 10, 1, 200, 200)"),
                 {numped});
        // Cleared so only the typed value is in the field.
        edit(QStringLiteral("VALOR DESCONTO(R$):"))->clear();
        typeInto(QStringLiteral("VALOR DESCONTO(R$):"), typed);
        // Moving focus to the plate is what stores the discount; no save is clicked.
        edit(QStringLiteral("PLACA"))->setFocus();
        QCOMPARE(db::scalar(
                     QStringLiteral("select concat_ws('|', vldesconto + 0, percdesconto + 0, vlliquido + 0) "
                                    "from pedido where numped=?"),
                     {numped})
                     .toString(),
                 stored);
        QCOMPARE(m_ui->describe(), QString());
    }

    // The order is deleted before a window opens it, as if removed at another station. The window
    // warns, stays idle with empty fields, and Novo still reserves a number above 31.
    void vanishedOrderSaysSoAndStaysUsable() {
        m_window.reset();
        db::exec(QStringLiteral("delete from pedido where numped=30"));
        m_window = std::make_unique<TfrmOsParticular>(30);
        QCOMPARE(m_ui->describe(),
                 QStringLiteral("Atenção|warning|A \"OS\" 30 não foi encontrada; ela pode ter "
                                "sido excluída em outra estação."));
        QVERIFY(m_window->button(QStringLiteral("Sair [ESC]"))->isEnabled());
        QVERIFY(!m_window->button(QStringLiteral("Salvar"))->isEnabled());
        QCOMPARE(edit(QStringLiteral("PLACA"))->text(), QString());
        QTest::mouseClick(m_window->button(QStringLiteral("Novo")), Qt::LeftButton);
        QVERIFY(m_window->logic().order().number() > 31);
    }

    // Opening order 30 loads its plate and puts the window in editing mode. Sair, Cancelar and
    // TIPO VENDA are locked, and the Observações tab appears.
    void existingOrderOpensForEditing() {
        m_window.reset();
        m_window = std::make_unique<TfrmOsParticular>(30);
        QCOMPARE(edit(QStringLiteral("PLACA"))->text(), QStringLiteral("ABC1234"));
        QVERIFY(edit(QStringLiteral("PLACA"))->isEnabled());
        QVERIFY(!m_window->button(QStringLiteral("Sair [ESC]"))->isEnabled());
        QVERIFY(!m_window->button(QStringLiteral("Cancelar"))->isEnabled());
        QVERIFY(!m_window->control(QStringLiteral("TIPO VENDA"))->isEnabled());
        QVERIFY(m_window->tabs()->isTabVisible(3));
        QCOMPARE(m_ui->describe(), QString());
    }
};

// Generates main, which creates the QApplication the widgets need and runs every private slot; the
// moc include supplies the meta-object for a Q_OBJECT class declared in a .cpp file.
QTEST_MAIN(OsParticularTest)
#include "tst_osparticular.moc"
