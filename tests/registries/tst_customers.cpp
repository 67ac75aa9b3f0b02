/*
 * Drives the customer registry window as a user would, clicking buttons by caption, typing into
 * fields and leaving them with Tab, then checks both the dialogs recorded by ScriptedInteraction
 * and the rows stored in the database. Once for all tests, initTestCase generates a certificate
 * into a temporary directory, adds it to the default SSL configuration as an authority, starts a
 * python3 process that serves HTTPS with it, and points CnpjLookup at the port that process
 * prints. Before each test, init builds a new database with four customers, an order for customer
 * 1 and a receivable for customer 3, which the delete cases depend on. The concurrency cases use
 * OtherWorkstation connections to write while the window saves or deletes.
 */
#include "LocalCertificate.h"
#include "OtherWorkstation.h"
#include "ScriptedInteraction.h"
#include "TestDatabase.h"
#include "core/Session.h"
#include "db/Database.h"
#include "registries/TaxpayerNumbers.h"
#include "registries/TfrmCadastroClientes.h"
#include "registries/TfrmProcMunicipios.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSslConfiguration>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace testing;
using registries::TfrmCadastroClientes;

namespace {

// Returns the first value as text, so every check compares strings; the queries join several
// columns with concat_ws and '|' to check a whole row at once.
QString stored(const QString& sql, const QVariantList& values = {}) {
    return db::scalar(sql, values).toString();
}

// Yields null when the captioned control is not a line edit; typeAndLeave's QVERIFY catches that,
// while leave does not check.
QLineEdit* edit(const TfrmCadastroClientes& window, const QString& caption) {
    return qobject_cast<QLineEdit*>(window.control(caption));
}

// Types into a field and leaves it with Tab, as the user does.
void typeAndLeave(QLineEdit* field, const QString& text) {
    // A failed QVERIFY only returns from this helper, so the calling test records the failure but
    // keeps running.
    QVERIFY(field && field->isEnabled() && field->isVisible());
    field->setFocus();
    // Selecting everything first makes the typed text replace the field's content instead of being
    // added to it.
    field->selectAll();
    QTest::keyClicks(field, text);
    // Tab moves the focus away, which runs the window's handling for leaving the field;
    // processEvents then delivers whatever that queued before the test goes on.
    QTest::keyClick(field, Qt::Key_Tab);
    QCoreApplication::processEvents();
}

// Leaves the field without typing, so the leave handling runs on the value already shown, as when
// a user tabs through a stored value.
void leave(QLineEdit* field) {
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Tab);
    QCoreApplication::processEvents();
}

// Clicks every radio button with this exact text; if none matches, nothing happens.
void choose(TfrmCadastroClientes& window, const QString& text) {
    for (QRadioButton* b : window.findChildren<QRadioButton*>())
        if (b->text() == text)
            b->click();
}

void chooseCaptacao(TfrmCadastroClientes& window, const QString& forma) {
    // setCurrentIndex does not emit activated, which QComboBox sends only for user choices, so the
    // signal is emitted here by hand; a text that is not listed gives index -1.
    auto* combo = qobject_cast<QComboBox*>(window.control(QStringLiteral("FORMA DE CAPTAÇÃO:")));
    combo->setCurrentIndex(combo->findText(forma));
    Q_EMIT combo->activated(combo->currentIndex());
}

void click(TfrmCadastroClientes& window, const QString& caption) {
    QPushButton* b = window.button(caption);
    // The caption in the failure message names the button that was missing or disabled.
    QVERIFY2(b && b->isEnabled(), qPrintable(caption));
    QTest::mouseClick(b, Qt::LeftButton);
}

// Opens a listed customer by its code, as a double click does.
void openCustomer(TfrmCadastroClientes& window, int code) {
    // The grid is filled in the background, so the code search waits until the list is idle;
    // column 0 holds the code.
    QTRY_VERIFY(!window.customerList().isBusy());
    for (int r = 0; r < window.grid()->rowCount(); ++r) {
        if (window.grid()->item(r, 0)->text() == QString::number(code)) {
            window.grid()->selectRow(r);
            // The window reacts to the double-click signal, so emitting it opens the customer
            // without synthesizing mouse events.
            Q_EMIT window.grid()->cellDoubleClicked(r, 0);
            return;
        }
    }
    // Reached only when no row holds the code.
    QFAIL("customer not listed");
}

} // namespace

class CustomersTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<ScriptedInteraction> m_ui;
    // Holds the generated certificate and key, and lives as long as the test object so the files
    // outlast every test.
    QTemporaryDir m_certificates;
    QProcess m_service;

    // Returns null when the window is never exposed or its list is not read within 5 seconds;
    // every caller QVERIFYs the result.
    std::unique_ptr<TfrmCadastroClientes> openWindow() {
        auto window = std::make_unique<TfrmCadastroClientes>();
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            return nullptr;
        if (!QTest::qWaitFor([&] { return !window->customerList().isBusy(); }, 5000))
            return nullptr;
        return window;
    }

private Q_SLOTS:
    // The lookup's stand-in answers over HTTPS with a certificate made here, trusted as a test
    // authority: the certificate checks of the real client stay on.
    void initTestCase() {
        const QString cert = m_certificates.filePath(QStringLiteral("cert.pem"));
        const QString key = m_certificates.filePath(QStringLiteral("key.pem"));
        QVERIFY(makeLocalCertificate(cert, key));
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        // With the certificate added as an authority, the client keeps verifying certificates as
        // usual and accepts this server.
        ssl.addCaCertificates(cert);
        QSslConfiguration::setDefaultConfiguration(ssl);
        m_service.start(QStringLiteral("python3"), {QStringLiteral(CNPJ_SERVICE), cert, key});
        // The process must print its port on its first line within 10 seconds, and that line is
        // parsed as the port.
        QVERIFY(m_service.waitForReadyRead(10000));
        const int port = m_service.readLine().trimmed().toInt();
        QVERIFY(port > 0);
        registries::CnpjLookup::setAddress(QUrl(QStringLiteral("https://127.0.0.1:%1").arg(port)));
        // This 1500 ms timeout is what the "slow answer" lookup row runs into.
        registries::CnpjLookup::setTimeout(1500);
    }
    void cleanupTestCase() {
        m_service.kill();
        m_service.waitForFinished();
    }

    void init() {
        m_db = std::make_unique<TestDatabase>();
        m_ui = std::make_unique<ScriptedInteraction>();
        // Clears the session's company record so no company data from an earlier test reaches the
        // window.
        core::session().qryEmpresa = QSqlRecord();
        // Customer 1 has a CPF and a landline, 2 has a CNPJ, 3 has no documents, and 111111111 is
        // the special code that makes the proposed code 111111112 while the stored one is 4.
        db::exec(QStringLiteral(
            "insert into cadcliente (codcli, cliente, tipofj, cpf, cnpj, tel1, tel2, dtcadastro) values "
            "(1, 'MARIA SILVA', 'F', '529.982.247-25', null, '(11)3456-7890', null, '2020-01-02'), "
            "(2, 'OFICINA LTDA', 'J', null, '11.222.333/0001-81', null, null, '2020-01-02'), "
            "(3, 'JOAO COBRADO', 'F', null, null, null, null, '2020-01-02'), "
            "(111111111, 'CONSUMIDOR ESPECIAL', 'F', null, null, null, null, '2020-01-02')"));
        // The order for 1 and the receivable for 3 are what the delete cases refuse on; customer 2
        // has neither.
        db::exec(QStringLiteral("insert into pedido (numped, codcli) values (10, 1)"));
        db::exec(QStringLiteral("insert into contasreceber (codcli, numped) values (3, 11)"));
    }
    void cleanup() {
        m_ui.reset();
        m_db.reset();
    }

    void checkDigits_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("cpf");
        QTest::addColumn<bool>("valid");
        // The CNPJ rows include letters in the body, which are accepted, and letters in the check
        // digits, which are refused.
        QTest::newRow("cpf") << "529.982.247-25" << true << true;
        QTest::newRow("cpf, wrong digit") << "529.982.247-26" << true << false;
        QTest::newRow("cpf, short") << "529.982.247" << true << false;
        QTest::newRow("numeric cnpj") << "11.222.333/0001-81" << false << true;
        QTest::newRow("numeric cnpj, wrong digit") << "11.222.333/0001-80" << false << false;
        QTest::newRow("alphanumeric cnpj") << "12.ABC.345/01DE-35" << false << true;
        QTest::newRow("alphanumeric cnpj, wrong digits") << "12.ABC.345/01DE-00" << false << false;
        QTest::newRow("letters in the check digits") << "12.ABC.345/01DE-3A" << false << false;
    }
    void checkDigits() {
        QFETCH(QString, number);
        QFETCH(bool, cpf);
        QFETCH(bool, valid);
        QCOMPARE(cpf ? registries::cpfValido(number) : registries::cnpjValido(number), valid);
    }

    // A new customer: its document checked when the field is left and again at the save, stored under
    // the next code below the special ones.
    void newCustomer_data() {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("messages");
        // Each message is title|icon|text, joined by newlines; a wrong or duplicate document is
        // reported twice, once on leaving the field and once at the save.
        QTest::addColumn<QString>("saved"); // code|document, empty when nothing is stored
        QTest::newRow("valid cpf") << "Pessoa Física"
                                   << "111.444.777-35" << QString() << "4|111.444.777-35";
        QTest::newRow("wrong cpf")
            << "Pessoa Física"
            << "111.444.777-36"
            << "Atenção|stop|CPF incorreto, por favor, verifique os valores digitados.\n"
               "Atenção|stop|CPF incorreto, por favor, verifique os valores digitados."
            << QString();
        QTest::newRow("duplicate cpf")
            << "Pessoa Física"
            << "529.982.247-25"
            << "Atenção|stop|Esse número de CPF já está cadastrado no Cliente: 1 - MARIA SILVA\n"
               "Atenção|stop|Esse número de CPF já está cadastrado no Cliente: 1 - MARIA SILVA"
            << QString();
        QTest::newRow("numeric cnpj") << "Pessoa Jurídica"
                                      << "11.444.777/0001-61" << QString() << "4|11.444.777/0001-61";
        // Typed without punctuation and in lowercase, the CNPJ is stored with its mask and in
        // uppercase.
        QTest::newRow("alphanumeric cnpj") << "Pessoa Jurídica"
                                           << "12abc34501de35" << QString() << "4|12.ABC.345/01DE-35";
        QTest::newRow("wrong numeric cnpj") << "Pessoa Jurídica"
                                            << "11.444.777/0001-62"
                                            << "Atenção!|stop|Por favor, verifique o CNPJ digitado.\n"
                                               "Atenção!|stop|Por favor, verifique o CNPJ digitado."
                                            << QString();
        QTest::newRow("wrong alphanumeric cnpj") << "Pessoa Jurídica"
                                                 << "12.ABC.345/01DE-00"
                                                 << "Atenção!|stop|Por favor, verifique o CNPJ digitado.\n"
                                                    "Atenção!|stop|Por favor, verifique o CNPJ digitado."
                                                 << QString();
        QTest::newRow("duplicate cnpj")
            << "Pessoa Jurídica"
            << "11.222.333/0001-81"
            << "Atenção|stop|Esse CNPJ informado já está cadastrado no Cliente: \r2 - OFICINA LTDA\n"
               "Atenção|stop|Esse CNPJ informado já está cadastrado no Cliente: \r2 - OFICINA LTDA"
            << QString();
    }
    void newCustomer() {
        QFETCH(QString, tipo);
        QFETCH(QString, document);
        QFETCH(QString, messages);
        QFETCH(QString, saved);
        auto window = openWindow();
        QVERIFY(window);
        click(*window, QStringLiteral("Novo"));
        // The proposal counts the special codes; the code stored does not.
        QCOMPARE(qobject_cast<QLabel*>(window->control(QStringLiteral("CÓDIGO:")))->text(),
                 QStringLiteral("111111112"));
        typeAndLeave(edit(*window, QStringLiteral("NOME/RAZÃO SOCIAL")), QStringLiteral("cliente novo"));
        choose(*window, tipo);
        const bool cpf = tipo == QStringLiteral("Pessoa Física");
        QLineEdit* field = edit(*window, cpf ? QStringLiteral("CPF:") : QStringLiteral("CNPJ:"));
        typeAndLeave(field, document);
        // Leaving a CNPJ field can start the lookup, so the test waits for it to finish before
        // going on.
        QTRY_VERIFY(!window->cnpjLookup().isBusy());
        if (!messages.isEmpty())
            QTRY_COMPARE(QApplication::focusWidget(), field); // the focus goes back to the field
        chooseCaptacao(*window, QStringLiteral("INDICAÇÃO"));
        click(*window, QStringLiteral("Salvar"));
        QCOMPARE(m_ui->describe(), messages);
        const QString column = cpf ? QStringLiteral("cpf") : QStringLiteral("cnpj");
        // Excluding the four seeded codes leaves only the new row; when nothing was stored, the
        // value converts to an empty string, which matches an empty saved.
        QCOMPARE(
            stored(QStringLiteral("select concat_ws('|', codcli, %1) from cadcliente where codcli not in "
                                  "(1, 2, 3, 111111111)")
                       .arg(column)),
            saved);
        if (saved.isEmpty())
            return;
        // After the save the label shows the stored code 4, no longer the proposal.
        QCOMPARE(qobject_cast<QLabel*>(window->control(QStringLiteral("CÓDIGO:")))->text(),
                 QStringLiteral("4"));
        // Checks the values a new customer gets beyond the typed ones: type F or J, the chosen
        // acquisition form, V, 1058, BRASIL, N, today's registration date (1), and the other
        // document column left null (1).
        QCOMPARE(
            stored(QStringLiteral("select concat_ws('|', tipofj, captacao, tipovenda, codpais, pais, "
                                  "ClienteExterior, dtcadastro = current_date, isnull(%1)) from cadcliente "
                                  "where codcli = 4")
                       .arg(cpf ? QStringLiteral("cnpj") : QStringLiteral("cpf"))),
            (cpf ? QStringLiteral("F") : QStringLiteral("J")) +
                QStringLiteral("|INDICAÇÃO|V|1058|BRASIL|N|1|1"));
    }

    // Without an acquisition form a new customer is not stored.
    void acquisitionFormRequired() {
        auto window = openWindow();
        QVERIFY(window);
        click(*window, QStringLiteral("Novo"));
        typeAndLeave(edit(*window, QStringLiteral("NOME/RAZÃO SOCIAL")), QStringLiteral("sem captacao"));
        click(*window, QStringLiteral("Salvar"));
        QCOMPARE(m_ui->describe(),
                 QStringLiteral("Atenção|warning|Por favor, informe como foi a forma captação do cliente"));
        // The count stays at the four seeded customers.
        QCOMPARE(stored(QStringLiteral("select count(*) from cadcliente")), QStringLiteral("4"));
        // Salvar stays enabled so the user can fill in the form and save again.
        QVERIFY(window->button(QStringLiteral("Salvar"))->isEnabled());
    }

    // A stored customer's own CPF is no duplicate of itself; a landline tabbed through stays as stored,
    // one the user left half typed becomes the empty mask.
    void editingAStoredCustomer() {
        auto window = openWindow();
        QVERIFY(window);
        openCustomer(*window, 1);
        click(*window, QStringLiteral("Editar"));
        // Tabbing through customer 1's own CPF must not report it as a duplicate of customer 1.
        leave(edit(*window, QStringLiteral("CPF:")));
        leave(edit(*window, QStringLiteral("TELEFONE 1")));
        // A half-typed "1234" is expected to be stored as the empty mask (00)00000-0000, while the
        // untouched landline keeps (11)3456-7890.
        typeAndLeave(edit(*window, QStringLiteral("TELEFONE 2")), QStringLiteral("1234"));
        typeAndLeave(edit(*window, QStringLiteral("APELIDO")), QStringLiteral("mari"));
        click(*window, QStringLiteral("Salvar"));
        QCOMPARE(m_ui->describe(), QString());
        // The nickname is stored in uppercase, and the registration date stays as seeded.
        QCOMPARE(stored(QStringLiteral(
                     "select concat_ws('|', cpf, tel1, tel2, apelido, dtcadastro) from cadcliente "
                     "where codcli = 1")),
                 QStringLiteral("529.982.247-25|(11)3456-7890|(00)00000-0000|MARI|2020-01-02"));
    }

    // A birth date that is no date is refused at the save, to be corrected; an empty one is stored as none.
    void birthDate() {
        auto window = openWindow();
        QVERIFY(window);
        openCustomer(*window, 1);
        click(*window, QStringLiteral("Editar"));
        QLineEdit* nascimento = edit(*window, QStringLiteral("DATA NASCIMENTO"));
        // The digits are typed without separators; the refusal shows them as 31/02/1990, a day
        // February does not have.
        typeAndLeave(nascimento, QStringLiteral("31021990"));
        click(*window, QStringLiteral("Salvar"));
        QCOMPARE(m_ui->describe(),
                 QStringLiteral("Atenção|warning|A data de NASCIMENTO não é válida: 31/02/1990"));
        QVERIFY(window->button(QStringLiteral("Salvar"))->isEnabled());
        // After a valid date, 28021990, the same save goes through and stores 1990-02-28.
        typeAndLeave(nascimento, QStringLiteral("28021990"));
        click(*window, QStringLiteral("Salvar"));
        QCOMPARE(stored(QStringLiteral("select dtnascimento from cadcliente where codcli = 1")),
                 QStringLiteral("1990-02-28"));
    }

    // Another workstation stores a customer under the code this one was about to take: the save
    // waits for it, then takes the next code.
    void twoWorkstationsSaveAtOnce() {
        auto window = openWindow();
        QVERIFY(window);
        click(*window, QStringLiteral("Novo"));
        typeAndLeave(edit(*window, QStringLiteral("NOME/RAZÃO SOCIAL")), QStringLiteral("daqui"));
        typeAndLeave(edit(*window, QStringLiteral("CPF:")), QStringLiteral("111.444.777-35"));
        chooseCaptacao(*window, QStringLiteral("OUTROS"));
        OtherWorkstation other(m_db->params());
        other.start(
            [](const QSqlDatabase& database) {
                // The other session takes code 4 with a different CPF, so the only clash is over
                // the code.
                db::exec(QStringLiteral("insert into cadcliente (codcli, cliente, cpf) values (4, 'DE LA', "
                                        "'935.411.347-80')"),
                         {}, database);
            },
            700);
        other.waitUntilDone();
        click(*window, QStringLiteral("Salvar"));
        QCOMPARE(other.finish(), QString());
        QCOMPARE(m_ui->describe(), QString());
        // The window's customer lands on 5, after the other session's 4, and no dialog was shown.
        QCOMPARE(
            stored(QStringLiteral("select group_concat(concat_ws('|', codcli, cliente, cpf) order by codcli) "
                                  "from cadcliente where codcli in (4, 5)")),
            QStringLiteral("4|DE LA|935.411.347-80,5|DAQUI|111.444.777-35"));
        QCOMPARE(qobject_cast<QLabel*>(window->control(QStringLiteral("CÓDIGO:")))->text(),
                 QStringLiteral("5"));
    }

    // The same CPF typed at two workstations: the one that saves second is refused at the save.
    void sameDocumentStoredMeanwhile() {
        auto window = openWindow();
        QVERIFY(window);
        click(*window, QStringLiteral("Novo"));
        typeAndLeave(edit(*window, QStringLiteral("CPF:")), QStringLiteral("111.444.777-35"));
        chooseCaptacao(*window, QStringLiteral("OUTROS"));
        // Inserted after the CPF already passed its check on leaving, so only the save-time check
        // can catch the duplicate.
        db::exec(QStringLiteral("insert into cadcliente (codcli, cliente, cpf) values (7, 'OUTRA ESTACAO', "
                                "'111.444.777-35')"));
        click(*window, QStringLiteral("Salvar"));
        QCOMPARE(m_ui->describe(),
                 QStringLiteral(
                     "Atenção|stop|Esse número de CPF já está cadastrado no Cliente: 7 - OUTRA ESTACAO"));
        // Only the other workstation's row holds the CPF.
        QCOMPARE(stored(QStringLiteral("select count(*) from cadcliente where cpf = '111.444.777-35'")),
                 QStringLiteral("1"));
    }

    void deleting_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QString>("messages");
        QTest::addColumn<bool>("kept");
        // Every case starts with the confirmation question; the second message depends on what
        // blocks the delete or on the answer given.
        const QString ask = QStringLiteral("Atenção|question|Tem certeza que deseja excluir esse cliente?\n");
        QTest::newRow("with orders") << 1 << true
                                     << ask + QStringLiteral(
                                                  "Atenção|warning|Existem Pedidos no nome desse cliente")
                                     << true;
        QTest::newRow("with receivables")
            << 3 << true
            << ask + QStringLiteral("Atenção|warning|Existem Contas a Receber no nome desse cliente") << true;
        QTest::newRow("free") << 2 << true
                              << ask + QStringLiteral("Atenção|information|Operação concluída com sucesso.")
                              << false;
        QTest::newRow("answered no") << 2 << false
                                     << ask + QStringLiteral(
                                                  "Atenção|information|Operação abortada com sucesso.")
                                     << true;
    }
    void deleting() {
        QFETCH(int, code);
        QFETCH(bool, answer);
        QFETCH(QString, messages);
        QFETCH(bool, kept);
        auto window = openWindow();
        QVERIFY(window);
        openCustomer(*window, code);
        // Sets in advance the answer ScriptedInteraction gives to the confirmation question.
        m_ui->answer(answer);
        click(*window, QStringLiteral("Excluir"));
        QCOMPARE(m_ui->describe(), messages);
        QCOMPARE(stored(QStringLiteral("select count(*) from cadcliente where codcli = ?"), {code}),
                 kept ? QStringLiteral("1") : QStringLiteral("0"));
    }

    // An order for the customer is being written at another workstation: the delete waits for it and
    // refuses.
    void deleteWaitsForAnOrderBeingWritten() {
        auto window = openWindow();
        QVERIFY(window);
        // Customer 2 is free at seed, so only the order the other session writes for it can make
        // the delete refuse.
        openCustomer(*window, 2);
        OtherWorkstation other(m_db->params());
        other.start(
            [](const QSqlDatabase& database) {
                db::exec(QStringLiteral("insert into pedido (numped, codcli) values (20, 2)"), {}, database);
            },
            700);
        other.waitUntilDone();
        m_ui->answer(true);
        click(*window, QStringLiteral("Excluir"));
        QCOMPARE(other.finish(), QString());
        QCOMPARE(m_ui->describe(),
                 QStringLiteral("Atenção|question|Tem certeza que deseja excluir esse cliente?\n"
                                "Atenção|warning|Existem Pedidos no nome desse cliente"));
        QCOMPARE(stored(QStringLiteral("select count(*) from cadcliente where codcli = 2")),
                 QStringLiteral("1"));
    }

    // The list: every customer whose name or documents contain the text, by name, and the count.
    void listAndCount() {
        auto window = openWindow();
        QVERIFY(window);
        // The count is shown with two digits, 04 for the four seeded customers.
        QCOMPARE(window->counter()->text(), QStringLiteral("QUANTIDADE: 04"));
        // Sorted by name, CONSUMIDOR ESPECIAL comes first and JOAO COBRADO second, and JOAO has no
        // phone in column 11.
        QCOMPARE(window->grid()->item(0, 1)->text(), QStringLiteral("CONSUMIDOR ESPECIAL"));
        QCOMPARE(window->grid()->item(1, 11)->text(), QString()); // JOAO: no phone
        // "0001" appears only in customer 2's CNPJ, so the filtered list has one row, and the
        // count follows the filter.
        QTest::keyClicks(window->filter(), QStringLiteral("0001"));
        QTRY_COMPARE(window->counter()->text(), QStringLiteral("QUANTIDADE: 01"));
        QTRY_COMPARE(window->grid()->rowCount(), 1);
        QCOMPARE(window->grid()->item(0, 1)->text(), QStringLiteral("OFICINA LTDA"));
        QCOMPARE(window->grid()->item(0, 9)->text(), QStringLiteral("11.222.333/0001-81"));
        QCOMPARE(m_ui->describe(), QString());
    }

    // Enter in the municipality code writes its city without accents, state and postal code.
    void municipalityByCode() {
        // Gives municipality 3545803 a postal code, so the Enter lookup has one to copy.
        db::exec(QStringLiteral("update u_nfe_municipios set cepmu = '13.450-000' where id = 3545803"));
        auto window = openWindow();
        QVERIFY(window);
        openCustomer(*window, 1);
        click(*window, QStringLiteral("Editar"));
        QLineEdit* code = edit(*window, QStringLiteral("CÓD.MUNICÍPIO [ENTER]"));
        code->setFocus();
        code->selectAll();
        QTest::keyClicks(code, QStringLiteral("3545803"));
        // Return, not Tab, is what fills the city, state and postal code from the code.
        QTest::keyClick(code, Qt::Key_Return);
        click(*window, QStringLiteral("Salvar"));
        QCOMPARE(stored(QStringLiteral(
                     "select concat_ws('|', codmunicipio, cidade, uf, cep, pais) from cadcliente "
                     "where codcli = 1")),
                 QStringLiteral("3545803|SANTA BARBARA D OESTE|SP|13.450-000|BRASIL"));
        QCOMPARE(m_ui->describe(), QString());
    }

    // The municipality search lists the official names that contain the text and gives back the chosen row.
    void municipalitySearch() {
        QSqlRecord chosen;
        registries::TfrmProcMunicipios window([&chosen](const QSqlRecord& row) { chosen = row; });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(!window.logic().isBusy());
        QTest::keyClicks(window.searchField(), QStringLiteral("barbara d'o"));
        // The search field turns the typed text into uppercase as it is typed.
        QCOMPARE(window.searchField()->text(), QStringLiteral("BARBARA D'O"));
        QTRY_COMPARE(window.logic().model()->rowCount(), 1);
        // Down moves from the search field into the grid, and Return there hands the row to the
        // callback and hides the window.
        QTest::keyClick(window.searchField(), Qt::Key_Down);
        QTest::keyClick(window.grid(), Qt::Key_Return);
        QCOMPARE(chosen.value(QStringLiteral("id")).toInt(), 3545803);
        QVERIFY(!window.isVisible());
    }

    // Editing a company: its stored CNPJ tabbed through asks nothing; a new one typed brings the
    // company's data but keeps the date the customer was registered.
    void lookupWhileEditing() {
        auto window = openWindow();
        QVERIFY(window);
        openCustomer(*window, 2);
        click(*window, QStringLiteral("Editar"));
        // Leaving the stored CNPJ unchanged must not start a lookup, so the lookup is idle
        // immediately, without waiting.
        leave(edit(*window, QStringLiteral("CNPJ:")));
        QVERIFY(!window->cnpjLookup().isBusy());
        typeAndLeave(edit(*window, QStringLiteral("CNPJ:")), QStringLiteral("10000000000145"));
        QTRY_VERIFY(!window->cnpjLookup().isBusy());
        QCOMPARE(edit(*window, QStringLiteral("NOME/RAZÃO SOCIAL"))->text(),
                 QStringLiteral("EMPRESA 10000000000145"));
        // The name filled by the lookup is saved, and the registration date stays as seeded.
        click(*window, QStringLiteral("Salvar"));
        QCOMPARE(m_ui->describe(), QString());
        QCOMPARE(
            stored(QStringLiteral("select concat_ws('|', cliente, cnpj, dtcadastro) from cadcliente where "
                                  "codcli = 2")),
            QStringLiteral("EMPRESA 10000000000145|10.000.000/0001-45|2020-01-02"));
    }

    // The public CNPJ lookup: a good answer fills the company, accents kept and the municipality matched;
    // a bad or late one says so and leaves every field as it was.
    void cnpjLookup_data() {
        QTest::addColumn<QString>("cnpj");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("row");
        // Only the typed name, stored in uppercase, and seven empty fields; the comparison pads it
        // to eleven.
        const QString untouched = QStringLiteral("NOVA|||||||");
        QTest::newRow("company with accents")
            << "10.000.000/0001-45" << QString()
            << "EMPRESA 10000000000145|AVENIDA SÃO JOÃO|1500|REPÚBLICA|SAO PAULO|SP|3550308|(11) 3333-4444|"
               "01035100|contato@acucar.com.br|SALA 2";
        QTest::newRow("too many requests") << "20.000.000/0001-07"
                                           << "Atenção|warning|Tente novamente em instantes" << untouched;
        QTest::newRow("server error")
            << "30.000.000/0001-52"
            << "Atenção|warning|A consulta do CNPJ falhou: HTTP 500 Internal Server Error" << untouched;
        QTest::newRow("not json")
            << "40.000.000/0001-06"
            << "Atenção|warning|A consulta do CNPJ devolveu uma resposta que não é um objeto JSON."
            << untouched;
        QTest::newRow("missing key")
            << "50.000.000/0001-60"
            << "Atenção|warning|A resposta da consulta do CNPJ não traz o campo \"municipio\"." << untouched;
        // The address is expected cut to 50 characters.
        QTest::newRow("long values")
            << "60.000.000/0001-13" << QString()
            << "AÇÚCAR & CIA COMÉRCIO LTDA|RUA MUITO MUITO MUITO MUITO MUITO MUITO MUITO MUIT|1500|REPÚBLICA|"
               "SAO PAULO|SP|3550308|(11) 1234-5678|01035100|contato@acucar.com.br|SALA 2";
        // The municipality is still matched, to 3545803, although its name has an apostrophe.
        QTest::newRow("municipality with an apostrophe")
            << "70.000.000/0001-77" << QString()
            << "USINA D'OESTE LTDA|AVENIDA SÃO JOÃO|1500|REPÚBLICA|SANTA BARBARA D OESTE|SP|3545803|(11) "
               "3333-4444|"
               "01035100|contato@acucar.com.br|SALA 2";
        QTest::newRow("slow answer") << "80.000.000/0001-20"
                                     << "Atenção|warning|A consulta do CNPJ não respondeu em 1 segundos. "
                                        "Tente novamente ou preencha os "
                                        "dados à mão."
                                     << untouched;
    }
    void cnpjLookup() {
        QFETCH(QString, cnpj);
        QFETCH(QString, message);
        QFETCH(QString, row);
        auto window = openWindow();
        QVERIFY(window);
        click(*window, QStringLiteral("Novo"));
        typeAndLeave(edit(*window, QStringLiteral("NOME/RAZÃO SOCIAL")), QStringLiteral("nova"));
        choose(*window, QStringLiteral("Pessoa Jurídica"));
        typeAndLeave(edit(*window, QStringLiteral("CNPJ:")), cnpj);
        // The lookup runs in the background, so it is still busy right after the field is left.
        QVERIFY(window->cnpjLookup().isBusy());
        // 8 seconds leaves room for the slow answer to pass the 1500 ms timeout and report it.
        QTRY_VERIFY_WITH_TIMEOUT(!window->cnpjLookup().isBusy(), 8000);
        QCOMPARE(m_ui->describe(), message);
        chooseCaptacao(*window, QStringLiteral("INTERNET"));
        // The save stores whatever the fields hold, so a failed lookup leaves only the typed name.
        click(*window, QStringLiteral("Salvar"));
        QCOMPARE(stored(QStringLiteral(
                     "select concat_ws('|', cliente, ifnull(endereco, ''), ifnull(numero, ''), "
                     "ifnull(bairro, ''), ifnull(cidade, ''), ifnull(uf, ''), "
                     "ifnull(codmunicipio, ''), ifnull(tel1, ''), ifnull(cep, ''), "
                     "ifnull(email, ''), ifnull(complemento, '')) from cadcliente where codcli = 4")),
                 row.count(u'|') == 7 ? row + QStringLiteral("|||") : row);
    }
};

// QTEST_MAIN creates a full QApplication, which the windows and widgets here need.
QTEST_MAIN(CustomersTest)
#include "tst_customers.moc"
