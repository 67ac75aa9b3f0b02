/*
 * Tests the logic behind the payment-price list without a GUI. It lists a base price and one price
 * per payment means for each product, filters by text, kind and stock, and turns a chosen row into
 * a code and the price for the order's means. init seeds discount rows D 5 %, CD 2 % and PR
 * without a percentage, plus one brand. It also adds goods 1 without a standard price, service 2,
 * goods 3 with a standard price and no stock, and deleted product 4. Loading reports isBusy, so
 * each test waits on settled before reading rows.
 */
#include "ScriptedInteraction.h"
#include "TestDatabase.h"
#include "core/Session.h"
#include "db/Database.h"
#include "items/PrecoFormaPgtoLogic.h"
#include "orders/OsEditorLogic.h"

#include <QTest>
#include <memory>

using namespace testing;
using items::PrecoFormaPgtoLogic;
using items::TipoProduto;
Q_DECLARE_METATYPE(TipoProduto)

namespace {
// Joins a row's seven price columns with two decimals and a dot separator, so a whole row compares
// as one string.
QString prices(const QSqlRecord& row) {
    QStringList list;
    for (const char* column : {"PRECO", "DINHEIRO", "DEBITO", "CARTAO", "CHEQUE", "PROMISSORIA", "DUPLICATA"})
        list << QString::number(row.value(QString::fromLatin1(column)).toDouble(), 'f', 2);
    return list.join(u' ');
}
} // namespace

class PrecoFormaPgtoTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<ScriptedInteraction> m_ui;

    // Waits up to 5 seconds for loading to finish; false means the logic was still busy.
    static bool settled(const PrecoFormaPgtoLogic& logic) {
        return QTest::qWaitFor([&logic] { return !logic.isBusy(); }, 5000);
    }
    // Returns the index of the listed row with that CODIGO, or -1 when it is not listed.
    static int rowOf(const PrecoFormaPgtoLogic& logic, qlonglong codprod) {
        for (int i = 0; i < logic.rows().size(); ++i) {
            if (logic.rows().at(i).value(QStringLiteral("CODIGO")).toLongLong() == codprod)
                return i;
        }
        return -1;
    }

