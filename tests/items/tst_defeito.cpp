/*
 * Tests the logic behind a service order's problem window: its states, line pricing, inserting,
 * rewriting and removing lines, shortage reports, the stock those lines move, and its refusals
 * when another workstation has changed the same rows. Each DefeitoLogic is built on an
 * OsEditorLogic, so an order must be new or opened for editing in the editor before a problem can
 * be saved and lines added. init seeds customer 10, products 100 and 101, service 200, a specialty
 * and a bay. Messages and answers go through the scripted interaction, whose answer must be queued
 * before the call that asks. Stock is read straight from cadprod after each step.
 */
#include "CounterSession.h"
#include "OtherWorkstation.h"
#include "ScriptedInteraction.h"
#include "TestDatabase.h"
#include "core/Session.h"
#include "db/Database.h"
#include "items/DefeitoLogic.h"
#include "orders/OsEditorLogic.h"

#include <QTest>
#include <memory>

using namespace testing;
using items::DefeitoLogic;
using LineAction = std::function<void(DefeitoLogic&, const QSqlRecord&)>;
Q_DECLARE_METATYPE(LineAction)

namespace {
// Reads a product's current stock straight from cadprod.
double stock(int codprod) {
    return db::scalar(QStringLiteral("select qtestoque from cadprod where codprod=?"), {codprod}).toDouble();
}
// Runs a scalar query and returns the result as an int, mostly for row counts.
int count(const QString& sql, const QVariantList& values = {}) {
    return db::scalar(sql, values).toInt();
}
// Messages are compared in the scripted interaction's title|icon|text form.
const QString kDelete = QStringLiteral("Atenção|question|Deseja excluir este registro?");
const QString kNoRight = QStringLiteral("Atenção|warning|Usuario sem permissão para excluir itens");
} // namespace

class DefeitoTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<ScriptedInteraction> m_ui;
    std::unique_ptr<orders::OsEditorLogic> m_editor;
    std::unique_ptr<DefeitoLogic> m_defeito;

    // A new order of customer 10 with a stored problem of specialty 1.
    DefeitoLogic& withProblem(const QString& tipopedido = QStringLiteral("I")) {
        // Starts and posts a new order in the editor, so the problem has a stored order to belong
        // to; a tipopedido of O makes that order a budget.
        m_editor->novo();
        m_editor->order().setCustomerCodeText(QStringLiteral("10"));
        m_editor->order().setValue(QStringLiteral("tipopedido"), tipopedido);
        m_editor->order().post();
        // Replaces the current problem logic, dropping any earlier one.
        m_defeito = std::make_unique<DefeitoLogic>(*m_editor);
        m_defeito->novo();
        m_defeito->tblProblema.setValue(QStringLiteral("codespecialidade"), 1);
        // Leaving the window later copies this bay, 3, to every line.
        m_defeito->tblProblema.setValue(QStringLiteral("CodBox"), 3);
        m_defeito->salvar();
        return *m_defeito;
    }
    // Order 40, opened 2024-03-05 10:00 and now opened for editing, with a stored problem.
    DefeitoLogic& withExistingOrder() {
        // Order 40 must already have been inserted by the test; open loads it for editing.
        m_editor->create();
        m_editor->open(40);
        m_defeito = std::make_unique<DefeitoLogic>(*m_editor);
        m_defeito->novo();
        m_defeito->tblProblema.setValue(QStringLiteral("codespecialidade"), 1);
        m_defeito->salvar();
        return *m_defeito;
    }
    void insert(int codprod, const QString& qt, const QString& unit, const QVariant& selected = {}) {
        // Loads the product first; inserir then uses it with the typed quantity and price, and
        // selected names the coditem to rewrite, or is empty for a new line.
        m_defeito->carregaProduto(QString::number(codprod));
        m_defeito->inserir(qt, unit, selected);
    }
    // Reads a line by position from the problem's current item list.
    QSqlRecord line(int index = 0) { return m_defeito->itens().at(index); }

