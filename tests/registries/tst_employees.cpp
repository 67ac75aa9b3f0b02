/*
 * Qt Test cases that drive the employee registry window and the team registry window through their
 * widgets, then check both the database and what the windows list or show. Each test function gets
 * a freshly seeded test database and a fresh ScriptedInteraction. The scripted interaction
 * collects the message boxes and print previews the windows raise, and it answers their questions
 * as told beforehand. The helpers in the anonymous namespace find controls by caption, press them
 * as a user would, and read grid columns back as text. Expected messages are compared as
 * "title|kind|text" lines joined by newlines.
 */
#include "GridText.h"
#include "RegistryTesting.h"
#include "ScriptedInteraction.h"
#include "TestDatabase.h"
#include "db/Database.h"
#include "registries/TfmCadEquipe.h"
#include "registries/TfrmCadastroDeFuncionarios.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <memory>

using namespace testing;
using registries::EmployeeLogic;
using registries::RegistryWindow;
using registries::TfrmCadastroDeFuncionarios;

namespace {
// Runs a query that yields a single value and returns it as text, so every database check compares
// strings, e.g. a count(*) gives "0" or "1".
QString stored(const QString& sql) {
    return db::scalar(sql).toString();
}

// The listed rows' texts of one grid column.
QStringList listed(const RegistryWindow& window, int column = 1) {
    // Each row must have an item in the asked column, because item() is dereferenced; column 1
    // holds the name in these tests and column 0 the code.
    QStringList rows;
    for (int r = 0; r < window.grid()->rowCount(); ++r)
        rows << window.grid()->item(r, column)->text();
    return rows;
}

// Gives null when the caption names no control or a control that is not a QLineEdit.
QLineEdit* edit(const RegistryWindow& window, const QString& caption) {
    return qobject_cast<QLineEdit*>(window.control(caption));
}

// QVERIFY inside a void helper records the failure and returns from the helper only, so the
// calling test goes on past it.
void choose(QWidget* field, const QString& text) {
    auto* combo = qobject_cast<QComboBox*>(field);
    QVERIFY(combo && combo->isEnabled());
    const int index = combo->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    combo->setCurrentIndex(index);
    // setCurrentIndex alone does not emit activated(), which Qt emits only for user choices;
    // emitting it makes the window react as it would to a real pick.
    Q_EMIT combo->activated(index);
}

// Checkable buttons such as the "Supervisor" or "ATIVA" tick boxes toggle on click(), so calling
// this twice restores the first state.
void click(const RegistryWindow& window, const QString& caption) {
    QAbstractButton* pressed = qobject_cast<QAbstractButton*>(window.control(caption));
    QVERIFY2(pressed && pressed->isEnabled(), qPrintable(caption));
    pressed->click();
}

// A key pressed where the focus is.
void press(Qt::Key key) {
    // Shortcuts such as F1, F5 and F8 reach the window through whichever widget holds the focus,
    // so the window must be shown and active first.
    QVERIFY(QApplication::focusWidget());
    QTest::keyClick(QApplication::focusWidget(), key);
}

// Opens a listed row by its code, as a double click does.
void open(RegistryWindow& window, int code) {
    // The code is matched as text in column 0. Emitting cellDoubleClicked directly works even when
    // the window was never shown.
    const int row = listed(window, 0).indexOf(QString::number(code));
    QVERIFY2(row >= 0, "not listed");
    window.grid()->selectRow(row);
    Q_EMIT window.grid()->cellDoubleClicked(row, 0);
}

// Snapshot of every employee as "code|name|function", with '-' for a null function, ordered by
// code and comma-joined by group_concat; any insert, change or deletion alters the string.
const QString kEmployees =
    QStringLiteral("select group_concat(concat_ws('|', codfunc, nome, ifnull(funcao, '-')) "
                   "order by codfunc) from cadfunc");
} // namespace

class EmployeesTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> m_db;
    // Collects the dialogs and previews the windows raise and supplies the scripted answers.
    std::unique_ptr<ScriptedInteraction> m_ui;

