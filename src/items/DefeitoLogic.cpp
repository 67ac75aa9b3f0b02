/*
 * Drives the defect window of an order being edited: one problemaitens record at a time, held in
 * tblProblema, and the order lines attached to it. The state moves between Browsing, Inserting and
 * Editing through novo, editar, salvar, cancelar and excluir, each emitting changed; adding or
 * removing lines emits linesChanged. Line prices come from the product loaded in qryProduto by
 * carregaProduto or procuraProduto, which must happen before inserir. inserir writes the line and
 * moves stock inside one transaction after locking the order, and sair copies the problem's box to
 * its lines and stores the order's totals.
 */
#include "items/DefeitoLogic.h"

#include "core/Session.h"
#include "db/Codes.h"
#include "db/Columns.h"
#include "db/Database.h"
#include "db/RowBuffer.h"
#include "db/Transaction.h"
#include "items/PrecoFormaPgtoLogic.h"
#include "ui/Interaction.h"
#include "ui/TextHelpers.h"

#include <QSqlQuery>

namespace items {

using core::Money;
using core::Rounding;

namespace {
namespace cadparametos = db::col::cadparametos;
namespace cadprod = db::col::cadprod;
namespace pedidoitens = db::col::pedidoitens;
namespace problemaitens = db::col::problemaitens;

const QString kAtencao = QStringLiteral("Atenção");

struct Digitado {
    Money quantidade;
    Money preco;
    Money subtotal;
};

// The quantity and unit price typed for a line of the product, or nothing (the user told why):
// an empty quantity is 1, an empty price is no price, and neither the line nor the product's
// stock may go beyond what their columns keep (20 typed digits made a line of 1e40).
std::optional<Digitado> digitado(const QString& quantidade, const QString& unitario,
                                 const QSqlRecord& produto, bool tiraEstoque) {
    // Shows the warning and returns the empty result, so each check below ends in a single return.
    const auto recusa = [](const QString& text) {
        ui::interaction().message(kAtencao, text, ui::Icon::Warning);
        return std::optional<Digitado>();
    };
    // An empty quantity counts as 1; any other text goes through parseQuantity, and an empty
    // result from it is refused.
    const std::optional<Money> qt =
        quantidade.trimmed().isEmpty() ? Money::whole(1) : ui::parseQuantity(quantidade);
    // Only goods, and only when stock is taken (not in a budget), are checked against the stock
    // column.
    const bool moveEstoque =
        tiraEstoque && produto.value(cadprod::revenda).toString() == codes::produto::Mercadoria;
    // The stock left after the line must still fit its column: a stock of 10 and a quantity of 3
    // checks 7.
    if (!qt || (moveEstoque && !(Money::fromVariant(produto.value(cadprod::qtestoque)) - *qt).fitsColumn()))
        return recusa(QStringLiteral("Valor da Quantidade não é válido"));
    const std::optional<Money> preco = Money::parse(unitario);
    // A negative price or one beyond its column is refused as well as text that doesn't parse.
    if (!preco || *preco < Money() || !preco->fitsColumn())
        return recusa(QStringLiteral("Valor Unitário não é válido"));
    // Rounded half away from zero, as the line value is stored: a price of 19.99 and 3 units give
    // 59.97.
    const Money subtotal = Money::mulDiv(*preco, *qt, Money::whole(1), Rounding::HalfAwayFromZero);
    if (!subtotal.fitsColumn())
        return recusa(QStringLiteral("Valor do Sub-Total não é válido"));
    return Digitado{*qt, *preco, subtotal};
}

} // namespace

DefeitoLogic::DefeitoLogic(orders::OrderEditor& editor, QObject* parent)
    : QObject(parent), tblProblema(problemaitens::table, problemaitens::codproblema), m_editor(editor) {
    // Read once here; a later change of the order's kind is not seen by this object.
    Orcamento = editor.order().isOrcamento();
}

bool DefeitoLogic::editorAberto() const {
    return m_editor.isEditing();
}

bool DefeitoLogic::podeNovo() const {
    // New problems can be created only while browsing and only while the editor keeps the order
    // open.
    return m_state == State::Browsing && editorAberto();
}

bool DefeitoLogic::finalizado() const {
    return tblProblema.isLoaded() && tblProblema.text(problemaitens::status) == codes::problema::Finalizado;
}

bool DefeitoLogic::itensHabilitados() const {
    // Lines can be added only to a loaded problem that is not finished.
    return podeNovo() && tblProblema.isLoaded() && !finalizado();
}

QString DefeitoLogic::statusText() const {
    if (!tblProblema.isLoaded())
        return {};
    const QString status = tblProblema.text(problemaitens::status);
    if (status == codes::problema::Digitando)
        return QStringLiteral("DIGITAÇÃO");
    if (status == codes::problema::Liberado)
        return QStringLiteral("LIVRE");
    if (status == codes::problema::EmReparo)
        return QStringLiteral("MANUTENÇÃO");
    if (status == codes::problema::Finalizado)
        return QStringLiteral("FINALIZADO");
    // A status code not listed above is shown as stored.
    return status;
}

void DefeitoLogic::setState(State state) {
    m_state = state;
    // Every state change notifies the window so it can refresh its buttons.
    Q_EMIT changed();
}

void DefeitoLogic::abrir(const QVariant& codproblema) {
    tblProblema.load(codproblema);
    setState(State::Browsing);
    Q_EMIT linesChanged();
}

void DefeitoLogic::novo() {
    Editando = false;
    // The new problem is stored at once with status 'D', tied to the order and its customer, and
    // reloaded by its generated key; cancelar therefore deletes it rather than reverting it.
    const QSqlQuery insert =
        db::exec(QStringLiteral("insert into problemaitens (dtproblema, hrproblema, codcli, numped, status) "
                                "values (current_date, current_time, ?, ?, 'D')"),
                 {order().customerCode(), order().number()});
    tblProblema.load(insert.lastInsertId());
    setState(State::Inserting);
    Q_EMIT linesChanged();
}

void DefeitoLogic::editar() {
    Editando = true;
    setState(State::Editing);
}

void DefeitoLogic::salvar() {
    // Saving needs a specialty; without one nothing is posted and the state stays as it was.
    if (tblProblema.value(problemaitens::codespecialidade).toLongLong() == 0) {
        ui::interaction().message(kAtencao, QStringLiteral("Por favor, especifique uma especialidade"),
                                  ui::Icon::Warning);
        return;
    }
    tblProblema.post();
    setState(State::Browsing);
}

void DefeitoLogic::cancelar() {
    // Editing an existing problem reverts its fields; a problem just created by novo is deleted
    // instead, through the same confirmation as excluir.
    if (Editando) {
        tblProblema.cancel();
        Editando = false;
        setState(State::Browsing);
        return;
    }
    excluir();
}

void DefeitoLogic::excluir() {
    // The problem's lines go with it: the same right as removing them one by one.
    if (!itens().isEmpty() && !m_editor.podeExcluirItem())
        return;
    if (!ui::interaction().question(kAtencao, QStringLiteral("Deseja excluir este registro?")))
        return;
    // The order removes the problem; the record is then cleared so nothing stays loaded here.
    order().excluiProblema(tblProblema.value(problemaitens::codproblema));
    tblProblema.clear();
    Editando = false;
    setState(State::Browsing);
    Q_EMIT linesChanged();
}

QList<QSqlRecord> DefeitoLogic::itens() const {
    if (!tblProblema.isLoaded())
        return {};
    // The lines of this order whose codproblema is the current problem's.
    return order().itens(true, tblProblema.value(problemaitens::codproblema));
}

DefeitoLogic::Totais DefeitoLogic::totais() const {
    Totais t;
    if (!tblProblema.isLoaded())
        return t;
    // The discount is the order's own, not split by problem, and is subtracted from this problem's
    // sum: lines of 150.00 with an order discount of 10.00 give a net of 140.00. revenda 'S'
    // counts as products and 'N' as services.
    QSqlQuery query = db::exec(
        QStringLiteral("select ifnull(sum(pedidoitens.vlliq),0), ifnull(pedido.vldesconto,0), "
                       "ifnull(sum(if(cadprod.revenda='S', pedidoitens.vlliq, 0)),0), "
                       "ifnull(sum(if(cadprod.revenda='N', pedidoitens.vlliq, 0)),0) "
                       "from pedidoitens join pedido on pedido.numped = pedidoitens.numped "
                       "join cadprod on cadprod.codprod = pedidoitens.codprod "
                       "where pedidoitens.numped = ? and pedidoitens.codproblema = ? group by pedido.numped"),
        {order().number(), tblProblema.value(problemaitens::codproblema)});
    // A problem with no lines returns no row, and every total stays zero.
    if (query.next()) {
        t.TotalReal = Money::fromVariant(query.value(0));
        t.Desconto = Money::fromVariant(query.value(1));
        t.TotalLiquido = t.TotalReal - t.Desconto;
        t.produtos = Money::fromVariant(query.value(2));
        t.servicos = Money::fromVariant(query.value(3));
    }
    return t;
}

void DefeitoLogic::carregaProduto(const QString& codigo) {
    try {
        QSqlQuery query = db::exec(QStringLiteral("select * from cadprod where codprod=?"),
                                   {ui::SoNumeros(codigo).toLongLong()});
        qryProduto = query.next() ? query.record() : QSqlRecord();
    } catch (const db::Error&) {
        // A product that can't be read counts as not found, as the window always did.
        qryProduto = QSqlRecord();
    }
}

bool DefeitoLogic::usaTabDesconto() const {
    QSqlQuery query = db::exec(QStringLiteral("select * from cadparametos"));
    return query.next() && query.value(cadparametos::UsaTabDesconto).toString() == codes::Sim;
}

DefeitoLogic::Busca DefeitoLogic::procuraProduto(const QString& codigo) {
    // The parameters are read before the product so the fallback is known when nothing is found.
    QSqlQuery parametros = db::exec(QStringLiteral("select * from cadparametos"));
    const QString usaTab =
        parametros.next() ? parametros.value(cadparametos::UsaTabDesconto).toString() : QString();
    // An empty code is looked up as product 0.
    carregaProduto(codigo.isEmpty() ? QStringLiteral("0") : codigo);
    if (!qryProduto.isEmpty())
        return Busca::Encontrado;
    // Without a product, any UsaTabDesconto other than codes::Nao, including the empty text when
    // cadparametos has no row, asks for the payment-method price; codes::Nao sends the user to the
    // item search.
    return usaTab != codes::Nao ? Busca::PrecoPorFormaPgto : Busca::ProcuraItens;
}

std::optional<Money> DefeitoLogic::precoFormaPgto(const QVariant& codprod) const {
    const PrecoFormaPgtoLogic::Forma forma = PrecoFormaPgtoLogic::formaDoPedido(order());
    return PrecoFormaPgtoLogic::precoPara(codprod.toLongLong(), forma.tipo);
}

DefeitoLogic::Linha DefeitoLogic::calculaLinha(double quantidade, Money desconto, Money base) {
    const Money cem = Money::whole(100);
    Linha linha;
    // The discount is a percentage: a base of 50.00 with 10 gives 45.00, and 3 units then give
    // 135.00, each step rounded half away from zero.
    linha.preco = Money::mulDiv(base, cem - desconto, cem, Rounding::HalfAwayFromZero);
    linha.subtotal = linha.preco.times(quantidade, Rounding::HalfAwayFromZero);
    return linha;
}

Money DefeitoLogic::precoDaColuna(const QVariant& value) {
    return Money::fromVariant(value, Rounding::HalfAwayFromZero);
}

std::optional<DefeitoLogic::Linha> DefeitoLogic::valorDaLinha(double quantidade, Money desconto,
                                                              Money unitarioMostrado) const {
    // Computed only with Precificacao at 0 and a product loaded; otherwise the caller keeps its
    // own figures.
    if (Precificacao != 0 || qryProduto.isEmpty())
        return std::nullopt;
    // With the discount table in use the price on screen is the base; otherwise the product's
    // punit column.
    const Money base = usaTabDesconto() ? unitarioMostrado : precoDaColuna(qryProduto.value(cadprod::punit));
    return calculaLinha(quantidade, desconto, base);
}

void DefeitoLogic::inserir(const QString& quantidade, const QString& unitario,
                           const QVariant& linhaSelecionada) {
    const db::Action action(QStringLiteral("Inserir item do defeito"));
    if (!tblProblema.isLoaded()) {
        ui::interaction().message(
            kAtencao,
            QStringLiteral("Não foi possível identificar o problema. Por favor, informe primeiro "
                           "o problema antes de prosseguir."),
            ui::Icon::Warning);
        return;
    }
    if (qryProduto.isEmpty()) {
        ui::interaction().message(kAtencao, QStringLiteral("Informe o produto ou serviço antes de inserir."),
                                  ui::Icon::Warning);
        return;
    }
    // In edit mode the line to change must be chosen in the list first.
    if (m_editor.EstouEditando() && linhaSelecionada.isNull()) {
        ui::interaction().message(kAtencao, QStringLiteral("Selecione na lista o item a alterar."),
                                  ui::Icon::Warning);
        return;
    }
    // Checked before anything is written.
    const std::optional<Digitado> linha = digitado(quantidade, unitario, qryProduto, !order().isOrcamento());
    if (!linha)
        return;
    const QVariant codprod = qryProduto.value(cadprod::codprod);
    // The order is posted before the inventory test and the transaction, so its header is stored
    // first.
    order().post();
    m_editor.TestaInventario(codprod); // throws ui::Abort
    // Bound and moved as the quantity and stock columns keep it; within their digits it is exact.
    const double qt = linha->quantidade.toDouble();
    const Money preco = linha->preco;
    const Money subtotal = linha->subtotal;
    // The cost is rounded the same way as the prices.
    const Money custo = precoDaColuna(qryProduto.value(cadprod::pcusto));
    const QVariant tabela = qryProduto.value(cadprod::punit);
    const QVariant und = qryProduto.value(cadprod::und);

    // The lock, the line write and the stock movement are committed together at the commit below.
    db::Transaction transaction;
    // The order first, then its line, as every routine that locks both: an order deleted or
    // converted meanwhile is seen before its line is written.
    order().travaItens();
    if (m_editor.EstouEditando()) {
        // The line stays locked until the commit, so the stock moves by the change from the
        // quantity really stored.
        QSqlQuery antiga = db::exec(
            QStringLiteral("select codprod, qt from pedidoitens where coditem=? and numped=? for update"),
            {linhaSelecionada, order().number()});
        // A line deleted meanwhile stops the whole insertion with rowGone.
        if (!antiga.next())
            throw db::rowGone(QStringLiteral("pedidoitens"), linhaSelecionada);
        // Profit and commission are zeroed and the line's cost, list price and unit are taken
        // again from the product; with 2 stored and 5 typed, the stock then moves by 3.
        db::exec(
            QStringLiteral("update pedidoitens set punit=?, qt=?, vlliq=?, pcusto=?, ptabela=?, vllucro=0, "
                           "perlucro=0, vllucroreal=0, perlucroreal=0, vlcomissao=0, Estatistica='S', xUND=? "
                           "where coditem=?"),
            {preco.toVariant(), qt, subtotal.toVariant(), custo.toVariant(), tabela, und, linhaSelecionada});
        // The line keeps its product: the stock moves by the change of quantity only.
        order().tiraEstoque(antiga.value(0), qt - antiga.value(1).toDouble());
    } else {
        // A new line goes to the current problem, with the open order's number and customer.
        db::exec(QStringLiteral(
                     "Insert into pedidoitens set numped=?, codcli=?, codprod=?, punit=?, qt=?, vlliq=?, "
                     "dtpedido=CURRENT_DATE, pcusto=?, ptabela=?, vllucro=0, perlucro=0, vllucroreal=0, "
                     "perlucroreal=0, vlcomissao=0, Estatistica='S', xUND=?, codproblema=?, CodImpressora=1"),
                 {order().number(), order().customerCode(), codprod, preco.toVariant(), qt,
                  subtotal.toVariant(), custo.toVariant(), tabela, und,
                  tblProblema.value(problemaitens::codproblema)});
        // A new line moves the stock by its whole quantity.
        order().tiraEstoque(codprod, qt);
    }
    transaction.commit();
    // Emitted only after the commit, so the window reloads lines that are stored.
    Q_EMIT linesChanged();
}

void DefeitoLogic::excluirLinha(const QSqlRecord& linha, const QString& box) {
    // Without the editor's permission nothing happens and no message is shown here.
    if (m_editor.podeExcluirItem())
        removeLinha(linha, box);
}

void DefeitoLogic::removeLinha(const QSqlRecord& linha, const QString& box) {
    if (!ui::interaction().question(kAtencao, QStringLiteral("Deseja excluir este registro?")))
        return;
    const qlonglong numped = order().number();
    // For each removed line a cancellation (TIPO 'C') is queued in imprimir for the box, its name
    // without accents.
    const auto cancelaImpressao = [numped, box](const QSqlRecord& item) {
        db::exec(QStringLiteral(
                     "insert into imprimir set numped=?, codprod=?, impressao='N', qtde=?, Box=?, TIPO='C'"),
                 {numped, item.value(pedidoitens::codprod), item.value(pedidoitens::qt),
                  ui::RetiraAcentuacao(box)});
    };
    // removeLinha reports false when the line was already gone; the list is reloaded in both cases
    // before the warning.
    const bool removida = order().removeLinha(linha.value(pedidoitens::coditem), cancelaImpressao);
    Q_EMIT linesChanged();
    if (!removida)
        orders::ServiceOrder::avisaLinhaAusente();
}

void DefeitoLogic::informarFalta(const QSqlRecord& linha, const QString& box) {
    // The report ends in the line's removal: refused as a whole, or the report would be filed alone.
    if (!m_editor.podeExcluirItem())
        return;
    const core::Session& s = core::session();
    // Unlike the product search's report, this one carries the order, its customer and the line's
    // price.
    db::exec(QStringLiteral(
                 "insert into ruptura (CodFilial, CodProd, CodCli, Qt, Data, Hora, CodUsur, Usuario, NumPed, "
                 "VLUNIT) values (?, ?, ?, ?, CURRENT_DATE, CURRENT_TIME, ?, ?, ?, ?)"),
             {ui::SoNumeros(s.CODFILIAL).toLongLong(), linha.value(pedidoitens::codprod),
              order().customerCode(), linha.value(pedidoitens::qt), ui::SoNumeros(s.CODUSUARIO).toLongLong(),
              s.USUARIO, order().number(), linha.value(pedidoitens::punit)});
    removeLinha(linha, box);
}

void DefeitoLogic::sair() {
    if (tblProblema.isLoaded()) {
        // Reloaded so a box chosen elsewhere is picked up before it is copied to every line of the
        // problem.
        tblProblema.refresh();
        db::exec(QStringLiteral("update pedidoitens set codbox=? where codproblema=?"),
                 {tblProblema.value(problemaitens::CodBox).toLongLong(),
                  tblProblema.value(problemaitens::codproblema)});
    }
    // The order's stored totals follow the lines entered here: a discount typed next in the
    // editor, and every list of orders, read them.
    if (editorAberto() && order().isLoaded())
        order().gravaTotais();
}

} // namespace items
