/*
 * Drives the order window and the defect window it opens through real mouse clicks and keystrokes
 * against a test database, then reads back the rows the save wrote. Before each test, init builds
 * a fresh database and a scripted answerer for questions. It then starts the counter session and
 * seeds parameters, a customer, a specialty, one part, one service and order 30 for plate ABC1234.
 * The defect window is modal, and the click that opens it does not return until it closes. So its
 * steps run from a zero-delay timer inside that window's event loop.
 */
#include "CounterSession.h"
#include "ScriptedInteraction.h"
#include "TestDatabase.h"
#include "core/Session.h"
#include "db/Database.h"
#include "items/TfrmDefeito.h"
#include "orders/TfrmOsParticular.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace testing;

// An order filled from end to end through the real windows, as the counter does it.
class EndToEndTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> m_db;
    // Holds the reply to the next question a window asks; the test sets it before clicking Salvar
    // and afterwards reads back a description of the question shown.
    std::unique_ptr<ScriptedInteraction> m_ui;

    // Focus is awaited with retries rather than assumed, because the windows answer Return by
    // moving focus, and later checks depend on where it lands. A line edit has its text selected
    // first so the typed text replaces it instead of being appended.
    static void typeAndEnter(QWidget* field, const QString& text) {
        field->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), field);
        if (auto* edit = qobject_cast<QLineEdit*>(field))
            edit->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }

