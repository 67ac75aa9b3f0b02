/*
 * Exercises the product search used from a service order: filtering by goods or services, by stock
 * and by typed text, the order of the rows, picking a row's code and the style of a row. Each test
 * function gets a fresh TestDatabase holding six products and a new ProcProdOSLogic. Searches
 * finish asynchronously, so every check first waits on settled() and only then reads the rows
 * through codes().
 */
#include "ScriptedInteraction.h"
#include "TestDatabase.h"
#include "db/Database.h"
#include "items/ProcProdOSLogic.h"

#include <QSqlField>
#include <QTest>
#include <memory>

using namespace testing;
using items::ProcProdOSLogic;
using items::RowStyle;
using items::TipoProduto;
// Registered so that QFETCH can carry these types as columns of the data-driven tests.
Q_DECLARE_METATYPE(TipoProduto)
Q_DECLARE_METATYPE(RowStyle)

class ProcProdOSTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<ScriptedInteraction> m_ui;
    std::unique_ptr<ProcProdOSLogic> m_logic;

    // Processes events until the logic stops being busy, giving up after 5000 ms; a false result
    // means the search never finished, and the caller's QVERIFY fails the test.
    bool settled() const {
        return QTest::qWaitFor([this] { return !m_logic->isBusy(); }, 5000);
    }
    // The codprod of each row in the order the logic returned them, so one comparison checks both
    // which rows came back and how they are sorted.
    QList<qlonglong> codes() const {
        QList<qlonglong> list;
        for (const QSqlRecord& row : m_logic->rows())
            list << row.value(QStringLiteral("codprod")).toLongLong();
        return list;
    }

