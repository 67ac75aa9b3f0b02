/*
 * Exercises the behaviour shared by registry windows on three registries — bays, service areas and
 * warranty types — against a freshly seeded database per test. Tests act through the grid's
 * selection and signals, the buttons and captioned controls. They then compare the listed rows,
 * the enabled buttons, the current page, rows read back with SQL, and the messages the scripted
 * interaction recorded, where an empty record means no message box appeared. Several tests change
 * or delete rows with direct SQL between steps and check how the window reports it.
 */
#include "RegistryTesting.h"
#include "ScriptedInteraction.h"
#include "TestDatabase.h"
#include "db/Database.h"
#include "registries/TfrmCadAreaServico.h"
#include "registries/TfrmCadBox.h"
#include "registries/TfrmCadGarantias.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <memory>

using namespace testing;
using registries::RegistryWindow;

namespace {
// Single-value query returned as text, so counts and joined lists compare as strings.
QString stored(const QString& sql) {
    return db::scalar(sql).toString();
}

// The listed rows, one "code|text" each.
QStringList listed(const RegistryWindow& window) {
    // Reads the grid as it stands, without waiting for a reload: code from column 0, text from
    // column 1.
    QStringList rows;
    for (int r = 0; r < window.grid()->rowCount(); ++r)
        rows << window.grid()->item(r, 0)->text() + u'|' + window.grid()->item(r, 1)->text();
    return rows;
}

} // namespace

// init and cleanup give every test and data row its own database and message recorder.
class RegistriesTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<ScriptedInteraction> m_ui;