private Q_SLOTS:
    void init() {
        m_db = std::make_unique<TestDatabase>();
        m_ui = std::make_unique<ScriptedInteraction>();
        startCounterSession();
        db::exec(
            QStringLiteral("insert into cadparametos (codfilial, qtdediasentregaservico, UsaTabDesconto) "
                           "values (1, 1, 'N')"));
        db::exec(QStringLiteral("insert into cadcliente (codcli, cliente) values (10, 'ANA')"));
        // Product 100's cost has five decimals, one more than lines keep, and product 101's
        // standard price, 280, is below its list price of 300.
        db::exec(QStringLiteral(
            "insert into cadprod (codprod, descricao, revenda, qtestoque, punit, pcusto, und, "
            "prpadrao) values (100, 'PASTILHA', 'S', 10, 120, 60.12345, 'JG', 0), "
            "(101, 'DISCO', 'S', 4, 300, 150, 'UN', 280), (200, 'ALINHAMENTO', 'N', 0, 80, 0, 'SV', 0)"));
        db::exec(QStringLiteral(
            "insert into cadespecialidade (codespecialidade, especialidade) values (1, 'FREIOS')"));
        db::exec(QStringLiteral(
            "insert into cadbox (CodBox, Descricao, Ativo) values (3, 'ELEVADOR MECÂNICO', 'S')"));
        // The editor starts with no order open.
        m_editor = std::make_unique<orders::OsEditorLogic>();
    }
    void cleanup() {
        m_defeito.reset();
        m_editor.reset();
        m_ui.reset();
        m_db.reset();
    }

    void problemStates() {
        m_defeito = std::make_unique<DefeitoLogic>(*m_editor);
        QVERIFY(!m_defeito->podeNovo()); // the order is not open for editing
        m_editor->novo();
        m_editor->order().setCustomerCodeText(QStringLiteral("10"));
        // A new order with a customer is enough to allow a problem.
        QVERIFY(m_defeito->podeNovo());
        m_defeito->novo();
        QCOMPARE(m_defeito->state(), DefeitoLogic::State::Inserting);
        QCOMPARE(m_defeito->statusText(), QStringLiteral("DIGITAÇÃO"));
        QVERIFY(m_defeito->podeSalvar());
        // Lines stay disabled until the problem is saved.
        QVERIFY(!m_defeito->itensHabilitados());
        // Saving without a specialty warns and leaves the window inserting.
        m_defeito->salvar();
        QCOMPARE(m_ui->describe(),
                 QStringLiteral("Atenção|warning|Por favor, especifique uma especialidade"));
        QCOMPARE(m_defeito->state(), DefeitoLogic::State::Inserting);
        m_defeito->tblProblema.setValue(QStringLiteral("codespecialidade"), 1);
        m_defeito->salvar();
        QCOMPARE(m_defeito->state(), DefeitoLogic::State::Browsing);
        QVERIFY(m_defeito->itensHabilitados());
        QVERIFY(m_defeito->podeEditar());
        // Marking the problem finished in the database and refreshing makes the status read
        // FINALIZADO and disables the lines again.
        db::exec(QStringLiteral("update problemaitens set status='F'"));
        m_defeito->tblProblema.refresh();
        QCOMPARE(m_defeito->statusText(), QStringLiteral("FINALIZADO"));
        QVERIFY(!m_defeito->itensHabilitados());
    }

    void cancellingANewProblemDeletesItAfterTheQuestion_data() {
        QTest::addColumn<bool>("yes");
        QTest::newRow("no keeps the empty problem") << false;
        QTest::newRow("yes deletes it") << true;
    }
    void cancellingANewProblemDeletesItAfterTheQuestion() {
        QFETCH(bool, yes);
        m_editor->novo();
        m_editor->order().setCustomerCodeText(QStringLiteral("10"));
        m_defeito = std::make_unique<DefeitoLogic>(*m_editor);
        m_defeito->novo();
        // The answer is queued before cancelar asks whether to delete the new problem; the
        // question is always asked, and only yes removes the stored row.
        m_ui->answer(yes);
        m_defeito->cancelar();
        QCOMPARE(m_ui->describe(), kDelete);
        QCOMPARE(count(QStringLiteral("select count(*) from problemaitens")), yes ? 0 : 1);
    }

    void lineValue_data() {
        QTest::addColumn<double>("qt");
        QTest::addColumn<QString>("desconto");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("preco");
        QTest::addColumn<QString>("subtotal");
        // The price is the base less the discount percentage, and the subtotal is that price times
        // qt, both at four decimals.
        QTest::newRow("no discount") << 2.0 << "0"
                                     << "120"
                                     << "120,0000"
                                     << "240,0000";
        // 99,99 less 10% is 89,991, shown as 89,9910; times 3, that is 269,9730.
        QTest::newRow("ten percent") << 3.0 << "10"
                                     << "99,99"
                                     << "89,9910"
                                     << "269,9730";
        QTest::newRow("four decimals") << 1.0 << "0"
                                       << "33,333333"
                                       << "33,3333"
                                       << "33,3333";
        // 100 less 33,3333% is 66,6667.
        QTest::newRow("a third off") << 1.0 << "33,3333"
                                     << "100"
                                     << "66,6667"
                                     << "66,6667";
        // 2,49975 exactly: as a double it lies below the half and used to lose the last digit.
        QTest::newRow("a tie in the fifth decimal goes up") << 1.0 << "0,01"
                                                            << "2,50"
                                                            << "2,4998"
                                                            << "2,4998";
        // 0,0001 times 0,5 is 0,00005, a tie that rounds up to 0,0001.
        QTest::newRow("quantity tie goes up") << 0.5 << "0"
                                              << "0,0001"
                                              << "0,0001"
                                              << "0,0001";
    }
    void lineValue() {
        QFETCH(double, qt);
        QFETCH(QString, desconto);
        QFETCH(QString, base);
        QFETCH(QString, preco);
        QFETCH(QString, subtotal);
        // calculaLinha is static and needs no order or database.
        const DefeitoLogic::Linha linha = DefeitoLogic::calculaLinha(qt, core::Money::parse(desconto).value(),
                                                                     core::Money::parse(base).value());
        QCOMPARE(linha.preco.toString(4), preco);
        QCOMPARE(linha.subtotal.toString(4), subtotal);
    }

    void insertWithoutProblemIsRefused() {
        m_editor->novo();
        m_defeito = std::make_unique<DefeitoLogic>(*m_editor);
        // The new order has no problem yet, so the insert is refused before anything is written.
        insert(100, QStringLiteral("1"), QStringLiteral("120"));
        QCOMPARE(m_ui->describe(),
                 QStringLiteral(
                     "Atenção|warning|Não foi possível identificar o problema. Por favor, informe primeiro o "
                     "problema antes de prosseguir."));
        QCOMPARE(count(QStringLiteral("select count(*) from pedidoitens")), 0);
    }

    void insertedLineCarriesTheProblem() {
        withProblem();
        // 2,5 at 110,5 gives vlliq 276,25 and takes 2,5 from a stock of 10, leaving 7,5.
        insert(100, QStringLiteral("2,5"), QStringLiteral("110,5"));
        const QString stored =
            db::scalar(
                QStringLiteral("select concat_ws('|', numped = ?, codcli, codprod, punit, qt, vlliq, "
                               "pcusto, ptabela, vllucro, perlucro, "
                               "vllucroreal, perlucroreal, vlcomissao, Estatistica, xUND, codproblema "
                               "= ?, CodImpressora, "
                               "dtpedido = current_date) from pedidoitens"),
                {m_editor->order().number(), m_defeito->tblProblema.value(QStringLiteral("codproblema"))})
                .toString();
        // ptabela is the list price of 120, while punit is the typed price; pcusto is rounded to
        // four decimals, and the order number, problem code and date must all match.
        QCOMPARE(stored, QStringLiteral("1|10|100|110.5|2.5|276.25|60.1235|120|0|0|0|0|0|S|JG|1|1|1"));
        QCOMPARE(stock(100), 7.5);
    }

    // A quantity or price out of range writes nothing and says which one; an empty quantity is 1.
    void insertChecksQuantityAndPrice_data() {
        QTest::addColumn<QString>("qt");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<double>("estoque");
        QTest::addColumn<QString>("message");
        const QString quantidade = QStringLiteral("Atenção|warning|Valor da Quantidade não é válido");
        const QString unitario = QStringLiteral("Atenção|warning|Valor Unitário não é válido");
        QTest::newRow("empty quantity is one") << ""
                                               << "120" << 10.0 << "";
        QTest::newRow("a free line") << "1"
                                     << "0" << 10.0 << "";
        QTest::newRow("zero") << "0"
                              << "120" << 10.0 << quantidade;
        QTest::newRow("negative") << "-1"
                                  << "120" << 10.0 << quantidade;
        QTest::newRow("twenty digits") << "99999999999999999999"
                                       << "120" << 10.0 << quantidade;
        QTest::newRow("more digits than the column keeps") << "100000000000"
                                                           << "0" << 10.0 << quantidade;
        QTest::newRow("the most the column keeps") << "99999999999,9999"
                                                   << "0" << 10.0 << "";
        // A stock of -1 less 99999999999,9999 would need twelve integer digits, one more than the
        // column holds, so the line is refused.
        QTest::newRow("a stock beyond its column") << "99999999999,9999"
                                                   << "0" << -1.0 << quantidade;
        QTest::newRow("empty price") << "1"
                                     << "" << 10.0 << unitario;
        QTest::newRow("a price beyond the column") << "1"
                                                   << "100000000000" << 10.0 << unitario;
        // 1000000 times 1000000 gives a subtotal of 10^12, beyond the column, even though each
        // value alone fits.
        QTest::newRow("a line beyond the column")
            << "1000000"
            << "1000000" << 10.0 << "Atenção|warning|Valor do Sub-Total não é válido";
    }
    void insertChecksQuantityAndPrice() {
        QFETCH(QString, qt);
        QFETCH(QString, unit);
        QFETCH(double, estoque);
        QFETCH(QString, message);
        // The stock is set before the order is built; a refused row must leave it exactly as set.
        db::exec(QStringLiteral("update cadprod set qtestoque=? where codprod=100"), {estoque});
        withProblem();
        insert(100, qt, unit);
        QCOMPARE(m_ui->describe(), message);
        // An accepted row writes one line, and a refused row writes none.
        QCOMPARE(count(QStringLiteral("select count(*) from pedidoitens")), message.isEmpty() ? 1 : 0);
        if (!message.isEmpty())
            QCOMPARE(stock(100), estoque);
    }

    // Another workstation deleted the order while its problem window was open: nothing is written
    // and no stock is taken, whether a line is added or rewritten.
    void aLineForAnOrderDeletedElsewhereIsRefused_data() {
        QTest::addColumn<bool>("rewrite");
        QTest::newRow("new line") << false;
        QTest::newRow("rewritten line") << true;
    }
    void aLineForAnOrderDeletedElsewhereIsRefused() {
        QFETCH(bool, rewrite);
        withProblem();
        insert(100, QStringLiteral("2"), QStringLiteral("120"));
        const QVariant coditem = line().value(QStringLiteral("coditem"));
        const qlonglong numped = m_editor->order().number();
        // Gives back the 2 the line took, then deletes the line and the order by hand, as another
        // workstation would.
        db::exec(QStringLiteral("update cadprod set qtestoque=qtestoque+2 where codprod=100"));
        db::exec(QStringLiteral("delete from pedidoitens where numped=?"), {numped});
        db::exec(QStringLiteral("delete from pedido where numped=?"), {numped});
        // True makes the insert rewrite the chosen coditem, and false makes it add a new line.
        m_editor->setEstouEditando(rewrite);
        QString refused;
        // Here the refusal arrives as a thrown db::Error, not as a message.
        try {
            insert(100, QStringLiteral("3"), QStringLiteral("120"), rewrite ? coditem : QVariant());
        } catch (const db::Error& error) {
            refused = error.message();
        }
        QVERIFY2(refused.contains(QStringLiteral("excluído em outra estação")), qPrintable(refused));
        QCOMPARE(count(QStringLiteral("select count(*) from pedidoitens")), 0);
        // The stock stays at 10: neither path takes stock for an order that is gone.
        QCOMPARE(stock(100), 10.0);
    }

    void rewritingTheChosenLine() {
        withProblem();
        insert(100, QStringLiteral("2"), QStringLiteral("120"));
        const QVariant coditem = line().value(QStringLiteral("coditem"));
        m_editor->setEstouEditando(true);
        // Rewriting 2 at 120 as 3 at 100 keeps one line: vlliq 300, perdesc (120-100)/120 rounded
        // to 16,67, and stock 10 less 3, which is 7, since the first 2 were given back.
        insert(100, QStringLiteral("3"), QStringLiteral("100"), coditem);
        QCOMPARE(m_defeito->itens().size(), 1);
        QCOMPARE(line().value(QStringLiteral("qt")).toDouble(), 3.0);
        QCOMPARE(line().value(QStringLiteral("vlliq")).toDouble(), 300.0);
        QCOMPARE(line().value(QStringLiteral("perdesc")).toDouble(), 16.67);
        QCOMPARE(stock(100), 7.0);
    }

    // Each change to the lines writes the order's row too: on a cluster, that is what refuses a
    // line written on one node while the order is deleted or converted on another.
    void everyChangeToTheLinesCountsOnTheOrder() {
        withProblem();
        // Reads versaoitens on the order's row; any rise between two reads counts as a write.
        const auto counted = [this] {
            return count(QStringLiteral("select versaoitens from pedido where numped=?"),
                         {m_editor->order().number()});
        };
        int last = counted();
        const auto countsOnTheOrder = [&] {
            const int now = counted();
            const bool counts = now > last;
            last = now;
            return counts;
        };
        insert(100, QStringLiteral("2"), QStringLiteral("120"));
        QVERIFY(countsOnTheOrder());
        m_editor->setEstouEditando(true);
        insert(100, QStringLiteral("3"), QStringLiteral("100"), line().value(QStringLiteral("coditem")));
        QVERIFY(countsOnTheOrder());
        // Removing the line asks first, and the queued yes lets it go ahead.
        m_ui->answer(true);
        m_defeito->excluirLinha(line(), QStringLiteral("ELEVADOR MECÂNICO"));
        QVERIFY(countsOnTheOrder());
    }

    // "INSERIR" that has nothing to insert says why and changes nothing.
    void insertWithNothingToInsert_data() {
        QTest::addColumn<bool>("product");
        QTest::addColumn<QString>("message");
        QTest::newRow("no product loaded")
            << false
            << QStringLiteral("Atenção|warning|Informe o produto ou serviço antes de "
                              "inserir.");
        QTest::newRow("rewriting without a chosen line")
            << true << QStringLiteral("Atenção|warning|Selecione na lista o item a alterar.");
    }
    void insertWithNothingToInsert() {
        QFETCH(bool, product);
        QFETCH(QString, message);
        withProblem();
        insert(100, QStringLiteral("2"), QStringLiteral("120"));
        // With editing on, a loaded product and no chosen line, the insert has nothing to rewrite.
        m_editor->setEstouEditando(product);
        // A second logic opened on the same problem has no product loaded unless the row loads
        // one.
        DefeitoLogic other(*m_editor);
        other.abrir(m_defeito->tblProblema.value(QStringLiteral("codproblema")));
        if (product)
            other.carregaProduto(QStringLiteral("100"));
        other.inserir(QStringLiteral("1"), QStringLiteral("120"), QVariant());
        QCOMPARE(m_ui->describe(), message);
        QCOMPARE(count(QStringLiteral("select count(*) from pedidoitens")), 1);
        // Only the first insert's line is stored, its 2 taken from 10.
        QCOMPARE(stock(100), 8.0);
    }

    void inventoryAfterTheOpeningStopsTheInsert_data() {
        QTest::addColumn<QString>("inventario"); // relative to the order's opening, 10:00 on 2024-03-05
        QTest::addColumn<bool>("blocked");
        QTest::newRow("same day, before the opening time") << "2024-03-05 09:59:00" << false;
        // A later time on the same day blocks, and a later day blocks even at an earlier hour, so
        // date and time are compared together.
        QTest::newRow("same day, after the opening time") << "2024-03-05 10:01:00" << true;
        QTest::newRow("a later day, earlier hour") << "2024-03-06 08:00:00" << true;
        QTest::newRow("the day before") << "2024-03-04 23:00:00" << false;
    }
    void inventoryAfterTheOpeningStopsTheInsert() {
        QFETCH(QString, inventario);
        QFETCH(bool, blocked);
        db::exec(QStringLiteral(
            "insert into pedido (numped, codcli, dtpedido, HrPedido, tipopedido, TipoOS, status) "
            "values (40, 10, '2024-03-05', '10:00:00', 'I', 'S', 'A')"));
        // The inventory's date and its time are both taken from the one string.
        db::exec(
            QStringLiteral(
                "insert into cadinventario (codinvent, dtatualiza, HrAtualiza) values (1, date(?), time(?))"),
            {inventario, inventario});
        // Only product 100 is under inventory.
        db::exec(QStringLiteral("insert into itensinventario (codinvent, codprod) values (1, 100)"));
        withExistingOrder();
        bool aborted = false;
        // A blocked insert shows its warning and then throws ui::Abort.
        try {
            insert(100, QStringLiteral("1"), QStringLiteral("120"));
        } catch (const ui::Abort&) {
            aborted = true;
        }
        QCOMPARE(aborted, blocked);
        QCOMPARE(m_ui->describe(),
                 blocked
                     ? QStringLiteral(
                           "Atenção|warning|Este produto está contido em um invetário. Não posso prosseguir.")
                     : QString());
        QCOMPARE(count(QStringLiteral("select count(*) from pedidoitens")), blocked ? 0 : 1);
    }

    void deletingAPrintedLineQueuesItsCancellation() {
        withProblem();
        insert(100, QStringLiteral("2"), QStringLiteral("120"));
        // Marking the line printed makes its removal queue a row in imprimir.
        db::exec(QStringLiteral("update pedidoitens set impresso='S'"));
        m_ui->answer(true);
        m_defeito->excluirLinha(line(), QStringLiteral("ELEVADOR MECÂNICO"));
        QCOMPARE(m_ui->describe(), kDelete);
        QCOMPARE(db::scalar(
                     QStringLiteral("select concat_ws('|', numped = ?, codprod, qtde, impressao, Box, TIPO) "
                                    "from imprimir"),
                     {m_editor->order().number()})
                     .toString(),
                 QStringLiteral("1|100|2|N|ELEVADOR MECANICO|C"));
        QCOMPARE(count(QStringLiteral("select count(*) from pedidoitens")), 0);
        // The removed line's 2 go back, restoring the stock to 10.
        QCOMPARE(stock(100), 10.0);
    }

    void shortageReportThenTheLineGoes() {
        withProblem();
        insert(101, QStringLiteral("1"), QStringLiteral("280"));
        m_ui->answer(true);
        // After the queued yes, the shortage row carries the order's customer 10, the order's
        // number and the line's unit price of 280, and the line itself is deleted.
        m_defeito->informarFalta(line(), QStringLiteral("ELEVADOR"));
        QCOMPARE(db::scalar(QStringLiteral(
                                "select concat_ws('|', CodFilial, CodProd, CodCli, Qt, Data = current_date, "
                                "Hora is not null, CodUsur, Usuario, NumPed = ?, VLUNIT) from ruptura"),
                            {m_editor->order().number()})
                     .toString(),
                 QStringLiteral("1|101|10|1|1|1|7|JULIANA|1|280"));
        QCOMPARE(count(QStringLiteral("select count(*) from pedidoitens")), 0);
    }

    // The right the editor checks before "EXCLUIR ITEM" holds on every way this window takes a line
    // out of an order opened for editing ("EXCLUIR" and the Delete key, "INFORMAR FALTA", "Excluir").
    void removingNeedsTheRightOnEveryPath_data() {
        QTest::addColumn<LineAction>("action");
        QTest::addColumn<QString>("permission");
        QTest::addColumn<bool>("allowed");
        // Each action receives the logic and one line record; the problem deletion ignores the
        // line and removes the whole problem.
        const LineAction excluirLinha = [](DefeitoLogic& d, const QSqlRecord& l) {
            d.excluirLinha(l, QString());
        };
        const LineAction informarFalta = [](DefeitoLogic& d, const QSqlRecord& l) {
            d.informarFalta(l, QString());
        };
        const LineAction excluirProblema = [](DefeitoLogic& d, const QSqlRecord&) { d.excluir(); };
        QTest::newRow("EXCLUIR, refused") << excluirLinha << "N" << false;
        QTest::newRow("INFORMAR FALTA, refused") << informarFalta << "N" << false;
        QTest::newRow("the problem with its lines, refused") << excluirProblema << "N" << false;
        QTest::newRow("EXCLUIR, allowed") << excluirLinha << "S" << true;
        QTest::newRow("INFORMAR FALTA, allowed") << informarFalta << "S" << true;
    }
    void removingNeedsTheRightOnEveryPath() {
        QFETCH(LineAction, action);
        QFETCH(QString, permission);
        QFETCH(bool, allowed);
        // User 7, the counter session's user, gets the delete right from the row's permission, S
        // or N.
        db::exec(QStringLiteral(
                     "insert into cadusuario (codusur, login, ExcluiItemPedido) values (7, 'JULIANA', ?)"),
                 {permission});
        // Inserting order 40 lets withExistingOrder open it for editing, which is where the right
        // is checked.
        db::exec(QStringLiteral("insert into pedido (numped, codcli, dtpedido, HrPedido, tipopedido, TipoOS, "
                                "status) values (40, 10, '2024-03-05', '10:00:00', 'I', 'S', 'A')"));
        withExistingOrder();
        insert(100, QStringLiteral("2"), QStringLiteral("120"));
        m_ui->answer(true);
        action(*m_defeito, line());
        // A refusal shows the warning instead of the question, keeps the line, leaves the stock at
        // 8 and writes no shortage row.
        QCOMPARE(m_ui->describe(), allowed ? kDelete : kNoRight);
        QCOMPARE(count(QStringLiteral("select count(*) from pedidoitens")), allowed ? 0 : 1);
        QCOMPARE(stock(100), allowed ? 10.0 : 8.0);
        if (!allowed)
            QCOMPARE(count(QStringLiteral("select count(*) from ruptura")), 0);
    }

    // A line another workstation removed meanwhile is reported, on each way it is removed, and gives
    // nothing back a second time.
    void removingALineGoneElsewhere_data() {
        QTest::addColumn<bool>("fromTheEditor");
        QTest::newRow("defect window") << false;
        QTest::newRow("editor") << true;
    }
    void removingALineGoneElsewhere() {
        QFETCH(bool, fromTheEditor);
        withProblem();
        insert(100, QStringLiteral("2"), QStringLiteral("120"));
        // The line is taken from either the editor's list or the window's list before it
        // disappears.
        const QSqlRecord linha = fromTheEditor ? m_editor->itens().first() : line();
        // Removes every line and returns its 2 to stock by hand, as another workstation would.
        db::exec(QStringLiteral("delete from pedidoitens"));
        db::exec(QStringLiteral("update cadprod set qtestoque=qtestoque+2 where codprod=100"));
        m_ui->answer(true);
        if (fromTheEditor)
            m_editor->excluirItem(linha);
        else
            m_defeito->excluirLinha(linha, QString());
        // The first message is the delete question; the second must report the line as missing.
        QCOMPARE(
            m_ui->describe().section(u'\n', 1),
            QStringLiteral("Atenção|warning|O item não foi encontrado; ele pode ter sido excluído em outra "
                           "estação."));
        // The stock stays at 10, because the 2 are not given back a second time.
        QCOMPARE(stock(100), 10.0);
    }

    // Another workstation rewrote the line meanwhile: the stock moves from the quantity it stored.
    void rewritingALineChangedElsewhere() {
        withProblem();
        insert(100, QStringLiteral("2"), QStringLiteral("120"));
        const QVariant coditem = line().value(QStringLiteral("coditem"));
        // The other workstation connects with the test database's own parameters.
        OtherWorkstation other(m_db->params());
        other.start(
            [coditem](const QSqlDatabase& database) {
                db::exec(QStringLiteral("update pedidoitens set qt=5 where coditem=?"), {coditem}, database);
                db::exec(QStringLiteral("update cadprod set qtestoque=qtestoque-3 where codprod=100"), {},
                         database);
            },
            700);
        // Waits for the other connection's work to finish before the rewrite.
        other.waitUntilDone();
        m_editor->setEstouEditando(true);
        // The rewrite gives back the stored 5, not the 2 this window loaded, and takes 3: 5 plus 5
        // less 3 is 7.
        insert(100, QStringLiteral("3"), QStringLiteral("120"), coditem);
        // finish reports the other connection's error, or an empty string when there was none.
        QCOMPARE(other.finish(), QString());
        QCOMPARE(line().value(QStringLiteral("qt")).toDouble(), 3.0);
        QCOMPARE(stock(100), 7.0);
    }

    // Leaving stores the order's totals: a discount typed next in the editor goes by them.
    void leavingStoresTheOrdersTotals() {
        withProblem();
        insert(100, QStringLiteral("2"), QStringLiteral("120"));
        insert(200, QStringLiteral("1"), QStringLiteral("80"));
        // 2 at 120 plus 1 at 80 is 320, stored as both the total and the net, since no discount
        // was given.
        m_defeito->sair();
        QCOMPARE(
            db::scalar(QStringLiteral("select concat_ws('|', vltotal, vlliquido) from pedido where numped=?"),
                       {m_editor->order().number()})
                .toString(),
            QStringLiteral("320|320"));
    }

    void leavingGivesTheLinesTheProblemsBay() {
        withProblem();
        insert(100, QStringLiteral("1"), QStringLiteral("120"));
        insert(200, QStringLiteral("1"), QStringLiteral("80"));
        // Leaving copies the problem's bay, 3, to every line.
        m_defeito->sair();
        QCOMPARE(count(QStringLiteral("select count(*) from pedidoitens where codbox = 3")), 2);
    }

    void priceForThePaymentType_data() {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<int>("codprod");
        QTest::addColumn<QString>("preco");
        // Cash has a 5% row in caddesconto, so 120 less 5% is 114.
        QTest::newRow("goods, cash 5% off") << "D" << 100 << "114,0000";
        // Product 101 takes its standard price, 280, as the base, and 280 less 5% is 266.
        QTest::newRow("standard price as base") << "D" << 101 << "266,0000";
        QTest::newRow("service keeps its price") << "D" << 200 << "80,0000";
        // With no discount row, the list price of 300 is used rather than the standard price.
        QTest::newRow("no discount row: the list price, as listed") << "CC" << 101 << "300,0000";
        // Code 999 does not exist, so there is no price and a warning is shown.
        QTest::newRow("a product that is gone: no price") << "D" << 999 << "";
    }
    void priceForThePaymentType() {
        QFETCH(QString, tipo);
        QFETCH(int, codprod);
        QFETCH(QString, preco);
        // Currency 1 has type D, which has the 5% row; currency 2 has type CC, which has none.
        db::exec(QStringLiteral("insert into cadmoeda (codmoeda, moeda, tipo) values (1, 'DINHEIRO', 'D'), "
                                "(2, 'CARTÃO', 'CC')"));
        db::exec(QStringLiteral("insert into caddesconto (tipo, perdesc) values ('D', 5)"));
        withProblem();
        // The order's currency chooses the payment type that the price depends on.
        m_editor->order().setValue(QStringLiteral("CodMoeda"), tipo == "D" ? 1 : 2);
        const std::optional<core::Money> found = m_defeito->precoFormaPgto(codprod);
        QCOMPARE(found ? found->toString(4) : QString(), preco);
        QCOMPARE(m_ui->describe(),
                 preco.isEmpty() ? QStringLiteral("Atenção|warning|Produto não encontrado") : QString());
    }

    // After any sequence of inserts, rewrites, removals, problem deletions and cancels, each
    // product's stock is its start minus the quantities on the lines of real (non-budget) orders.
    void stockStaysInBalance() {
        // Starting stocks are taken before any order exists.
        const double start100 = stock(100), start101 = stock(101);
        // Checks each product against its start less the sum of qt over lines of orders whose
        // tipopedido is not O.
        auto expect = [&] {
            for (auto [codprod, start] : {std::pair{100, start100}, std::pair{101, start101}}) {
                const double onLines =
                    db::scalar(QStringLiteral("select ifnull(sum(qt),0) from pedidoitens join pedido "
                                              "using (numped) where codprod=? and tipopedido<>'O'"),
                               {codprod})
                        .toDouble();
                QCOMPARE(stock(codprod), start - onLines);
            }
        };
        withProblem();
        insert(100, QStringLiteral("2"), QStringLiteral("120"));
        insert(101, QStringLiteral("1"), QStringLiteral("280"));
        insert(100, QStringLiteral("1"), QStringLiteral("120"));
        expect();
        m_editor->setEstouEditando(true);
        // Rewrites the first line from 2 to 5.
        insert(100, QStringLiteral("5"), QStringLiteral("120"), line(0).value(QStringLiteral("coditem")));
        m_editor->setEstouEditando(false);
        expect();
        m_ui->answer(true);
        // The third line goes through the window and the second through the editor, and then the
        // problem is deleted with its remaining line.
        m_defeito->excluirLinha(line(2), QString());
        expect();
        m_ui->answer(true);
        m_editor->excluirItem(m_editor->itens().at(1));
        expect();
        m_ui->answer(true);
        m_defeito->excluir();
        expect();

        // A budget takes nothing and gives nothing back, whatever happens to its lines.
        withProblem(QStringLiteral("O"));
        // The budget's lines must leave both stocks untouched.
        insert(100, QStringLiteral("3"), QStringLiteral("120"));
        insert(101, QStringLiteral("2"), QStringLiteral("280"));
        expect();
        m_ui->answer(true);
        m_defeito->excluirLinha(line(1), QString());
        expect();
        m_ui->answer(true);
        // Cancels the budget order after a yes; its lines must still move no stock.
        m_editor->cancelar();
        expect();

        withProblem();
        insert(101, QStringLiteral("2"), QStringLiteral("280"));
        expect();
        m_ui->answer(true);
        // Cancelling a real order must give its 2 of product 101 back.
        m_editor->cancelar();
        expect();
        // After every step, both stocks end where they started.
        QCOMPARE(stock(100), start100);
        QCOMPARE(stock(101), start101);
    }
};

// No window is shown, so the test runs under the GUI-less main.
QTEST_GUILESS_MAIN(DefeitoTest)
#include "tst_defeito.moc"