private Q_SLOTS:
    void init() {
        m_db = std::make_unique<TestDatabase>();
        m_ui = std::make_unique<ScriptedInteraction>();
        // The item search knows nothing of price tables or raw materials: 6 is listed.
        db::exec(
            QStringLiteral("insert into cadprod (codprod, descricao, revenda, codfabricante, ean13, "
                           "Referencia, qtestoque, punit, "
                           "excluido, materiaprima, TabPreco) values "
                           "(1, 'PASTILHA DE FREIO', 'S', 'PD580', '7891000', 'PD-1', 5, 120, 'N', 'N', 'S'),"
                           "(2, 'ALINHAMENTO', 'N', NULL, NULL, NULL, 0, 90, 'N', 'N', 'S'),"
                           "(3, 'DISCO DE FREIO', 'S', 'BD12', '7893000', 'DF-3', 0, 300, 'N', 'N', 'S'),"
                           "(4, 'BOMBA D''AGUA', 'S', 'VK8', '7894000', 'B''4', 2, 200, 'N', 'N', 'S'),"
                           "(5, 'CABO DE FREIO', 'S', 'C5', NULL, NULL, 3, 50, 'S', 'N', 'S'),"
                           "(6, 'CORREIA', 'S', 'C6', NULL, NULL, 0, 50, 'N', 'S', 'N')"));
        m_logic = std::make_unique<ProcProdOSLogic>();
    }
    // Released in the reverse order of init, so the logic goes before the database it searched.
    void cleanup() {
        m_logic.reset();
        m_ui.reset();
        m_db.reset();
    }

    void filters_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<TipoProduto>("tipo");
        QTest::addColumn<bool>("somenteEstoque");
        QTest::addColumn<QList<qlonglong>>("expected");
        // Sorted by description: ALINHAMENTO 2, BOMBA 4, CORREIA 6, DISCO 3, PASTILHA 1. Product 5
        // is marked excluido and never appears.
        QTest::newRow("everything not deleted")
            << "" << TipoProduto::Todos << false << QList<qlonglong>{2, 4, 6, 3, 1};
        QTest::newRow("products") << "" << TipoProduto::Produtos << false << QList<qlonglong>{4, 6, 3, 1};
        QTest::newRow("services") << "" << TipoProduto::Servicos << false << QList<qlonglong>{2};
        // Of the rows not deleted, only 1 (5 in stock) and 4 (2 in stock) have stock above zero; 5
        // has 3 but is deleted.
        QTest::newRow("with stock") << "" << TipoProduto::Todos << true << QList<qlonglong>{4, 1};
        // REI falls inside CORREIA and both FREIO descriptions, not only at the start of a word;
        // the deleted CABO DE FREIO stays out.
        QTest::newRow("three letters anywhere")
            << "REI" << TipoProduto::Todos << false << QList<qlonglong>{6, 3, 1};
        QTest::newRow("barcode") << "7893" << TipoProduto::Todos << false << QList<qlonglong>{3};
        QTest::newRow("maker's code") << "PD5" << TipoProduto::Todos << false << QList<qlonglong>{1};
        QTest::newRow("reference") << "DF-" << TipoProduto::Todos << false << QList<qlonglong>{3};
        // A single quote appears in product 4's description and reference, and the search must
        // still run and find it.
        QTest::newRow("quote") << "'" << TipoProduto::Todos << false << QList<qlonglong>{4};
        QTest::newRow("a percent sign is text") << "%" << TipoProduto::Todos << false << QList<qlonglong>{};
        // If the underscore matched any one character, DF_3 would find reference DF-3; the empty
        // result shows it is matched as itself.
        QTest::newRow("an underscore is text") << "DF_3" << TipoProduto::Todos << false << QList<qlonglong>{};
        // The only service, 2, has no stock, so the two filters together leave nothing.
        QTest::newRow("services with stock") << "" << TipoProduto::Servicos << true << QList<qlonglong>{};
    }
    void filters() {
        QFETCH(QString, texto);
        QFETCH(TipoProduto, tipo);
        QFETCH(bool, somenteEstoque);
        QFETCH(QList<qlonglong>, expected);
        m_logic->setTipo(tipo);
        m_logic->setSomenteEstoque(somenteEstoque);
        m_logic->search(texto);
        QVERIFY(settled());
        QCOMPARE(codes(), expected);
        QCOMPARE(m_ui->describe(), QString());
    }

    // FREIO finds 3 and 1 in description order. escolha takes a row index, so index 1 yields code
    // 1, and indices outside 0..1 yield no choice.
    void choiceIsTheRowsCode() {
        m_logic->search(QStringLiteral("FREIO"));
        QVERIFY(settled());
        QCOMPARE(codes(), (QList<qlonglong>{3, 1}));
        QCOMPARE(m_logic->escolha(1), std::optional<qlonglong>(1));
        QCOMPARE(m_logic->escolha(-1), std::nullopt);
        QCOMPARE(m_logic->escolha(2), std::nullopt);
    }

    // Only revenda decides the style here: a service (N) differs from goods only in its first
    // colour, yellow, and a selected row gets white, black, true and 10 instead.
    void rowPainting_data() {
        QTest::addColumn<QString>("revenda");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<RowStyle>("expected");
        QTest::newRow("goods") << "S" << false << RowStyle{Qt::transparent, Qt::transparent, false, 8};
        QTest::newRow("service") << "N" << false << RowStyle{Qt::yellow, Qt::transparent, false, 8};
        QTest::newRow("service, selected") << "N" << true << RowStyle{Qt::white, Qt::black, true, 10};
    }
    void rowPainting() {
        QFETCH(QString, revenda);
        QFETCH(bool, selected);
        QFETCH(RowStyle, expected);
        // A record holding nothing but revenda, which is all itemSearchStyle is given in these
        // cases.
        QSqlRecord row;
        row.append(QSqlField(QStringLiteral("revenda"), QMetaType(QMetaType::QString)));
        row.setValue(0, revenda);
        QVERIFY(items::itemSearchStyle(row, selected) == expected);
    }
};

// Runs the tests on a core application, without a GUI.
QTEST_GUILESS_MAIN(ProcProdOSTest)
#include "tst_procprodos.moc"
