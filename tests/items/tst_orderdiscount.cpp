/*
 * Tests the special-discount logic, which keeps percentage, discount value and net value in step,
 * along with the branch's maximum-discount rule, without a GUI. Data rows type into one field and
 * expect all three values at four decimals. Other tests open order 50 through the editor and apply
 * a discount from the totals panel or the special-discount logic. They then read back the stored
 * order row and the messages m_ui records. init resets database, interaction and session and
 * builds an editor that is not opened. openOrder and discountAtTheMaximum open order 50 with a
 * single line.
 */
#include "ScriptedInteraction.h"
#include "TestDatabase.h"
#include "core/Session.h"
#include "db/Database.h"
#include "items/OrderDiscountLogic.h"
#include "orders/OsEditorLogic.h"

#include <QSignalSpy>
#include <QSqlQuery>
#include <QTest>
#include <memory>

using namespace testing;
using items::DescEspecialLogic;
using Campo = DescEspecialLogic::Campo;
// Campo and Via are registered as metatypes so the data tables can carry them as columns.
Q_DECLARE_METATYPE(Campo)

namespace {
// Where the discount is typed: the editor's totals panel or the special discount window.
enum class Via { PainelValor, PainelPercentual, EspecialPercentual, EspecialLiquido };
} // namespace
Q_DECLARE_METATYPE(Via)

class DescEspecialTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<ScriptedInteraction> m_ui;
    std::unique_ptr<orders::OsEditorLogic> m_editor;

    // An open order whose lines add up to the gross value.
    orders::OsEditorLogic& openOrder(double gross, double maxDesc = 0) {
        // maxDesc becomes the branch's MaxDescPed, 0 by default. The single line has quantity 1 at
        // the gross price, and a fresh editor replaces m_editor before opening the order.
        db::exec(QStringLiteral("insert into cadparametos (codfilial, MaxDescPed) values (1, ?)"), {maxDesc});
        db::exec(QStringLiteral("insert into pedido (numped, codcli, CodMoeda, tipopedido, TipoOS, status, "
                                "vldesconto, percdesconto) values (50, 10, 1, 'I', 'S', 'I', 0, 0)"));
        db::exec(QStringLiteral("insert into pedidoitens (numped, codprod, codcli, qt, punit, vlliq) values "
                                "(50, 1, 10, 1, ?, ?)"),
                 {gross, gross});
        m_editor = std::make_unique<orders::OsEditorLogic>();
        m_editor->create();
        m_editor->open(50);
        return *m_editor;
    }