private Q_SLOTS:
    void init() {
        m_db = std::make_unique<TestDatabase>();
        m_ui = std::make_unique<ScriptedInteraction>();
        // Seed: areas 1 and 2; bays whose code order differs from their description order, bay 2
        // with area 0 and bay 3 inactive; two warranty types.
        db::exec(QStringLiteral("insert into cadespecialidade (codespecialidade, especialidade) values "
                                "(1, 'SUSPENSAO'), (2, 'FREIOS')"));
        db::exec(QStringLiteral("insert into cadbox (CodBox, Descricao, Ativo, CODESPECIALIDADE) values "
                                "(1, 'BOX 2', 'S', 2), (2, 'BOX 1', 'S', 0), (3, 'BOX VELHO', 'N', 1)"));
        db::exec(QStringLiteral("insert into cadgarantia (CodGarantia, Descricao, Dias, Kilometragem) values "
                                "(1, 'PECAS', 90, 10000), (2, 'SERVICOS', 30, 3000)"));
    }
    void cleanup() {
        m_ui.reset();
        m_db.reset();
    }

    // Active bays only, by description, until the option is unticked: then the inactive ones show in red.
    void bayListAndItsOption() {
        registries::TfrmCadBox window;
        QCOMPARE(window.windowTitle(), QStringLiteral("Cadatro de Box"));
        QCOMPARE(window.pages()->currentIndex(), 1);
        // Active bays only, sorted by description: BOX 1 (code 2) before BOX 2 (code 1); BOX VELHO
        // is inactive and absent.
        QCOMPARE(listed(window), (QStringList{"2|BOX 1", "1|BOX 2"}));
        // The third column shows the area's name: bay 1 has area 2, FREIOS.
        QCOMPARE(window.grid()->item(1, 2)->text(), QStringLiteral("FREIOS"));
        QCOMPARE(enabledButtons(window), QStringLiteral("Novo,Sair [ESC]"));
        // The checkbox is found by its caption among every checkbox of the window.
        QCheckBox* somenteAtivos = nullptr;
        for (QCheckBox* box : window.findChildren<QCheckBox*>())
            if (box->text() == QLatin1String("SOMENTE OS ATIVOS"))
                somenteAtivos = box;
        QVERIFY(somenteAtivos && somenteAtivos->isChecked());
        // Unticking lists all three bays, still by description.
        somenteAtivos->click();
        QCOMPARE(listed(window), (QStringList{"2|BOX 1", "1|BOX 2", "3|BOX VELHO"}));
        // The inactive row's text cell is painted red with white text; an active row's cell keeps
        // no brush.
        QCOMPARE(window.grid()->item(2, 1)->background().color(), QColor(Qt::red));
        QCOMPARE(window.grid()->item(2, 1)->foreground().color(), QColor(Qt::white));
        QCOMPARE(window.grid()->item(0, 1)->background().style(), Qt::NoBrush);
        QCOMPARE(m_ui->describe(), QString());
    }

    // A new bay is active and without service area unless changed; it is stored in capitals and listed.
    void newBay() {
        registries::TfrmCadBox window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::mouseClick(window.button(QStringLiteral("Novo")), Qt::LeftButton);
        QCOMPARE(window.pages()->currentIndex(), 0);
        QCOMPARE(enabledButtons(window), QStringLiteral("Salvar,Cancelar"));
        auto* ativo = qobject_cast<QCheckBox*>(window.control(QStringLiteral("ATIVO")));
        // A new bay starts ticked active and with the <<NENHUMA>> entry, which is stored as area
        // 0.
        QVERIFY(ativo->isChecked());
        auto* especialidade = qobject_cast<QComboBox*>(window.control(QStringLiteral("ESPECIALIDADE")));
        QCOMPARE(especialidade->currentText(), QStringLiteral("<< NENHUMA >>"));
        type(window.control(QStringLiteral("DESCRIÇÃO")), QStringLiteral("box 3"));
        QTest::mouseClick(window.button(QStringLiteral("Salvar")), Qt::LeftButton);
        // The new bay is the only one above code 3; its description was typed in small letters and
        // stored as BOX 3.
        QCOMPARE(
            stored(QStringLiteral("select concat_ws('|', Descricao, Ativo, CODESPECIALIDADE) from cadbox "
                                  "where CodBox > 3")),
            QStringLiteral("BOX 3|S|0"));
        // The list is read again after saving, and 4|BOX 3 sorts last among the active bays.
        QCOMPARE(listed(window).last(), QStringLiteral("4|BOX 3"));
        QCOMPARE(enabledButtons(window), QStringLiteral("Novo,Editar,Excluir,Sair [ESC]"));
        QCOMPARE(m_ui->describe(), QString());
    }

    // Enter on a listed bay opens it; an edit changes only that bay; the service-area list is read again
    // when it is opened.
    void editABay() {
        registries::TfrmCadBox window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Row 1 is BOX 2, code 1; Return on the focused grid opens it.
        window.grid()->setFocus();
        window.grid()->selectRow(1);
        QTest::keyClick(window.grid(), Qt::Key_Return);
        QCOMPARE(window.pages()->currentIndex(), 0);
        QCOMPARE(qobject_cast<QLineEdit*>(window.control(QStringLiteral("DESCRIÇÃO")))->text(),
                 QStringLiteral("BOX 2"));
        QVERIFY(!window.control(QStringLiteral("DESCRIÇÃO"))->isEnabled());
        QTest::mouseClick(window.button(QStringLiteral("Editar")), Qt::LeftButton);
        // Area 3 is added after the edit began; showing and hiding the popup reads the list again,
        // so findData(3) finds it.
        db::exec(QStringLiteral("insert into cadespecialidade (codespecialidade, especialidade) values "
                                "(3, 'ELETRICA')"));
        auto* especialidade = qobject_cast<QComboBox*>(window.control(QStringLiteral("ESPECIALIDADE")));
        especialidade->showPopup();
        especialidade->hidePopup();
        // setCurrentIndex does not emit activated, so the test emits it as a user's choice would.
        especialidade->setCurrentIndex(especialidade->findData(3));
        Q_EMIT especialidade->activated(especialidade->currentIndex());
        qobject_cast<QCheckBox*>(window.control(QStringLiteral("ATIVO")))->click();
        QTest::mouseClick(window.button(QStringLiteral("Salvar")), Qt::LeftButton);
        // Only bay 1 changes, to area 3 and inactive; bays 2 and 3 keep their seeded values.
        QCOMPARE(stored(QStringLiteral("select group_concat(concat_ws('|', CodBox, Descricao, Ativo, "
                                       "CODESPECIALIDADE) order by CodBox) from cadbox")),
                 QStringLiteral("1|BOX 2|N|3,2|BOX 1|S|0,3|BOX VELHO|N|1"));
        QCOMPARE(m_ui->describe(), QString());
    }

    // Deleting a bay or a service area asks first; No keeps it. A row another workstation deleted is
    // reported, not deleted a second time in silence.
    void deletingAsks_data() {
        QTest::addColumn<bool>("area");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("goneMeanwhile");
        QTest::addColumn<QString>("remaining");
        QTest::addColumn<int>("listedRows");
        QTest::addColumn<QString>("messages");
        // Each message is title|icon|text; a second message follows on a new line.
        const QString ask = QStringLiteral("Atenção|question|Deseja excluir este registro?");
        const QString gone =
            QStringLiteral("\nAtenção|warning|O registro 1 não foi encontrado; ele pode ter sido "
                           "excluído em outra estação.");
        // The bay grid lists active bays only: after deleting bay 1 just bay 2 is listed though
        // bay 3 is still stored; with No, bays 1 and 2 stay listed.
        QTest::newRow("bay, yes") << false << true << false << QStringLiteral("2,3") << 1 << ask;
        QTest::newRow("bay, no") << false << false << false << QStringLiteral("1,2,3") << 2 << ask;
        QTest::newRow("area, yes") << true << true << false << QStringLiteral("2") << 1 << ask;
        // Bay 1 is deleted between opening it and pressing Excluir: the Yes answer leads to the
        // not-found warning, and the stored and listed rows end as after a plain deletion.
        QTest::newRow("bay gone meanwhile")
            << false << true << true << QStringLiteral("2,3") << 1 << ask + gone;
    }
    void deletingAsks() {
        QFETCH(bool, area);
        QFETCH(bool, answer);
        QFETCH(bool, goneMeanwhile);
        QFETCH(QString, remaining);
        QFETCH(int, listedRows);
        QFETCH(QString, messages);
        std::unique_ptr<RegistryWindow> window;
        if (area)
            window = std::make_unique<registries::TfrmCadEspecialidade>();
        else
            window = std::make_unique<registries::TfrmCadBox>();
        // Table and key name for the queries below: CodBox for bays, codespecialidade for areas.
        const QString table = area ? QStringLiteral("cadespecialidade") : QStringLiteral("cadbox");
        const QString key = area ? QStringLiteral("codespecialidade") : QStringLiteral("CodBox");
        // Finds the row whose code is 1, wherever the description order puts it.
        const int row = listed(*window).indexOf(QRegularExpression(QStringLiteral("^1\\|.*")));
        QVERIFY(row >= 0);
        window->grid()->selectRow(row);
        Q_EMIT window->grid()->cellDoubleClicked(row, 0);
        if (goneMeanwhile)
            db::exec(QStringLiteral("delete from %1 where %2=1").arg(table, key));
        m_ui->answer(answer);
        QTest::mouseClick(window->button(QStringLiteral("Excluir")), Qt::LeftButton);
        QCOMPARE(m_ui->describe(), messages);
        // Stored codes in order, joined with commas, e.g. 2,3 once bay 1 is gone.
        QCOMPARE(stored(QStringLiteral("select group_concat(%1 order by %1) from %2").arg(key, table)),
                 remaining);
        QCOMPARE(window->grid()->rowCount(), listedRows); // the bays listed are the active ones
        // Yes leaves the window on the list; No keeps the record open on Detalhes.
        QCOMPARE(window->pages()->currentIndex(), answer ? 1 : 0);
    }

    // Opening a bay another workstation deleted says so, loads nothing and reads the list again.
    void openingARowGoneElsewhere() {
        // Built but not shown; row 0 holds BOX 1, code 2, as the list was read on construction.
        registries::TfrmCadBox window;
        // Bay 2 is deleted after the list was read, so row 0 still shows it when it is opened.
        db::exec(QStringLiteral("delete from cadbox where CodBox=2"));
        window.grid()->selectRow(0);
        Q_EMIT window.grid()->cellDoubleClicked(0, 0);
        QCOMPARE(m_ui->describe(),
                 QStringLiteral("Atenção|warning|O registro 2 não foi encontrado; ele pode ter sido excluído "
                                "em outra estação."));
        // The list read again lacks bay 2; bay 3 stays unlisted as inactive.
        QCOMPARE(listed(window), (QStringList{"1|BOX 2"}));
        QCOMPARE(window.pages()->currentIndex(), 1);
        QCOMPARE(enabledButtons(window), QStringLiteral("Novo,Sair [ESC]"));
    }

    // Warranty types are edited on one page, the list's current row in the fields; none is deleted here.
    void warrantyTypes() {
        registries::TfrmCadGarantias window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.windowTitle(), QStringLiteral("Cadastro de Garantias"));
        // button returns null for a caption the window lacks: this window has no Excluir.
        QVERIFY(!window.button(QStringLiteral("Excluir")));
        QCOMPARE(listed(window), (QStringList{"1|PECAS", "2|SERVICOS"}));
        // Selecting a row loads it into the fields at once, without changing page.
        window.grid()->selectRow(1);
        QCOMPARE(qobject_cast<QLineEdit*>(window.control(QStringLiteral("DIAS")))->text(),
                 QStringLiteral("30"));
        QTest::mouseClick(window.button(QStringLiteral("Editar")), Qt::LeftButton);
        // The grid is disabled while editing, so another row cannot be selected mid-edit.
        QVERIFY(!window.grid()->isEnabled());
        type(window.control(QStringLiteral("DIAS")), QStringLiteral("45"));
        // 5000000000 is above the 32-bit range (2147483647 signed, 4294967295 unsigned) and must
        // be stored whole.
        type(window.control(QStringLiteral("KILOMETRAGEM")), QStringLiteral("5000000000"));
        QTest::mouseClick(window.button(QStringLiteral("Salvar")), Qt::LeftButton);
        QVERIFY(window.grid()->isEnabled());
        QCOMPARE(stored(QStringLiteral(
                     "select group_concat(concat_ws('|', Descricao, Dias, Kilometragem) order by "
                     "CodGarantia) from cadgarantia")),
                 QStringLiteral("PECAS|90|10000,SERVICOS|45|5000000000"));

        // A new row typed and then cancelled leaves the table at two rows.
        QTest::mouseClick(window.button(QStringLiteral("Novo")), Qt::LeftButton);
        type(window.control(QStringLiteral("DESCRIÇÃO")), QStringLiteral("motor"));
        QTest::mouseClick(window.button(QStringLiteral("Cancelar")), Qt::LeftButton);
        QCOMPARE(stored(QStringLiteral("select count(*) from cadgarantia")), QStringLiteral("2"));
        QCOMPARE(m_ui->describe(), QString());
    }

    // An edit of a row another workstation deleted meanwhile is an error, not a silent success; the
    // user can still cancel it.
    void editingARowGoneElsewhere() {
        registries::TfrmCadGarantias window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.grid()->selectRow(1);
        QTest::mouseClick(window.button(QStringLiteral("Editar")), Qt::LeftButton);
        type(window.control(QStringLiteral("DIAS")), QStringLiteral("45"));
        // The row being edited is deleted directly, before Salvar.
        db::exec(QStringLiteral("delete from cadgarantia where CodGarantia=2"));
        QTest::mouseClick(window.button(QStringLiteral("Salvar")), Qt::LeftButton);
        // The failure is a stop message naming the table and code, and the window stays in edit
        // mode.
        QCOMPARE(m_ui->describe(),
                 QStringLiteral("Retifix|stop|cadgarantia: o registro 2 não foi encontrado; ele "
                                "pode ter sido excluído em outra estação."));
        QCOMPARE(enabledButtons(window), QStringLiteral("Salvar,Cancelar"));
        // Cancelar returns to browsing; the table keeps only warranty 1.
        QTest::mouseClick(window.button(QStringLiteral("Cancelar")), Qt::LeftButton);
        QCOMPARE(enabledButtons(window), QStringLiteral("Novo,Editar,Sair [ESC]"));
        QCOMPARE(stored(QStringLiteral("select count(*) from cadgarantia")), QStringLiteral("1"));
    }
};

QTEST_MAIN(RegistriesTest)
#include "tst_registries.moc"
