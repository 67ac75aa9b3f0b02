/*
 * A Qt Test suite that drives the order editor's lookup windows with simulated keys and mouse
 * clicks. It checks what each window writes back into the editor's order, the cadcliente table and
 * the scripted interaction log. init gives every test a new test database, scripted interaction
 * and editor holding a new order for customer 10 that is already posted, and cleanup destroys them
 * in reverse order. Table-driven tests carry window factories and editor actions as row data. The
 * onModal helper catches the modal dialog that an editor action opens by using a zero-delay timer,
 * so the scripted action runs inside the dialog's event loop while the trigger is still blocked.
 */
#include "LookupFixture.h"
#include "ScriptedInteraction.h"
#include "TestDatabase.h"
#include "lookups/EditorWindows.h"
#include "lookups/TfrmAlteraTelefone.h"
#include "lookups/TfrmBuscaClienteChassi.h"
#include "lookups/TfrmLocalizarVeiculo.h"
#include "lookups/TfrmPesquisaTecnicoOS.h"
#include "lookups/TfrmProcuraClienteOSParticular.h"
#include "orders/TfrmOsParticular.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <functional>
#include <memory>

using namespace testing;
using Editor = orders::OsEditorLogic;

namespace {

using WindowFactory = std::function<std::unique_ptr<ui::TfrmModelo>(Editor&)>;
using EditorAction = std::function<void(orders::TfrmOsParticular&)>;

// Each call of the returned factory builds a new Window bound to the given editor and returns it
// owned by a unique_ptr, so one data row can create a fresh window for each run.
template <typename Window> WindowFactory factory() {
    return [](Editor& editor) { return std::make_unique<Window>(editor); };
}

// Returns the first QLineEdit among the window's descendants, or null when there is none; show and
// windows treat it as the window's input.
QLineEdit* inputOf(QWidget* window) {
    return window->findChild<QLineEdit*>();
}

// Returns the name that assistive tools read for the widget, or an empty string when Qt gives no
// accessible interface for it.
QString accessibleName(QWidget* widget) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

} // namespace

// These registrations let QTest::addColumn and QFETCH carry the std::function aliases as row data.
Q_DECLARE_METATYPE(WindowFactory)
Q_DECLARE_METATYPE(EditorAction)

class LookupWindowsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> m_db;
    // Tests compare describe() with an empty string at the end, so a window under test is expected
    // to leave nothing recorded here.
    std::unique_ptr<ScriptedInteraction> m_ui;
    std::unique_ptr<Editor> m_editor;

    // Shows and activates the window, then waits until keyboard focus reaches its first line edit;
    // QTRY_COMPARE retries because focus can arrive after activation.
    void show(QWidget* window) {
        window->show();
        QApplication::setActiveWindow(window);
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTRY_COMPARE(QApplication::focusWidget(), inputOf(window));
    }
    // Targets column 1 of the row at the cell's centre; visualRect gives viewport coordinates,
    // which is why the events go to the viewport and not to the view.
    void clickRow(QTableView* grid, int row, bool doubleClick) {
        const QPoint centre = grid->visualRect(grid->model()->index(row, 1)).center();
        // A double-click starts with a click, as the mouse sends it.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre);
        if (doubleClick)
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, centre);
    }

    // Runs the action on the modal window the editor opens; false when none opened.
    bool onModal(const std::function<void(QWidget*)>& action, const std::function<void()>& trigger) {
        // The timer lambda captures opened and action by reference, which holds because the timer
        // dies before this function returns.
        bool opened = false;
        // A timer of this scope: it can't fire later into a finished test when nothing opened.
        QTimer timer;
        timer.setSingleShot(true);
        connect(&timer, &QTimer::timeout, this, [&] {
            // The top modal widget at the time the timer fires; it is null when the trigger opened
            // no dialog.
            QWidget* modal = QApplication::activeModalWidget();
            opened = modal != nullptr;
            if (modal)
                action(modal);
        });
        // With zero delay the timer fires on the first pass of an event loop, and that loop is the
        // modal dialog's own when trigger opens one.
        timer.start(0);
        trigger();
        return opened;
    }