private Q_SLOTS:
    void init() {
        m_db = std::make_unique<TestDatabase>();
        m_ui = std::make_unique<ScriptedInteraction>();
        core::session() = core::Session{};
        // This editor is created but not opened; theOthersFollowTheTypedField and
        // textsShowTwoDecimals give their logic explicit starting values instead of reading the
        // order.
        m_editor = std::make_unique<orders::OsEditorLogic>();
    }
    void cleanup() {
        m_editor.reset();
        m_ui.reset();
        m_db.reset();
    }

    // Values with four decimals: percentage, discount, net.
    void theOthersFollowTheTypedField_data() {
        // The expected column holds percentage, discount and net in that order. For example, 50
        // off 200 is 25 %, leaving 150.
        QTest::addColumn<QString>("pedido");
        QTest::addColumn<Campo>("campo");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("value 50 on 200") << "200,00" << Campo::Desconto << "50,00"
                                         << "25,0000 50,0000 150,0000";
        QTest::newRow("net 180 on 200") << "200,00" << Campo::Liquido << "180,00"
                                        << "10,0000 20,0000 180,0000";
        QTest::newRow("percent 10 on 200") << "200,00" << Campo::Percentual << "10"
                                           << "10,0000 20,0000 180,0000";
        // 50 of 150 is 33,3333 % at four decimals; 33,3333 % of 200 is exactly 66,6666, leaving
        // 133,3334.
        QTest::newRow("a third") << "150,00" << Campo::Desconto << "50"
                                 << "33,3333 50,0000 100,0000";
        QTest::newRow("percent 33,3333 of 200 rounded once") << "200,00" << Campo::Percentual << "33,3333"
                                                             << "33,3333 66,6666 133,3334";
        // 0,0001 on 200 is 0,00005 %, which rounds half to even down to 0,0000. 0,0003 gives
        // 0,00015, which rounds up to the even 0,0002.
        QTest::newRow("half to even, down") << "200,00" << Campo::Desconto << "0,0001"
                                            << "0,0000 0,0001 199,9999";
        QTest::newRow("half to even, up") << "200,00" << Campo::Desconto << "0,0003"
                                          << "0,0002 0,0003 199,9997";
        // "abc" as the net reads as 0, so all 200 becomes discount, 100 %. With an order of 0 the
        // percentage stays 0 and the net goes negative.
        QTest::newRow("unreadable counts as 0") << "200,00" << Campo::Liquido << "abc"
                                                << "100,0000 200,0000 0,0000";
        QTest::newRow("order of 0 has no percentage") << "0,00" << Campo::Desconto << "10"
                                                      << "0,0000 10,0000 -10,0000";
        // Changing the order value keeps the starting discount of 50,00, so on 100 the percentage
        // is 50 and the net 50.
        QTest::newRow("order value as the discount") << "200,00" << Campo::Pedido << "100"
                                                     << "50,0000 50,0000 50,0000";
    }
    void theOthersFollowTheTypedField() {
        QFETCH(QString, pedido);
        QFETCH(Campo, campo);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        // Starting values are pedido, percentual 0,00, desconto 50,00 and liquido equal to pedido.
        // altera reads one field from text and recomputes the other two.
        DescEspecialLogic logic(m_editor->order(),
                                {pedido, QStringLiteral("0,00"), QStringLiteral("50,00"), pedido});
        logic.altera(campo, typed);
        const QString got =
            QStringLiteral("%1 %2 %3")
                .arg(logic.valor(Campo::Percentual).toString(4), logic.valor(Campo::Desconto).toString(4),
                     logic.valor(Campo::Liquido).toString(4));
        QCOMPARE(got, expected);
    }

    void textsShowTwoDecimals() {
        DescEspecialLogic logic(m_editor->order(), {QStringLiteral("1500,00"), QStringLiteral("0,00"),
                                                    QStringLiteral("0,00"), QStringLiteral("1500,00")});
        // texto groups thousands and shows two decimals, while descontoTexto keeps two decimals
        // without grouping; 1234,5 of 1500 is 82,30 %.
        logic.altera(Campo::Desconto, QStringLiteral("1234,5"));
        QCOMPARE(logic.texto(Campo::Desconto), QStringLiteral("1.234,50"));
        QCOMPARE(logic.texto(Campo::Percentual), QStringLiteral("82,30"));
        QCOMPARE(logic.descontoTexto(), QStringLiteral("1234,50"));
    }

    void leavingWritesTheDiscountIntoTheOrder() {
        orders::OsEditorLogic& editor = openOrder(1250);
        // valoresDoPedido reads the opened order: 1250 gross, no discount, net equal to gross.
        const DescEspecialLogic::Valores start = DescEspecialLogic::valoresDoPedido(editor.order());
        QCOMPARE(QStringList({start.pedido, start.percentual, start.desconto, start.liquido}),
                 QStringList({"1250,00", "0,00", "0,00", "1250,00"}));
        DescEspecialLogic logic(editor.order(), start);
        logic.altera(Campo::Desconto, QStringLiteral("50,00"));
        // sair writes the discount into the order with one changed signal. The row then holds 50
        // off, 50/1250 = 4 %, total 1250 and net 1200.
        QSignalSpy changed(&editor.order(), &orders::ServiceOrder::changed);
        logic.sair();
        QCOMPARE(changed.count(), 1);
        QCOMPARE(editor.order().value(QStringLiteral("vldesconto")).toDouble(), 50.0);
        const QString stored =
            db::scalar(QStringLiteral("select concat_ws('|', vldesconto, percdesconto, vltotal, "
                                      "vlliquido) from pedido where numped=50"))
                .toString();
        QCOMPARE(stored, QStringLiteral("50|4|1250|1200"));
        QCOMPARE(m_ui->describe(), QString());
    }

    // A discount exactly at the branch's maximum is kept wherever it is typed, and again by the
    // value recalculation every save runs; a cent more is refused.
    void discountAtTheMaximum_data() {
        // Each row gives the branch maximum, the gross of the single line, where the discount is
        // typed and what is typed. It also gives the stored discount and percentage. Refused rows
        // expect 0,00|0,00 and the maximum warning.
        QTest::addColumn<QString>("bruto");
        QTest::addColumn<QString>("maximo");
        QTest::addColumn<Via>("via");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored"); // vldesconto|percdesconto, two decimals
        const QString refused = QStringLiteral("0,00|0,00");
        // 1,10 of 11,00 is exactly 10 %, and 9,90 net of 11,00 leaves the same 1,10.
        QTest::newRow("1,10 of 11,00 at 10 %") << "11,00"
                                               << "10" << Via::PainelValor << "1,10"
                                               << "1,10|10,00";
        QTest::newRow("10 % of 11,00") << "11,00"
                                       << "10" << Via::PainelPercentual << "10"
                                       << "1,10|10,00";
        QTest::newRow("special, 10 % of 11,00") << "11,00"
                                                << "10" << Via::EspecialPercentual << "10"
                                                << "1,10|10,00";
        QTest::newRow("special, 9,90 net of 11,00") << "11,00"
                                                    << "10" << Via::EspecialLiquido << "9,90"
                                                    << "1,10|10,00";
        // 0,03 of 0,30 is 10 %, and 2,49 of 19,92 is exactly 12,5 %.
        QTest::newRow("3 cents of 30 at 10 %") << "0,30"
                                               << "10" << Via::PainelValor << "0,03"
                                               << "0,03|10,00";
        QTest::newRow("2,49 of 19,92 at 12,5 %") << "19,92"
                                                 << "12,5" << Via::PainelValor << "2,49"
                                                 << "2,49|12,50";
        // 7,77 net of 8,88 leaves 1,11, which is 12,5 %.
        QTest::newRow("special, 7,77 net of 8,88 at 12,5 %") << "8,88"
                                                             << "12,5" << Via::EspecialLiquido << "7,77"
                                                             << "1,11|12,50";
        // The value of these has more decimals than kept: 1,25375 and 3,339666.
        QTest::newRow("12,5 % of 10,03") << "10,03"
                                         << "12,5" << Via::PainelPercentual << "12,5"
                                         << "1,25|12,50";
        QTest::newRow("special, 12,5 % of 10,03") << "10,03"
                                                  << "12,5" << Via::EspecialPercentual << "12,5"
                                                  << "1,25|12,50";
        // 33,33 % of 10,02 rounds to 3,34, yet the stored percentage stays the 33,33 that was
        // typed.
        QTest::newRow("33,33 % of 10,02") << "10,02"
                                          << "33,33" << Via::PainelPercentual << "33,33"
                                          << "3,34|33,33";
        QTest::newRow("special, 33,33 % of 10,02") << "10,02"
                                                   << "33,33" << Via::EspecialPercentual << "33,33"
                                                   << "3,34|33,33";
        // 1,11 of 11,00 is about 10,09 %, and 9,89 net means the same 1,11, so both exceed the 10
        // % maximum.
        QTest::newRow("a cent above: 1,11 of 11,00 at 10 %") << "11,00"
                                                             << "10" << Via::PainelValor << "1,11" << refused;
        QTest::newRow("special, a cent above: 9,89 net of 11,00")
            << "11,00"
            << "10" << Via::EspecialLiquido << "9,89" << refused;
        QTest::newRow("10,01 % of 11,00") << "11,00"
                                          << "10" << Via::PainelPercentual << "10,01" << refused;
    }
    void discountAtTheMaximum() {
        QFETCH(QString, bruto);
        QFETCH(QString, maximo);
        QFETCH(Via, via);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        // Data strings are parsed as money through the optional's value; every string in the table
        // is readable.
        const auto money = [](const QString& text) { return core::Money::parse(text).value(); };
        db::exec(QStringLiteral("insert into cadparametos (codfilial, MaxDescPed) values (1, ?)"),
                 {money(maximo).toVariant()});
        db::exec(
            QStringLiteral("insert into pedido (numped, codcli, CodMoeda, tipopedido, TipoOS, status, "
                           "vldesconto, percdesconto, vltotal) values (50, 10, 1, 'I', 'S', 'I', 0, 0, ?)"),
            {money(bruto).toVariant()});
        db::exec(QStringLiteral("insert into pedidoitens (numped, codprod, codcli, qt, punit, vlliq) values "
                                "(50, 1, 10, 1, ?, ?)"),
                 {money(bruto).toVariant(), money(bruto).toVariant()});
        m_editor->create();
        m_editor->open(50);
        orders::ServiceOrder& order = m_editor->order();
        // Panel routes call the order's value or percentage setter directly. Special routes start
        // the window logic from the order's own values and then call sair.
        if (via == Via::PainelValor || via == Via::PainelPercentual) {
            if (via == Via::PainelValor)
                order.aplicaDesconto(money(typed));
            else
                order.aplicaPercentual(money(typed));
        } else {
            DescEspecialLogic logic(order, DescEspecialLogic::valoresDoPedido(order));
            logic.altera(via == Via::EspecialPercentual ? Campo::Percentual : Campo::Liquido, typed);
            logic.sair();
        }
        // Saving runs this recalculation too, so the stored result must survive it.
        order.recalculaDescontoPorValor();
        QCOMPARE(m_ui->describe(), stored == QStringLiteral("0,00|0,00")
                                       ? QStringLiteral("Atenção|warning|Máximo desconto permitido atingido")
                                       : QString());
        QSqlQuery row =
            db::exec(QStringLiteral("select vldesconto, percdesconto from pedido where numped=50"));
        QVERIFY(row.next());
        // Both columns are compared at two decimals, joined by '|' like the expected text.
        QCOMPARE(core::Money::fromVariant(row.value(0)).toString(2) + u'|' +
                     core::Money::fromVariant(row.value(1)).toString(2),
                 stored);
    }

    void leavingAboveTheMaximumIsUndoneByTheEditor() {
        // 25 % is typed against a 10 % maximum. Leaving warns, and the order row still holds 0
        // discount and 0 %.
        orders::OsEditorLogic& editor = openOrder(200, 10);
        DescEspecialLogic logic(editor.order(), DescEspecialLogic::valoresDoPedido(editor.order()));
        logic.altera(Campo::Percentual, QStringLiteral("25"));
        logic.sair();
        QCOMPARE(m_ui->describe(), QStringLiteral("Atenção|warning|Máximo desconto permitido atingido"));
        QCOMPARE(db::scalar(QStringLiteral("select concat_ws('|', vldesconto, percdesconto) from pedido"))
                     .toString(),
                 QStringLiteral("0|0"));
    }
};

QTEST_GUILESS_MAIN(DescEspecialTest)
#include "tst_orderdiscount.moc"
