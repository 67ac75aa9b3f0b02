#include "ScriptedInteraction.h"
#include "TestDatabase.h"
#include "core/Session.h"
#include "db/Database.h"
#include "items/OrderDiscountLogic.h"
#include "orders/OsEditorLogic.h"

#include <QSignalSpy>
#include <QTest>
#include <memory>

using namespace testing;
using items::DescEspecialLogic;
using Campo = DescEspecialLogic::Campo;
Q_DECLARE_METATYPE(Campo)

class DescEspecialTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<ScriptedInteraction> m_ui;
    std::unique_ptr<orders::OsEditorLogic> m_editor;

    // An open order whose lines add up to the gross value.
    orders::OsEditorLogic& openOrder(double gross, double maxDesc = 0) {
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
        m_editor = std::make_unique<orders::OsEditorLogic>();
    }
    void cleanup() {
        m_editor.reset();
        m_ui.reset();
        m_db.reset();
    }

    // Values with four decimals: percentage, discount, net.
    void theOthersFollowTheTypedField_data() {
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
        QTest::newRow("a third") << "150,00" << Campo::Desconto << "50"
                                 << "33,3333 50,0000 100,0000";
        QTest::newRow("percent 33,3333 of 200 rounded once") << "200,00" << Campo::Percentual << "33,3333"
                                                             << "33,3333 66,6666 133,3334";
        QTest::newRow("half to even, down") << "200,00" << Campo::Desconto << "0,0001"
                                            << "0,0000 0,0001 199,9999";
        QTest::newRow("half to even, up") << "200,00" << Campo::Desconto << "0,0003"
                                          << "0,0002 0,0003 199,9997";
        QTest::newRow("unreadable counts as 0") << "200,00" << Campo::Liquido << "abc"
                                                << "100,0000 200,0000 0,0000";
        QTest::newRow("order of 0 has no percentage") << "0,00" << Campo::Desconto << "10"
                                                      << "0,0000 10,0000 -10,0000";
        QTest::newRow("order value as the discount") << "200,00" << Campo::Pedido << "100"
                                                     << "50,0000 50,0000 50,0000";
    }
    void theOthersFollowTheTypedField() {
        QFETCH(QString, pedido);
        QFETCH(Campo, campo);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        DescEspecialLogic logic(m_editor->order(), {pedido, QStringLiteral("0,00"), QStringLiteral("50,00"), pedido});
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
        logic.altera(Campo::Desconto, QStringLiteral("1234,5"));
        QCOMPARE(logic.texto(Campo::Desconto), QStringLiteral("1.234,50"));
        QCOMPARE(logic.texto(Campo::Percentual), QStringLiteral("82,30"));
        QCOMPARE(logic.descontoTexto(), QStringLiteral("1234,50"));
    }

    void leavingWritesTheDiscountIntoTheOrder() {
        orders::OsEditorLogic& editor = openOrder(1250);
        const DescEspecialLogic::Valores start = DescEspecialLogic::valoresDoPedido(editor.order());
        QCOMPARE(QStringList({start.pedido, start.percentual, start.desconto, start.liquido}),
                 QStringList({"1250,00", "0,00", "0,00", "1250,00"}));
        DescEspecialLogic logic(editor.order(), start);
        logic.altera(Campo::Desconto, QStringLiteral("50,00"));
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

    void leavingAboveTheMaximumIsUndoneByTheEditor() {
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