private Q_SLOTS:
    void init() {
        m_db = std::make_unique<TestDatabase>();
        m_ui = std::make_unique<ScriptedInteraction>();
        db::exec(QStringLiteral(
            "insert into caddesconto (tipo, perdesc) values ('D', 5), ('CD', 2), ('PR', NULL)"));
        db::exec(QStringLiteral("insert into cadmarcas (codmarca, marca) values (20, 'BOSCH')"));
        db::exec(QStringLiteral(
            "insert into cadprod (codprod, descricao, revenda, und, Referencia, codfabricante, ean13, "
            "CodMarca, "
            "qtestoque, punit, prpadrao, excluido) values "
            "(1, 'PASTILHA DE FREIO', 'S', 'JG', 'PD-1', 'PD580', '7891000', 20, 4, 100, 0, 'N'),"
            "(2, 'ALINHAMENTO', 'N', 'SV', NULL, NULL, NULL, NULL, 0, 80, 70, 'N'),"
            "(3, 'DISCO DE FREIO', 'S', 'PR', 'DF-3', 'BD12', '7893000', NULL, 0, 60, 50, 'N'),"
            "(4, 'CABO DE FREIO', 'S', 'UN', NULL, NULL, NULL, NULL, 9, 10, 0, 'S')"));
    }
    void cleanup() {
        m_ui.reset();
        m_db.reset();
    }

    // PRECO, then DINHEIRO, DÉBITO, CARTÃO, CHEQUE, PROMISSÓRIA, DUPLICATA.
    void priceColumns_data() {
        QTest::addColumn<qlonglong>("codprod");
        QTest::addColumn<QString>("expected");
        // Product 1's base is its list price of 100. Cash is 5 % off, 95; the 98 column is 2 %
        // off; means without a discount percentage keep 100.
        QTest::newRow("goods without a standard price")
            << 1LL << "100.00 95.00 98.00 100.00 100.00 100.00 100.00";
        // Product 3's standard price of 50 becomes the base: 50 − 5 % = 47,50 and 50 − 2 % =
        // 49,00, while other means show the list price of 60.
        QTest::newRow("goods: the standard price is the base, a means without discount keeps the list price")
            << 3LL << "50.00 47.50 49.00 60.00 60.00 60.00 60.00";
        // Service 2 shows its standard 70 as PRECO, yet 80 in every means.
        QTest::newRow("service: its list price everywhere")
            << 2LL << "70.00 80.00 80.00 80.00 80.00 80.00 80.00";
    }
    void priceColumns() {
        QFETCH(qlonglong, codprod);
        QFETCH(QString, expected);
        PrecoFormaPgtoLogic logic({QStringLiteral("D"), QStringLiteral("DINHEIRO")});
        logic.refresh();
        QVERIFY(settled(logic));
        const int row = rowOf(logic, codprod);
        QVERIFY(row >= 0);
        QCOMPARE(prices(logic.rows().at(row)), expected);
    }

    void filters_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<TipoProduto>("tipo");
        QTest::addColumn<bool>("somenteEstoque");
        QTest::addColumn<QList<qlonglong>>("expected");
        // Deleted product 4 never appears, and rows come as ALINHAMENTO, DISCO, PASTILHA. "REI"
        // occurs in both FREIO descriptions. "DF-" occurs only in product 3's reference. The stock
        // filter keeps 1, the only listed product with stock.
        QTest::newRow("everything not deleted")
            << "" << TipoProduto::Todos << false << QList<qlonglong>{2, 3, 1};
        QTest::newRow("three letters anywhere")
            << "REI" << TipoProduto::Todos << false << QList<qlonglong>{3, 1};
        QTest::newRow("reference") << "DF-" << TipoProduto::Todos << false << QList<qlonglong>{3};
        QTest::newRow("products") << "" << TipoProduto::Produtos << false << QList<qlonglong>{3, 1};
        QTest::newRow("services") << "" << TipoProduto::Servicos << false << QList<qlonglong>{2};
        QTest::newRow("with stock") << "" << TipoProduto::Todos << true << QList<qlonglong>{1};
    }
    void filters() {
        QFETCH(QString, texto);
        QFETCH(TipoProduto, tipo);
        QFETCH(bool, somenteEstoque);
        QFETCH(QList<qlonglong>, expected);
        PrecoFormaPgtoLogic logic({QStringLiteral("D"), QStringLiteral("DINHEIRO")});
        logic.setTipo(tipo);
        logic.setSomenteEstoque(somenteEstoque);
        logic.search(texto);
        QVERIFY(settled(logic));
        QList<qlonglong> codes;
        for (const QSqlRecord& row : logic.rows())
            codes << row.value(QStringLiteral("CODIGO")).toLongLong();
        QCOMPARE(codes, expected);
    }

    void choiceReadsThePriceOfTheOrdersMeans_data() {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<qlonglong>("codprod");
        QTest::addColumn<QString>("expected");
        QTest::newRow("cash discount on the list price") << "D" << 1LL << "95,0000";
        QTest::newRow("cash discount on the standard price") << "D" << 3LL << "47,5000";
        QTest::newRow("no discount row: the list price") << "CC" << 1LL << "100,0000";
        QTest::newRow("no discount row: the list price, not the standard one") << "CC" << 3LL << "60,0000";
        QTest::newRow("discount row without a percentage: the list price") << "PR" << 3LL << "60,0000";
        QTest::newRow("service, with a discount row") << "D" << 2LL << "80,0000";
        QTest::newRow("service, without one") << "CC" << 2LL << "80,0000";
    }
    void choiceReadsThePriceOfTheOrdersMeans() {
        QFETCH(QString, tipo);
        QFETCH(qlonglong, codprod);
        QFETCH(QString, expected);
        // Only the means type is given, and the price follows it. D takes 5 % off, and off the
        // standard price for goods that have one (50 gives 47,50). CC has no discount row and PR's
        // row has no percentage, so both charge the list price, 60 for product 3 rather than 50.
        // The service charges 80 either way.
        PrecoFormaPgtoLogic logic({tipo, QString()});
        logic.refresh();
        QVERIFY(settled(logic));
        const auto escolha = logic.escolher(rowOf(logic, codprod));
        QVERIFY(escolha);
        QCOMPARE(escolha->codprod, codprod);
        QCOMPARE(escolha->preco.toString(4), expected);
        QCOMPARE(m_ui->describe(), QString());
    }

    // Whatever the means, a choice charges exactly what the list shows for it.
    void choiceChargesThePriceListed() {
        // For each price column, a logic set to that column's means must charge exactly the value
        // listed in that column, for all three rows.
        for (const PrecoFormaPgtoLogic::Coluna& coluna : PrecoFormaPgtoLogic::colunasDePreco()) {
            PrecoFormaPgtoLogic logic({coluna.tipo, coluna.titulo});
            logic.refresh();
            QVERIFY(settled(logic));
            QCOMPARE(logic.rows().size(), 3);
            for (int row = 0; row < logic.rows().size(); ++row) {
                const auto escolha = logic.escolher(row);
                QVERIFY(escolha);
                QCOMPARE(escolha->preco, core::Money::fromVariant(logic.rows().at(row).value(coluna.campo)));
            }
        }
        QCOMPARE(m_ui->describe(), QString());
    }

    void choiceOfAProductGoneMeanwhile() {
        PrecoFormaPgtoLogic logic({QStringLiteral("D"), QStringLiteral("DINHEIRO")});
        logic.refresh();
        QVERIFY(settled(logic));
        // The product is deleted after the list loaded, so choosing its row fails with a warning.
        db::exec(QStringLiteral("delete from cadprod where codprod=1"));
        QVERIFY(!logic.escolher(rowOf(logic, 1)));
        QCOMPARE(m_ui->describe(), QStringLiteral("Atenção|warning|Produto não encontrado"));
    }

    void choiceWithoutRowsAsksForOne() {
        PrecoFormaPgtoLogic logic({QStringLiteral("D"), QStringLiteral("DINHEIRO")});
        // "NADA DISSO" lists nothing, so choosing row 0 fails and asks for a selection.
        logic.search(QStringLiteral("NADA DISSO"));
        QVERIFY(settled(logic));
        QVERIFY(!logic.escolher(0));
        QCOMPARE(m_ui->describe(),
                 QStringLiteral("Atenção|warning|Selecione um produto ou serviço para prosseguir"));
    }

    void paymentMeansComesFromTheOrder() {
        // Order 50 pays with means 3, so formaDoPedido returns that row's type CC and its name.
        db::exec(QStringLiteral("insert into cadmoeda (codmoeda, moeda, tipo) values (1, 'DINHEIRO', 'D'), "
                                "(3, 'CARTÃO DE CRÉDITO', 'CC')"));
        db::exec(
            QStringLiteral("insert into pedido (numped, codcli, CodMoeda, tipopedido, TipoOS, status) values "
                           "(50, 10, 3, 'I', 'S', 'I')"));
        core::session() = core::Session{};
        orders::OsEditorLogic editor;
        editor.create();
        editor.open(50);
        const PrecoFormaPgtoLogic::Forma forma = PrecoFormaPgtoLogic::formaDoPedido(editor.order());
        QCOMPARE(forma.tipo, QStringLiteral("CC"));
        QCOMPARE(forma.moeda, QStringLiteral("CARTÃO DE CRÉDITO"));
    }
};

QTEST_GUILESS_MAIN(PrecoFormaPgtoTest)
#include "tst_precoformapgto.moc"