private Q_SLOTS:
    // Runs once before any test, so every editor built afterwards can open the registered windows.
    void initTestCase() { lookups::registerEditorWindows(); }
    // The database and interaction are built before loadWorkshop and the editor, and cleanup
    // releases them in the reverse order, editor first.
    void init() {
        m_db = std::make_unique<TestDatabase>();
        m_ui = std::make_unique<ScriptedInteraction>();
        loadWorkshop();
        m_editor = std::make_unique<Editor>();
        m_editor->create();
        // Starts a new order for customer "10" and posts it, so tests can check afterwards that a
        // cancelled window left the code unchanged and the order unmodified.
        m_editor->novo();
        m_editor->order().setCustomerCodeText(QStringLiteral("10"));
        m_editor->order().post();
    }
    void cleanup() {
        m_editor.reset();
        m_ui.reset();
        m_db.reset();
    }

    // One row per window: the factory, the expected title (empty for the customer and vehicle
    // search) and the accessible name of its input.
    void windows_data() {
        QTest::addColumn<WindowFactory>("create");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("input");
        QTest::newRow("customer picker")
            << factory<lookups::TfrmProcuraClienteOSParticular>() << "Procura Cliente"
            << "DIGITE OS DADOS DO CLIENTE";
        QTest::newRow("employee picker") << factory<lookups::TfrmPesquisaTecnicoOS>() << "Procura Técnico"
                                         << "DIGITE NOME DO TÉCNICO";
        QTest::newRow("customer and vehicle") << factory<lookups::TfrmBuscaClienteChassi>() << ""
                                              << "DIGITE OS DADOS DO CLIENTE";
        QTest::newRow("vehicle picker") << factory<lookups::TfrmLocalizarVeiculo>() << "LOCALIZAR VEÍCULO"
                                        << "DIGITE A PLACA OU CHASSI";
        QTest::newRow("phone") << factory<lookups::TfrmAlteraTelefone>() << "ATUALIZA TELEFONE"
                               << "NOVO TELEFONE";
    }
    // Every window: its caption, its input named as the user reads it, and Esc leaves
    // through "Sair [ESC]" without writing anything.
    void windows() {
        QFETCH(WindowFactory, create);
        QFETCH(QString, caption);
        QFETCH(QString, input);
        // The factory binds the window to this test's editor; the unique_ptr destroys it when the
        // test ends.
        std::unique_ptr<ui::TfrmModelo> window = create(*m_editor);
        show(window.get());
        QCOMPARE(window->windowTitle(), caption);
        QCOMPARE(accessibleName(inputOf(window.get())), input);
        auto* sair = window->findChild<QPushButton*>(QStringLiteral("btnSair"));
        QVERIFY(sair);
        QCOMPARE(sair->text(), QStringLiteral("Sair [ESC]"));

        // After typing "99" the test waits 50 ms so that work triggered by the typing can run, and
        // the checks after Esc show that the typed text was discarded.
        QTest::keyClicks(inputOf(window.get()), QStringLiteral("99"));
        QTest::qWait(50);
        QTest::keyClick(inputOf(window.get()), Qt::Key_Escape);
        // Esc must close the window as Rejected and leave the order unmodified, the customer code
        // at "10", tel1 at its seeded value and the interaction log empty.
        QVERIFY(!window->isVisible());
        QCOMPARE(window->result(), int(QDialog::Rejected));
        QVERIFY(!m_editor->order().isModified());
        QCOMPARE(m_editor->order().customerCodeText(), QStringLiteral("10"));
        QCOMPARE(db::scalar(QStringLiteral("select tel1 from cadcliente where codcli=10")).toString(),
                 QStringLiteral("(11)91111-1111"));
        QCOMPARE(m_ui->describe(), QString());
    }

    // The list starts with 6 customers and "SILVA" narrows it to 3. Down in the search moves focus
    // into the grid, a second Down moves the row, and Return accepts, writing customer 14 and
    // plate MNO7890 into the order.
    void customerPickerTypeDownEnter() {
        lookups::TfrmProcuraClienteOSParticular window(*m_editor);
        show(&window);
        // Rows and count are read apart and may come in either order.
        QTRY_COMPARE(window.countLabel()->text(), QStringLiteral("QUANTIDADE: 06"));
        QTRY_COMPARE(window.grid()->model()->rowCount(), 6);
        QTest::keyClicks(window.searchField(), QStringLiteral("SILVA"));
        QTRY_COMPARE(window.countLabel()->text(), QStringLiteral("QUANTIDADE: 03"));
        QTRY_COMPARE(window.grid()->model()->rowCount(), 3);
        QTest::keyClick(window.searchField(), Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), window.grid());
        QTest::keyClick(window.grid(), Qt::Key_Down);
        QTest::keyClick(window.grid(), Qt::Key_Return);
        QVERIFY(!window.isVisible());
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QCOMPARE(m_editor->order().customerCodeText(), QStringLiteral("14"));
        QCOMPARE(m_editor->order().text(QStringLiteral("placa")), QStringLiteral("MNO7890"));
    }

    // The page size is set to 2 and a search is run before showing, so the count label reports 6
    // while the grid first loads only part of them.
    void scrollingDownReadsTheNextPages() {
        lookups::TfrmProcuraClienteOSParticular window(*m_editor);
        window.logic().setPageSize(2);
        window.logic().search(QString());
        show(&window);
        QTRY_COMPARE(window.countLabel()->text(), QStringLiteral("QUANTIDADE: 06"));
        QTRY_VERIFY(window.grid()->model()->rowCount() >= 2);
        window.grid()->setFocus();
        // Six rows at two per page need several page loads; up to six End presses with 100 ms
        // pauses give the grid time to load each page until all 6 are present.
        for (int i = 0; i < 6 && window.grid()->model()->rowCount() < 6; ++i) {
            QTest::keyClick(window.grid(), Qt::Key_End);
            QTest::qWait(100);
        }
        QTRY_COMPARE(window.grid()->model()->rowCount(), 6);
        // Column 0 of the last loaded row must read "12".
        QCOMPARE(window.grid()->model()->index(5, 0).data().toString(), QStringLiteral("12"));
    }

    // "JO" leaves two technicians, and double-clicking the second picks code 6, whose name in
    // qryFuncionario must be JOSÉ LIMA.
    void employeePickerDoubleClick() {
        lookups::TfrmPesquisaTecnicoOS window(*m_editor);
        show(&window);
        QTest::keyClicks(window.searchField(), QStringLiteral("JO"));
        QTRY_COMPARE(window.grid()->model()->rowCount(), 2);
        clickRow(window.grid(), 1, true);
        QVERIFY(!window.isVisible());
        QCOMPARE(m_editor->edtCodfunc(), QStringLiteral("6"));
        QCOMPARE(m_editor->qryFuncionario().value(QStringLiteral("nome")).toString(),
                 QStringLiteral("JOSÉ LIMA"));
    }

    // Rows store "N" or "S" as UsaChassi in paramgerais before the window is built.
    void customerVehicleSearch_data() {
        QTest::addColumn<QString>("usaChassi");
        QTest::newRow("plates") << "N";
        QTest::newRow("chassis") << "S";
    }
    void customerVehicleSearch() {
        QFETCH(QString, usaChassi);
        db::exec(QStringLiteral("insert into paramgerais (UsaChassi) values (?)"), {usaChassi});
        lookups::TfrmBuscaClienteChassi window(*m_editor);
        show(&window);
        // Customer 10's vehicles, 14's, 11's and the order being edited, still without a vehicle.
        QTRY_COMPARE(window.grid()->model()->rowCount(), 5);
        // With "S" the CHASSI column (3) is shown and PLACA (4) hidden; with "N" it is the
        // reverse.
        const bool chassis = usaChassi == QLatin1String("S");
        QCOMPARE(window.grid()->isColumnHidden(3), !chassis); // CHASSI
        QCOMPARE(window.grid()->isColumnHidden(4), chassis);  // PLACA
        QTest::keyClicks(window.searchField(), QStringLiteral("BRUNO"));
        QTRY_COMPARE(window.grid()->model()->rowCount(), 1);
        QTest::keyClick(window.searchField(), Qt::Key_Down);
        // Enter goes to whichever widget holds focus after Down, so the test does not assume where
        // focus landed.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
        QVERIFY(!window.isVisible());
        QCOMPARE(m_editor->order().customerCodeText(), QStringLiteral("11"));
        QCOMPARE(m_editor->order().text(QStringLiteral("placa")), QStringLiteral("GHI9012"));
        QCOMPARE(m_editor->order().text(QStringLiteral("modelo")), QStringLiteral("FIT"));
    }

    // With a single match left, Return in the search field picks it and copies placa, modelo, ano
    // and Marca into the order.
    void vehiclePickerEnterInTheSearchPicks() {
        lookups::TfrmLocalizarVeiculo window(*m_editor);
        show(&window);
        QTRY_COMPARE(window.grid()->model()->rowCount(), 2);
        QTest::keyClicks(window.searchField(), QStringLiteral("DEF"));
        QTRY_COMPARE(window.grid()->model()->rowCount(), 1);
        QTest::keyClick(window.searchField(), Qt::Key_Return);
        QVERIFY(!window.isVisible());
        QCOMPARE(m_editor->order().text(QStringLiteral("placa")), QStringLiteral("DEF5678"));
        QCOMPARE(m_editor->order().text(QStringLiteral("modelo")), QStringLiteral("GOL"));
        QCOMPARE(m_editor->order().text(QStringLiteral("ano")), QStringLiteral("2018"));
        QCOMPARE(m_editor->order().text(QStringLiteral("Marca")), QStringLiteral("VW"));
    }

    void theEditorOpensThem_data() {
        QTest::addColumn<EditorAction>("trigger");
        QTest::addColumn<QString>("window");
        // Finds the editor control by its caption and clicks it as a button; qobject_cast yields
        // null when that control is not a button.
        const auto click = [](const char* caption) {
            return EditorAction([caption](orders::TfrmOsParticular& editor) {
                QTest::mouseClick(qobject_cast<QAbstractButton*>(editor.control(QString::fromUtf8(caption))),
                                  Qt::LeftButton);
            });
        };
        QTest::newRow("customer picker") << click("Procurar cliente") << "frmProcuraClienteOSParticular";
        QTest::newRow("customer and vehicle") << click("Pesquisar Cliente") << "frmBuscaClienteChassi";
        QTest::newRow("employee picker") << click("Procurar técnico") << "frmPesquisaTecnicoOS";
        QTest::newRow("customer registry") << click("Cadastro de Clientes") << "frmCadastroClientes";
        // The vehicle picker is reached by setting customer 10 and setProcuraPlaca(1) and then
        // calling ProcuraCliente directly, not through a button.
        QTest::newRow("vehicle picker") << EditorAction([](orders::TfrmOsParticular& editor) {
            editor.logic().order().setCustomerCodeText(QStringLiteral("10"));
            editor.logic().setProcuraPlaca(1);
            editor.logic().ProcuraCliente();
        }) << "frmLocalizarVeiculo";
        // A plate is set first so that the history button has a vehicle to show.
        QTest::newRow("vehicle history") << EditorAction([](orders::TfrmOsParticular& editor) {
            editor.logic().order().setValue(QStringLiteral("placa"), QStringLiteral("ABC1234"));
            QTest::mouseClick(editor.button(QStringLiteral("HISTÓRICO DO VEÍCULO")), Qt::LeftButton);
        }) << "frmHistorico";
        // Clicks the first label whose "telefone" property is 2; when no label has it nothing
        // opens and onModal returns false.
        QTest::newRow("phone") << EditorAction([](orders::TfrmOsParticular& editor) {
            editor.logic().order().setCustomerCodeText(QStringLiteral("10"));
            const auto labels = editor.findChildren<QLabel*>();
            for (QLabel* label : labels) {
                if (label->property("telefone").toInt() == 2) {
                    QTest::mouseClick(label, Qt::LeftButton);
                    return;
                }
            }
        }) << "frmAlteraTelefone";
    }
    // For each row the editor is shown and Novo is clicked, then the trigger runs. The modal's
    // objectName is recorded and the modal is closed with Esc, and the interaction log must stay
    // empty.
    void theEditorOpensThem() {
        QFETCH(EditorAction, trigger);
        QFETCH(QString, window);
        orders::TfrmOsParticular editor;
        editor.show();
        QTest::mouseClick(editor.button(QStringLiteral("Novo")), Qt::LeftButton);
        QString opened;
        QVERIFY(onModal(
            [&opened](QWidget* modal) {
                opened = modal->objectName();
                QTest::keyClick(modal, Qt::Key_Escape);
            },
            [&] { trigger(editor); }));
        QCOMPARE(opened, window);
        QCOMPARE(m_ui->describe(), QString());
    }

    // Full path from the editor: Procurar cliente opens the picker, "BRUNO" filters to one row,
    // and Return in the grid must fill the editor's customer code, plate and model line edits.
    void aCustomerPickedReachesTheEditorsFields() {
        orders::TfrmOsParticular editor;
        editor.show();
        QTest::mouseClick(editor.button(QStringLiteral("Novo")), Qt::LeftButton);
        QVERIFY(onModal(
            [](QWidget* modal) {
                // The static_cast assumes the modal that opened is this picker.
                auto* picker = static_cast<lookups::TfrmProcuraClienteOSParticular*>(modal);
                QTest::keyClicks(picker->searchField(), QStringLiteral("BRUNO"));
                QTRY_COMPARE(picker->grid()->model()->rowCount(), 1);
                picker->grid()->setFocus();
                QTest::keyClick(picker->grid(), Qt::Key_Return);
            },
            [&] {
                QTest::mouseClick(
                    qobject_cast<QAbstractButton*>(editor.control(QStringLiteral("Procurar cliente"))),
                    Qt::LeftButton);
            }));
        QCOMPARE(qobject_cast<QLineEdit*>(editor.control(QStringLiteral("CÓDIGO DO CLIENTE:")))->text(),
                 QStringLiteral("11"));
        QCOMPARE(qobject_cast<QLineEdit*>(editor.control(QStringLiteral("PLACA")))->text(),
                 QStringLiteral("GHI9012"));
        QCOMPARE(qobject_cast<QLineEdit*>(editor.control(QStringLiteral("MODELO")))->text(),
                 QStringLiteral("FIT"));
    }

    // telefone selects the phone being edited (1 for tel1, 2 for tel2). "1198888777799" must be
    // stored as "(11)98888-7777", dropping the trailing "99", and the ten digits "1134567890" fill
    // the same mask as "(11)34567-890 " with a blank last place.
    void phoneCorrection_data() {
        QTest::addColumn<int>("telefone");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("stored");
        QTest::newRow("mobile into tel1, extra digits ignored") << 1 << "1198888777799"
                                                                << "tel1"
                                                                << "(11)98888-7777";
        QTest::newRow("eight digits into tel2") << 2 << "1134567890"
                                                << "tel2"
                                                << "(11)34567-890 ";
    }
    void phoneCorrection() {
        QFETCH(int, telefone);
        QFETCH(QString, typed);
        QFETCH(QString, column);
        QFETCH(QString, stored);
        // This must be set before the window is built; the field then opens with that phone's
        // current value.
        m_editor->setTelefone(telefone);
        lookups::TfrmAlteraTelefone window(*m_editor);
        show(&window);
        QCOMPARE(window.phoneField()->text(),
                 telefone == 1 ? QStringLiteral("(11)91111-1111") : QStringLiteral("(11)3111-1111"));
        // The field is cleared and the cursor moved to position 0, so the typed digits fill it
        // from its first place.
        window.phoneField()->selectAll();
        QTest::keyClick(window.phoneField(), Qt::Key_Delete);
        window.phoneField()->setCursorPosition(0);
        QTest::keyClicks(window.phoneField(), typed);
        QTest::mouseClick(window.saveButton(), Qt::LeftButton);
        QVERIFY(!window.isVisible());
        QCOMPARE(
            db::scalar(QStringLiteral("select %1 from cadcliente where codcli=10").arg(column)).toString(),
            stored);
        // The stored text must match both in the database column and in the customer record the
        // editor's order holds.
        QCOMPARE(m_editor->order().customer().value(column).toString(), stored);
    }
};

// QTEST_MAIN creates the QApplication and runs the slots, and the moc include is needed because
// the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(LookupWindowsTest)
#include "tst_lookupwindows.moc"