private Q_SLOTS:
    // Qt Test runs this before every test function and before every data row. Employee 1 has a
    // seller password and order counter 10; 3 and 4 are inactive; 5 and 6 are supervisors, and
    // only 6 has a nickname. Team ALFA is active with a last service; BETA is inactive.
    void init() {
        m_db = std::make_unique<TestDatabase>();
        m_ui = std::make_unique<ScriptedInteraction>();
        db::exec(QStringLiteral("insert into cadfunc (codfunc, nome, Apelido, ativo, supervisor, cidade, "
                                "SenhaVendedor, NumPedAtual) "
                                "values (1, 'JOAO SILVA', null, 'S', 'N', 'OSASCO', 'SEGREDO7', 10), "
                                "(2, 'MARIA JOSE', null, 'S', 'N', 'BARUERI', null, null), "
                                "(3, 'JOAO PEDRO', null, 'N', 'N', 'OSASCO', null, null), "
                                "(4, 'MARIA JOSEFA', null, 'N', 'N', 'OSASCO', null, null), "
                                "(5, 'PAULO CHEFE', null, 'S', 'S', 'CARAPICUIBA', null, null), "
                                "(6, 'RENATO', 'RENA', 'S', 'S', 'SAO PAULO', null, null)"));
        db::exec(QStringLiteral(
            "insert into cadequipe (codequipe, equipe, imei, Ativo, Alinhadores, UltimoServico) "
            "values (1, 'ALFA', '111', 'S', 'S', '2026-03-04 15:10:00'), "
            "(2, 'BETA', '222', 'N', 'N', null)"));
    }
    // The interaction is released before the database, the reverse of the order they were made in.
    void cleanup() {
        m_ui.reset();
        m_db.reset();
    }

    // Active: the name contains the text; inactive and all: the name starts with it. A percent sign
    // typed is a character, not a wildcard.
    void search_data() {
        QTest::addColumn<EmployeeLogic::Choice>("choice");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("print");
        // MARIA JOSE matches "JO" inside JOSE. MARIA JOSEFA contains it too but is inactive, and
        // in the inactive row it does not start with "JO", so only JOAO PEDRO is left there.
        QTest::newRow("Ativo JO") << EmployeeLogic::Choice::Ativo << QStringLiteral("jo")
                                  << QStringList{"JOAO SILVA", "MARIA JOSE"}
                                  << QStringLiteral("Imprimir Ativos");
        QTest::newRow("Inativo JO") << EmployeeLogic::Choice::Inativo << QStringLiteral("jo")
                                    << QStringList{"JOAO PEDRO"} << QStringLiteral("Imprimir Inativos");
        QTest::newRow("Todos JO") << EmployeeLogic::Choice::Todos << QStringLiteral("jo")
                                  << QStringList{"JOAO PEDRO", "JOAO SILVA"}
                                  << QStringLiteral("Imprimir Todos");
        // No name holds a percent sign, so the list is empty; as a wildcard it would have listed
        // everyone.
        QTest::newRow("Todos %") << EmployeeLogic::Choice::Todos << QStringLiteral("%") << QStringList{}
                                 << QStringLiteral("Imprimir Todos");
    }
    void search() {
        QFETCH(EmployeeLogic::Choice, choice);
        QFETCH(QString, typed);
        QFETCH(QStringList, names);
        QFETCH(QString, print);
        TfrmCadastroDeFuncionarios window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.windowTitle(), QStringLiteral("Cadastro de Funcionários/Revenda"));
        // Before any choice, only the active employees are listed, ordered by name.
        QCOMPARE(listed(window), (QStringList{"JOAO SILVA", "MARIA JOSE", "PAULO CHEFE", "RENATO"}));
        QTest::mouseClick(window.choiceButton(choice), Qt::LeftButton);
        window.searchField()->setFocus();
        QTest::keyClicks(window.searchField(), typed);
        // The search field upper-cases what is typed, so "jo" reads "JO".
        QCOMPARE(window.searchField()->text(), typed.toUpper());
        QCOMPARE(listed(window), names);
        // The print button's caption follows the chosen filter.
        QCOMPARE(window.printButton()->text(), print);
        QVERIFY(window.printButton()->isEnabled());
        // An empty description means no message box was raised.
        QCOMPARE(m_ui->describe(), QString());
    }

    // The print is the whole choice whatever was typed: four lines an employee, a dash line after
    // each, the header on every page with the page count.
    void printTheChoice() {
        // Only employee 1 gets address, document and phone data; the others print with empty
        // fields.
        db::exec(QStringLiteral("update cadfunc set endereco='RUA A', numero='10', bairro='CENTRO', uf='SP', "
                                "cpf='123.456.789-09', dtnascimento='1980-02-03', identidade='12.345.678-9', "
                                "tel1='1199990000', tel2='', tel3='' where codfunc=1"));
        // Enough active employees for a second page: each block takes five lines from line 6 to 84.
        for (int n = 10; n < 30; ++n)
            db::exec(QStringLiteral("insert into cadfunc (codfunc, nome, ativo) values (?, ?, 'S')"),
                     {n, QStringLiteral("ZECA %1").arg(n)});
        TfrmCadastroDeFuncionarios window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The search text is typed so the print can be seen to ignore it; after printing, the
        // field is cleared.
        QTest::keyClicks(window.searchField(), QStringLiteral("MARIA"));
        QTest::mouseClick(window.printButton(), Qt::LeftButton);
        QCOMPARE(window.searchField()->text(), QString());
        QCOMPARE(m_ui->previews.size(), 1);
        QCOMPARE(m_ui->previews[0].title, QStringLiteral("Relação de Funcionários"));
        const PdfGrid grid = previewGrid(*m_ui, 88, 8);
        QCOMPARE(grid.pageCount(), 2);
        // With 20 more active employees there are 24 blocks, ordered by name, which spread over
        // two pages.
        QCOMPARE(wordsAt(grid, 1, 1), QStringLiteral("RELACAO DE FUNCIONARIOS Pagina: 1 de 2"));
        QCOMPARE(wordsAt(grid, 1, 2), QStringLiteral("TIPO: Somente Ativos Impresso por:"));
        QCOMPARE(wordsAt(grid, 1, 6), QStringLiteral("NOME..: JOAO SILVA ENDERECO..: RUA A, 10"));
        QCOMPARE(wordsAt(grid, 1, 7), QStringLiteral("BAIRRO: CENTRO CIDADE....: OSASCO-SP"));
        QCOMPARE(wordsAt(grid, 1, 8),
                 QStringLiteral("CPF...: 123.456.789-09 NASCIMENTO: 03/02/1980 ATIVO.....: S"));
        QCOMPARE(wordsAt(grid, 1, 9), QStringLiteral("RG....: 12.345.678-9 FONES.....: 1199990000//"));
        // A separator of 96 dashes closes each employee's four-line block.
        QCOMPARE(wordsAt(grid, 1, 10), QString(96, u'-'));
        QCOMPARE(wordsAt(grid, 1, 11), QStringLiteral("NOME..: MARIA JOSE ENDERECO..: ,"));
        QCOMPARE(wordsAt(grid, 2, 1), QStringLiteral("RELACAO DE FUNCIONARIOS Pagina: 2 de 2"));
        // By name order, the ZECA employees come after RENATO, so the second page begins with one
        // of them.
        QVERIFY(wordsAt(grid, 2, 6).startsWith(QStringLiteral("NOME..: ZECA")));
    }

    // A click on a column title sorts by it, a second click the other way; the sort stays as the list
    // is searched again.
    void sortByAColumnTitle() {
        TfrmCadastroDeFuncionarios window;
        const int cidade = 4;
        QCOMPARE(window.grid()->horizontalHeaderItem(cidade)->text(), QStringLiteral("Cidade"));
        // The header signal is emitted directly, so the window does not need to be shown.
        Q_EMIT window.grid()->horizontalHeader()->sectionClicked(cidade);
        // Ascending by city: BARUERI, CARAPICUIBA, OSASCO, SAO PAULO.
        QCOMPARE(listed(window), (QStringList{"MARIA JOSE", "PAULO CHEFE", "JOAO SILVA", "RENATO"}));
        Q_EMIT window.grid()->horizontalHeader()->sectionClicked(cidade);
        QCOMPARE(listed(window), (QStringList{"RENATO", "JOAO SILVA", "PAULO CHEFE", "MARIA JOSE"}));
        QTest::keyClicks(window.searchField(), QStringLiteral("r"));
        // Only RENATO and MARIA contain an R among the active employees, and they keep the
        // descending city order: SAO PAULO before BARUERI.
        QCOMPARE(listed(window), (QStringList{"RENATO", "MARIA JOSE"}));
    }

    // An employee named anywhere is not deleted, and the user is told why; the question comes first,
    // and only Yes goes on. References to another employee do not count.
    void deletion_data() {
        QTest::addColumn<QString>("reference");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QString>("refusal");
        // Every reference row answers Yes, so only the reference can stop the deletion.
        const auto row = [](const char* name, const char* reference, const char* refusal) {
            QTest::newRow(name) << QString::fromLatin1(reference) << true << QString::fromUtf8(refusal);
        };
        row("order", "insert into pedido (codfunc) values (1)",
            "Não posso excluir esse funcionário. Pedidos realizados no nome dele");
        row("payable", "insert into contaspagar (codfunc) values (1)",
            "Não posso excluir esse funcionário. Contas a pagar realizados no nome dele");
        row("advance", "insert into vale (codfunc) values (1)",
            "Não posso excluir esse funcionário. Vales no nome dele");
        row("item line", "insert into pedidoitens (numped, codfunc) values (7, 1)",
            "Não posso excluir esse funcionário. Itens de pedidos lançados no nome dele");
        row("order technician", "insert into tecnicos (codfunc, tipo, numped) values (1, 'T', 7)",
            "Não posso excluir esse funcionário. Pedidos com ele como técnico");
        row("user", "insert into cadusuario (login, CodFunc) values ('JOAO', 1)",
            "Não posso excluir esse funcionário. Usuários do sistema ligados a ele");
        // A row that names employee 2 must not block deleting employee 1.
        row("another's references only", "insert into pedido (codfunc) values (2)", "");
        // No reference is inserted and the question is answered No, so the deletion stops after
        // the question.
        QTest::newRow("answered No") << QString() << false << QString();
    }
    void deletion() {
        QFETCH(QString, reference);
        QFETCH(bool, answer);
        QFETCH(QString, refusal);
        if (!reference.isEmpty())
            db::exec(reference);
        TfrmCadastroDeFuncionarios window;
        // Opening a row shows the details page, index 0.
        open(window, 1);
        QCOMPARE(window.pages()->currentIndex(), 0);
        // The answer is set before the click because the question is asked during click().
        m_ui->answer(answer);
        click(window, QStringLiteral("Excluir"));
        const QString question =
            QStringLiteral("Atenção|question|Tem certeza que deseja excluir este funcionário?");
        // The question always comes first; a refusal adds a warning line after it.
        QCOMPARE(m_ui->describe(),
                 refusal.isEmpty() ? question : question + QStringLiteral("\nAtenção|warning|") + refusal);
        const bool deleted = answer && refusal.isEmpty();
        QCOMPARE(stored(QStringLiteral("select count(*) from cadfunc where codfunc = 1")),
                 deleted ? QStringLiteral("0") : QStringLiteral("1"));
        QCOMPARE(listed(window, 0).contains(QStringLiteral("1")), !deleted);
        // A deletion also moves the window to page 1.
        QCOMPARE(window.pages()->currentIndex(), deleted ? 1 : 0);
    }

    // Saving with an empty name drops the new or edited row without a word.
    void emptyNameDiscards_data() {
        QTest::addColumn<bool>("editing");
        QTest::newRow("new") << false;
        QTest::newRow("edited") << true;
    }
    void emptyNameDiscards() {
        QFETCH(bool, editing);
        const QString before = stored(kEmployees);
        TfrmCadastroDeFuncionarios window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        if (editing) {
            open(window, 1);
            click(window, QStringLiteral("Editar"));
        } else {
            click(window, QStringLiteral("Novo"));
        }
        // A new employee gets only spaces, which count as an empty name; an edited one gets the
        // name cleared.
        type(edit(window, QStringLiteral("NOME")), editing ? QString() : QStringLiteral("   "));
        // A function is filled so that the name alone decides whether anything is saved.
        type(edit(window, QStringLiteral("FUNÇÃO")), QStringLiteral("gerente"));
        click(window, QStringLiteral("Salvar"));
        QCOMPARE(stored(kEmployees), before);
        // The window returns to browsing: "Novo" is enabled again and the name field is locked.
        QVERIFY(window.button(QStringLiteral("Novo"))->isEnabled());
        QVERIFY(!window.control(QStringLiteral("NOME"))->isEnabled());
        QCOMPARE(m_ui->describe(), QString());
    }

    // The supervisors are listed by nickname or, without one, by name; ticking "Supervisor" disables
    // the list.
    void supervisorTickDisablesTheList() {
        TfrmCadastroDeFuncionarios window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        open(window, 1);
        click(window, QStringLiteral("Editar"));
        // The caption is looked up exactly as the window spells it.
        auto* supervisores = qobject_cast<QComboBox*>(window.control(QStringLiteral("SUPERVIDOR")));
        QStringList names;
        for (int i = 0; i < supervisores->count(); ++i)
            names << supervisores->itemText(i);
        // Only employees 5 and 6 are supervisors; 6 is shown by its nickname RENA, 5 by its name.
        QCOMPARE(names, (QStringList{"PAULO CHEFE", "RENA"}));
        QVERIFY(supervisores->isEnabled());
        click(window, QStringLiteral("Supervisor"));
        QVERIFY(!supervisores->isEnabled());
        click(window, QStringLiteral("Supervisor"));
        QVERIFY(supervisores->isEnabled());
        // Choosing RENA should store supervisor 6's code, and the supervisor flag stays "N"
        // because the tick was undone.
        choose(supervisores, QStringLiteral("RENA"));
        click(window, QStringLiteral("Salvar"));
        QCOMPARE(stored(QStringLiteral(
                     "select concat_ws('|', supervisor, codsupervisor) from cadfunc where codfunc = 1")),
                 QStringLiteral("N|6"));
    }

    // The tablets advance their order counter while an employee is being edited: the save writes only
    // what was changed here.
    void anEditKeepsTheTabletsCounter() {
        TfrmCadastroDeFuncionarios window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        open(window, 1);
        QCOMPARE(edit(window, QStringLiteral("Nº PED. ATUAL"))->text(), QStringLiteral("10"));
        click(window, QStringLiteral("Editar"));
        type(edit(window, QStringLiteral("FUNÇÃO")), QStringLiteral("vendedor"));
        // The counter is changed behind the open window, as a tablet would, between Editar and
        // Salvar.
        db::exec(QStringLiteral("update cadfunc set NumPedAtual = 57 where codfunc = 1"));
        click(window, QStringLiteral("Salvar"));
        // The function is stored upper-cased, and the counter stays 57 instead of going back to
        // the 10 the window loaded.
        QCOMPARE(stored(QStringLiteral(
                     "select concat_ws('|', funcao, NumPedAtual) from cadfunc where codfunc = 1")),
                 QStringLiteral("VENDEDOR|57"));
        QCOMPARE(m_ui->describe(), QString());
    }

    // The seller's password is masked in its field, stored as typed for the tablets, and never listed.
    void sellerPassword() {
        TfrmCadastroDeFuncionarios window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::mouseClick(window.choiceButton(EmployeeLogic::Choice::Todos), Qt::LeftButton);
        for (int r = 0; r < window.grid()->rowCount(); ++r)
            for (int c = 0; c < window.grid()->columnCount(); ++c)
                QVERIFY(!window.grid()->item(r, c)->text().contains(QStringLiteral("SEGREDO")));
        open(window, 1);
        QLineEdit* senha = edit(window, QStringLiteral("SENHA FORÇA DE VENDAS"));
        QCOMPARE(senha->echoMode(), QLineEdit::Password);
        click(window, QStringLiteral("Editar"));
        type(senha, QStringLiteral("Ab3x"));
        click(window, QStringLiteral("Salvar"));
        // The password keeps its case, unlike the upper-cased text fields.
        QCOMPARE(stored(QStringLiteral("select SenhaVendedor from cadfunc where codfunc = 1")),
                 QStringLiteral("Ab3x"));
    }

    // F1 starts an employee with his defaults and F5 saves him: capitals, a small-letter e-mail, masked
    // phone and dates, a decimal with a comma; the special commission's rate shows only when ticked.
    // A date that is no date is not stored.
    void newEmployeeByKeys() {
        TfrmCadastroDeFuncionarios window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // No employee is open, so F8 has nothing to delete.
        press(Qt::Key_F8); // nothing to delete: the key does nothing
        press(Qt::Key_F1);
        QVERIFY(window.control(QStringLiteral("NOME"))->isEnabled());
        // A new employee starts ticked as active.
        QVERIFY(qobject_cast<QCheckBox*>(window.control(QStringLiteral("Ativo")))->isChecked());
        QLineEdit* comissao = edit(window, QStringLiteral("Comissão"));
        QVERIFY(comissao->isHidden());
        click(window, QStringLiteral("Comissão Especial"));
        QVERIFY(!comissao->isHidden());
        type(comissao, QStringLiteral("2,5"));
        type(edit(window, QStringLiteral("NOME")), QStringLiteral("carlos"));
        type(edit(window, QStringLiteral("E-mail:")), QStringLiteral("Carlos@Oficina.COM"));
        type(edit(window, QStringLiteral("FONE 01")), QStringLiteral("11987654321"));
        type(edit(window, QStringLiteral("PRÊMIO")), QStringLiteral("150,5"));
        choose(window.control(QStringLiteral("SEXO")), QStringLiteral("MASCULINO"));
        // "31021990" is read as 31/02/1990, which is not a real date, so the save is refused with
        // a warning.
        type(edit(window, QStringLiteral("NASCIMENTO")), QStringLiteral("31021990"));
        press(Qt::Key_F5);
        QCOMPARE(m_ui->describe(),
                 QStringLiteral("Atenção|warning|A data de NASCIMENTO não é válida: 31/02/1990"));
        // Still the six seeded employees: the refused save stored nothing.
        QCOMPARE(stored(QStringLiteral("select count(*) from cadfunc")), QStringLiteral("6"));
        type(edit(window, QStringLiteral("NASCIMENTO")), QStringLiteral("01021990"));
        press(Qt::Key_F5);
        // The phone is masked as (11)98765-4321; the date is stored as 1990-02-01; "150,5" becomes
        // 150.5 and "2,5" becomes 2.5. The defaults stored are active S, commission N and driver
        // N, and the registration date compares equal to today, giving 1.
        QCOMPARE(
            stored(QStringLiteral(
                "select concat_ws('|', nome, Email, tel1, dtnascimento, Premio, especial, comissaoespecial, "
                "sexo, ativo, recebecomissao, Motorista, dtcadastro = current_date) from cadfunc where "
                "codfunc > 6")),
            QStringLiteral("CARLOS|carlos@oficina.com|(11)98765-4321|1990-02-01|150.5|S|2.5|M|S|N|N|1"));
        QVERIFY(window.button(QStringLiteral("Editar"))->isEnabled());
        // After the save, the field shows the stored value with two decimals and a comma.
        QCOMPARE(edit(window, QStringLiteral("PRÊMIO"))->text(), QStringLiteral("150,50"));
    }

    // The list's current team is shown with the devices' last service; it is deleted at once, without
    // a question.
    void deletingATeamAsksNothing() {
        // The team window is checked without being shown.
        registries::TfmCadEquipe window;
        QCOMPARE(window.windowTitle(), QStringLiteral("CADASTRO DE EQUIPES"));
        QCOMPARE(listed(window), (QStringList{"ALFA", "BETA"}));
        // ALFA is the current row, so its stored 2026-03-04 15:10:00 is shown as dd/MM/yyyy
        // hh:mm:ss.
        QCOMPARE(qobject_cast<QLabel*>(window.control(QStringLiteral("ÚLTIMO SEVIÇO")))->text(),
                 QStringLiteral("04/03/2026 15:10:00"));
        // Row 1 is BETA, the team that will be deleted.
        window.grid()->selectRow(1);
        click(window, QStringLiteral("Excluir"));
        QCOMPARE(stored(QStringLiteral("select group_concat(equipe) from cadequipe")),
                 QStringLiteral("ALFA"));
        QCOMPARE(listed(window), QStringList{"ALFA"});
        // No dialog of any kind was raised.
        QVERIFY(m_ui->shown.isEmpty());
    }

    // A new team is stored with its type's letter, in capitals.
    void newTeam_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("code");
        // Each type of team is stored as one letter: S, C or N.
        QTest::newRow("ALINHADOR") << QStringLiteral("ALINHADOR") << QStringLiteral("S");
        QTest::newRow("ALINHADOR DE CAMINHÃO")
            << QStringLiteral("ALINHADOR DE CAMINHÃO") << QStringLiteral("C");
        QTest::newRow("MONTADOR") << QStringLiteral("MONTADOR") << QStringLiteral("N");
    }
    void newTeam() {
        QFETCH(QString, type);
        QFETCH(QString, code);
        registries::TfmCadEquipe window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        click(window, QStringLiteral("Novo"));
        // The grid is locked while a new team is being entered.
        QVERIFY(!window.grid()->isEnabled());
        ::type(edit(window, QStringLiteral("EQUIPE")), QStringLiteral("gama"));
        ::type(edit(window, QStringLiteral("IMEI DO APARELHO")), QStringLiteral("abc9"));
        // Ticking "ATIVA" stores the team as active, "S".
        click(window, QStringLiteral("ATIVA"));
        choose(window.control(QStringLiteral("TIPO DE EQUIPE")), type);
        click(window, QStringLiteral("Salvar"));
        // Both the team and the IMEI text are stored in capitals; codequipe > 2 picks the new row
        // after the two seeded ones.
        QCOMPARE(stored(QStringLiteral("select concat_ws('|', equipe, imei, Ativo, Alinhadores) from "
                                       "cadequipe where codequipe > 2")),
                 QStringLiteral("GAMA|ABC9|S|") + code);
        QCOMPARE(listed(window), (QStringList{"ALFA", "BETA", "GAMA"}));
        QCOMPARE(m_ui->describe(), QString());
    }

    // A text longer than its column stops in the field, so what is saved is what the field shows.
    void teamFieldsStopAtTheirColumns_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("length");
        // 60 characters are typed, more than either field takes: 50 for the team, 20 for the IMEI.
        QTest::newRow("EQUIPE") << QStringLiteral("EQUIPE") << QStringLiteral("equipe") << 50;
        QTest::newRow("IMEI") << QStringLiteral("IMEI DO APARELHO") << QStringLiteral("imei") << 20;
    }
    void teamFieldsStopAtTheirColumns() {
        QFETCH(QString, field);
        QFETCH(QString, column);
        QFETCH(int, length);
        registries::TfmCadEquipe window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        click(window, QStringLiteral("Novo"));
        ::type(edit(window, QStringLiteral("EQUIPE")), QStringLiteral("gama"));
        ::type(edit(window, field), QString(60, u'7'));
        click(window, QStringLiteral("Salvar"));
        // The column name comes from the data row, so one query checks either field.
        QCOMPARE(stored(QStringLiteral("select %1 from cadequipe where codequipe > 2").arg(column)),
                 QString(length, u'7'));
        QCOMPARE(m_ui->describe(), QString());
    }
};

// QTEST_MAIN makes the QApplication that widgets need. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(EmployeesTest)
#include "tst_employees.moc"