private Q_SLOTS:
    void init() {
        m_db = std::make_unique<TestDatabase>();
        m_ui = std::make_unique<ScriptedInteraction>();
        startCounterSession();
        db::exec(QStringLiteral(
            "insert into cadparametos (codfilial, qtdediasentregaservico, UsaTabDesconto) values "
            "(1, 1, 'N')"));
        db::exec(QStringLiteral("insert into cadcliente (codcli, cliente) values (10, 'ANA PAULA')"));
        db::exec(QStringLiteral(
            "insert into cadespecialidade (codespecialidade, especialidade) values (1, 'FREIOS')"));
        // Product 100 is a part (revenda S) with 10 in stock at 120; product 200 is a service
        // (revenda N) at 80. Two parts at 10% off give 2 × 120 × 0,9 = 216, and stock falls from
        // 10 to 8.
        db::exec(QStringLiteral(
            "insert into cadprod (codprod, descricao, revenda, qtestoque, punit, pcusto, und) values "
            "(100, 'PASTILHA DE FREIO', 'S', 10, 120, 60, 'JG'), "
            "(200, 'TROCA DE PASTILHAS', 'N', 0, 80, 0, 'SV')"));
        // Sequencia 2 and status E are the starting values, so the final check can see the save
        // turn them into 3 and I.
        db::exec(QStringLiteral(
            "insert into pedido (numped, codcli, placa, dtpedido, Marca, modelo, tipopedido, TipoOS, "
            "status, Sequencia) values (30, 10, 'ABC1234', '2024-05-01', 'FIAT', 'UNO', 'I', 'S', "
            "'E', 2)"));
    }
    void cleanup() {
        m_ui.reset();
        m_db.reset();
    }

    void fillAnOrder() {
        orders::TfrmOsParticular editor;
        editor.show();
        QApplication::setActiveWindow(&editor);
        QVERIFY(QTest::qWaitForWindowActive(&editor));
        QTest::mouseClick(editor.button(QStringLiteral("Novo")), Qt::LeftButton);
        // The number is read after Novo, since that click sets up the order being edited.
        const qlonglong numped = editor.logic().order().number();
        // The plate alone must bring in customer 10, the customer on the seeded order with that
        // plate.
        typeAndEnter(editor.control(QStringLiteral("PLACA")), QStringLiteral("ABC1234"));
        QCOMPARE(editor.logic().order().customerCodeText(), QStringLiteral("10"));

        // Stays false if any check inside the timer callback fails and returns early, so the outer
        // test fails too and does not pass silently.
        bool driven = false;
        QTimer::singleShot(0, this, [&] {
            auto* defeito = qobject_cast<items::TfrmDefeito*>(QApplication::activeModalWidget());
            QVERIFY(defeito);
            // A failed check must not leave the modal window waiting forever.
            const auto closer = qScopeGuard([defeito] {
                if (defeito->isVisible())
                    defeito->reject();
            });
            QTest::mouseClick(defeito->button(QStringLiteral("Novo")), Qt::LeftButton);
            auto* descricao =
                qobject_cast<QPlainTextEdit*>(defeito->control(QStringLiteral("PROBLEMA RELATADO")));
            descricao->setFocus();
            QTest::keyClicks(descricao, QStringLiteral("ruido ao frear"));
            // Rows added at another workstation show when a list is opened.
            db::exec(QStringLiteral("insert into cadespecialidade (codespecialidade, especialidade) values "
                                    "(2, 'ELETRICA')"));
            db::exec(
                QStringLiteral("insert into cadbox (CodBox, Descricao, Ativo) values (3, 'BOX 3', 'S')"));
            // Each code must be missing before the popup opens and present after it, which shows
            // that opening the list is what reloads it.
            for (const auto& [list, code] :
                 {std::pair{"ESPECIALIDADE DO SERVIÇO", 2}, std::pair{"BOX DO SERVIÇO", 3}}) {
                auto* combo = qobject_cast<QComboBox*>(defeito->control(QString::fromUtf8(list)));
                QCOMPARE(combo->findData(code), -1);
                combo->showPopup();
                QVERIFY(combo->findData(code) > 0);
                combo->hidePopup();
            }
            // Showing and hiding the popups can move window activation, so the dialog is made
            // active again before more input.
            QApplication::setActiveWindow(defeito);
            QVERIFY(QTest::qWaitForWindowActive(defeito));
            auto* especialidade =
                qobject_cast<QComboBox*>(defeito->control(QStringLiteral("ESPECIALIDADE DO SERVIÇO")));
            especialidade->setCurrentIndex(especialidade->findData(1));
            // setCurrentIndex does not emit activated, which fires only on a user choice; emitting
            // it by hand runs the window's handler as if the specialty had been picked.
            Q_EMIT especialidade->activated(especialidade->currentIndex());
            QTest::mouseClick(defeito->button(QStringLiteral("Salvar")), Qt::LeftButton);
            QCOMPARE(defeito->status()->text(), QStringLiteral("DIGITAÇÃO"));

            typeAndEnter(defeito->control(QStringLiteral("CÓDIGO PRODUTO/SERVIÇO:")), QStringLiteral("100"));
            // Return in the product code field must move focus to the quantity field.
            QCOMPARE(QApplication::focusWidget(), defeito->control(QStringLiteral("QTDE:")));
            auto* qtde = qobject_cast<QLineEdit*>(defeito->control(QStringLiteral("QTDE:")));
            qtde->selectAll();
            QTest::keyClicks(qtde, QStringLiteral("2"));
            auto* desconto = qobject_cast<QLineEdit*>(defeito->control(QStringLiteral("% DESCONTO:")));
            desconto->setFocus();
            desconto->selectAll();
            QTest::keyClicks(desconto, QStringLiteral("10"));
            // 2 × 120 = 240, less 10% gives 216, shown with four decimals.
            QCOMPARE(qobject_cast<QLineEdit*>(defeito->control(QStringLiteral("SUB. TOTAL:")))->text(),
                     QStringLiteral("216,0000"));
            QTest::mouseClick(qobject_cast<QPushButton*>(defeito->control(QStringLiteral("INSERIR"))),
                              Qt::LeftButton);

            // The service is inserted with the quantity left as the window fills it in; the stored
            // row later shows 1.
            typeAndEnter(defeito->control(QStringLiteral("CÓDIGO PRODUTO/SERVIÇO:")), QStringLiteral("200"));
            QTest::mouseClick(qobject_cast<QPushButton*>(defeito->control(QStringLiteral("INSERIR"))),
                              Qt::LeftButton);
            QCOMPARE(defeito->grid()->rowCount(), 2);
            QTest::mouseClick(defeito->button(QStringLiteral("Sair [ESC]")), Qt::LeftButton);
            driven = true;
        });
        QTest::mouseClick(editor.button(QStringLiteral("Informar Defeito")), Qt::LeftButton);
        QVERIFY(driven);

        // Gross total is 216 + 80 = 296, and the service total is the 80 from product 200 alone.
        QCOMPARE(editor.itemGrid()->rowCount(), 2);
        QCOMPARE(editor.total(QStringLiteral("TOTAL BRUTO:"))->text(), QStringLiteral("296,00"));
        QCOMPARE(editor.total(QStringLiteral("TOTAL EM SERVIÇOS:"))->text(), QStringLiteral("80,00"));

        // The answer must be set before the click, because the question is asked during it.
        m_ui->answer(true);
        QTest::mouseClick(editor.button(QStringLiteral("Salvar")), Qt::LeftButton);
        QCOMPARE(m_ui->describe(),
                 QStringLiteral("Atenção|question|Tem certeza de que quer encerrar essa OS?"));

        // Net value equals gross at 296, Sequencia goes from 2 to 3, and status goes from E to I.
        QCOMPARE(db::scalar(QStringLiteral(
                                "select concat_ws('|', codcli, placa, vltotal, vlliquido, Sequencia, status) "
                                "from pedido where numped=?"),
                            {numped})
                     .toString(),
                 QStringLiteral("10|ABC1234|296|296|3|I"));
        // The reported problem is stored in upper case, with specialty 1 and status L.
        QCOMPARE(
            db::scalar(QStringLiteral(
                           "select concat_ws('|', descricao, codespecialidade, status) from problemaitens "
                           "where numped=?"),
                       {numped})
                .toString(),
            QStringLiteral("RUIDO AO FREAR|1|L"));
        // Part 100 has quantity 2 at unit 108 (120 less 10%), net 216 and list price 120; service
        // 200 has quantity 1 at 80.
        QCOMPARE(
            db::scalar(QStringLiteral(
                           "select group_concat(concat_ws(':', codprod, qt, punit, vlliq, ptabela) order by "
                           "codprod) from pedidoitens where numped=?"),
                       {numped})
                .toString(),
            QStringLiteral("100:2:108:216:120,200:1:80:80:80"));
        // Only the part is taken from stock: 10 − 2 = 8.
        QCOMPARE(db::scalar(QStringLiteral("select qtestoque from cadprod where codprod=100")).toDouble(),
                 8.0);
    }
};

QTEST_MAIN(EndToEndTest)
#include "tst_endtoend.moc"
