/*
 * Deletes a service order for the management list. run() asks for confirmation and checks through
 * mayDelete() that the order exists and is not cancelled. It refuses orders in a loading lot and
 * asks about later inventories and an issued fiscal note. attempt() then re-reads the same State
 * under a lock inside a transaction and calls escreve() only if nothing changed since the
 * questions. escreve() records inventoried items as cancelled and gives back stock and raw
 * materials. It removes receivables and manufacturing rows, then cancels or deletes the order row
 * and logs the deletion. A changed state or deadlock 1213 restarts run(), at most three times.
 */
#include "management/OrderDeletion.h"

#include "core/Money.h"
#include "core/Session.h"
#include "db/Codes.h"
#include "db/Columns.h"
#include "db/Database.h"
#include "db/RowBuffer.h"
#include "db/Transaction.h"
#include "management/OrderLog.h"
#include "ui/Interaction.h"
#include "ui/TextHelpers.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace management {

namespace {

// Title of every question and message box shown here.
const QString kAtencao = QStringLiteral("Atenção");

// The columns a deletion decides on, read before the questions and again, locked, before the writes.
struct State {
    QString tipopedido;
    QString estatistica;
    // A null lot reads as 0. Any positive lot means the order is being loaded, and run() refuses
    // it.
    qlonglong lote = 0;
    // True when emissaonf is set. Such an order keeps its row instead of being marked cancelled.
    bool notaFiscal = false;
    bool faturado = false;
    qlonglong codcli = 0;

    // Compares all six fields. attempt() uses it to detect any change between the unlocked read
    // and the locked one.
    bool operator==(const State&) const = default;
};

// nullopt when the order row does not exist. The "for update" lock only lasts inside attempt()'s
// transaction.
std::optional<State> readState(qlonglong numped, bool lock) {
    QSqlQuery query = db::exec(
        QStringLiteral(
            "select tipopedido, Estatistica, ifnull(lote,0), emissaonf is not null, dtfatura is not null, "
            "codcli from pedido where numped=?") +
            (lock ? QStringLiteral(" for update") : QString()),
        {numped});
    if (!query.next())
        return std::nullopt;
    return State{query.value(0).toString(), query.value(1).toString(), query.value(2).toLongLong(),
                 query.value(3).toBool(),   query.value(4).toBool(),   query.value(5).toLongLong()};
}

// 'C' is the type escreve() writes when it cancels an order.
bool jaExcluido(const State& state) {
    return state.tipopedido == QLatin1String("C");
}

// The order's stocked products that an inventory taken at or after the order's date and time counted:
// the inventory already holds their quantities.
QList<QSqlRecord> inventariados(qlonglong numped) {
    // Budgets and lines with Estatistica other than 'S' are excluded. A missing time counts as
    // midnight, so an order at 10:00 is not matched by an inventory of the same day with no time
    // (00:00).
    return db::rows(db::exec(
        QStringLiteral(
            "select pedidoitens.codprod, pedidoitens.qt from pedido "
            "join pedidoitens on pedidoitens.numped=pedido.numped and pedidoitens.Estatistica='S' "
            "where pedido.numped=? and pedido.tipopedido<>'O' and exists (select 1 from itensinventario "
            "join cadinventario on cadinventario.codinvent=itensinventario.codinvent "
            "where itensinventario.codprod=pedidoitens.codprod and "
            "timestamp(cadinventario.dtatualiza, ifnull(cadinventario.HrAtualiza, '00:00:00')) >= "
            "timestamp(pedido.dtpedido, ifnull(pedido.hrpedido, '00:00:00'))) order by pedidoitens.coditem"),
        {numped}));
}

// Raw materials used by the order go back to stock (their movements carry negative quantities).
void devolveMateriaPrima(qlonglong numped) {
    // Movement quantities are negative, so qtestoque+((-1)*qtde) adds them back: qtde -3 restores
    // 3. Each movement row is deleted right after it is applied.
    for (const QSqlRecord& mov : db::rows(
             db::exec(QStringLiteral("select codmateria, numtransmp, qtde from extratomp where numped=?"),
                      {numped}))) {
        db::exec(QStringLiteral("update cadprod set qtestoque=qtestoque+((-1)*?) where codprod=?"),
                 {mov.value(2).toDouble(), mov.value(0)});
        db::exec(QStringLiteral("delete from extratomp where numtransmp=?"), {mov.value(1)});
    }
    // Each line's quantity times the material's quantity per unit is added back: 2 units needing
    // 1.5 each return 3.
    for (const QSqlRecord& material : db::rows(db::exec(
             QStringLiteral("select pedidoitens.qt*cadmaterialprodi.qt, cadmaterialprodi.codmateriaprima "
                            "from pedidoitens join cadmaterial on cadmaterial.codprod=pedidoitens.codprod "
                            "and cadmaterial.numped=pedidoitens.numped join cadmaterialprodi on "
                            "cadmaterialprodi.codprodi=cadmaterial.codprodi where pedidoitens.numped=? "
                            "order by pedidoitens.coditem"),
             {numped})))
        db::exec(QStringLiteral("update cadprod set qtestoque=qtestoque+? where codprod=?"),
                 {material.value(0).toDouble(), material.value(1)});
}

// Every merchandise line of a non-budget order gives back what it took, with a return ticket
// for the print queue (released as a whole job at the end).
void devolveEstoque(qlonglong numped, const State& state) {
    // The order's queued tickets are cleared even for a budget, before the early return.
    db::exec(QStringLiteral("delete from imprimir where numped=?"), {numped});
    if (state.tipopedido == codes::tipopedido::Orcamento)
        return;
    QSqlQuery veiculo = db::exec(
        QStringLiteral("select placa, marca, modelo, ano, cor from pedido where numped=?"), {numped});
    veiculo.next();
    // An empty vehicle text is stored as null, as the queue's reader expects.
    const auto valor = [&veiculo](int column) {
        const QVariant value = veiculo.value(column);
        return value.toString().trimmed().isEmpty() ? QVariant() : value;
    };
    // Locks the merchandise lines the loop returns to stock.
    const QList<QSqlRecord> linhas = db::rows(db::exec(
        QStringLiteral(
            "select coditem, codprod, qt from pedidoitens where numped=? and Estatistica='S' for update"),
        {numped}));
    for (const QSqlRecord& linha : linhas) {
        const QVariant codprod = linha.value(1);
        const double qt = linha.value(2).toDouble();
        // A product that is a vehicle becomes available again.
        db::exec(QStringLiteral("update cadprod set situacao='DISPONIVEL' where veiculo='S' and codprod=?"),
                 {codprod});
        db::exec(QStringLiteral("update cadprod set qtestoque=qtestoque+? where codprod=? and revenda='S'"),
                 {qt, codprod});
        // Also returns the quantity to the branch stock of the session's branch, using only the
        // digits of its code.
        db::exec(QStringLiteral("update estoquef set qt=qt+? where codprod=? and codfilial=?"),
                 {qt, codprod, ui::SoNumeros(core::session().CODFILIAL).toLongLong()});
        // Column indexes follow the select (placa, marca, modelo, ano, cor), so the model is index
        // 2 and the brand index 1.
        db::exec(
            QStringLiteral("insert into imprimir set numped=?, codprod=?, impressao='O', qtde=?, TIPO='T', "
                           "placa=?, modelo=?, marca=?, ano=?, cor=?"),
            {numped, codprod, qt, valor(0), valor(2), valor(1), valor(3), valor(4)});
    }
    // Tickets are inserted as 'O' and switched to 'N' together only after every line has one.
    db::exec(QStringLiteral("update imprimir set impressao='N' where TIPO='T' and numped=?"), {numped});
}

// Runs inside attempt()'s transaction with the order row locked. Every step here commits or fails
// together.
void escreve(qlonglong numped, const State& state, const QList<QSqlRecord>& cancelados) {
    const QString& usuario = core::session().USUARIO;
    // One PedidoCanc row per inventoried line, carrying the product (value 0) and quantity (value
    // 1) that inventariados() returned.
    for (const QSqlRecord& item : cancelados)
        db::exec(QStringLiteral(
                     "insert into PedidoCanc (Data, Hora, CodUsur, Usuario, NumPed, CodProd, Qtde, CodCli) "
                     "values (current_date, current_time, ?, left(?, 20), ?, ?, ?, ?)"),
                 {codigoUsuario(), usuario, numped, item.value(0), item.value(1), state.codcli});

    // The log line names the customer and the value as they were before the rows go.
    QSqlQuery pedido =
        db::exec(QStringLiteral("select cadcliente.cliente, pedido.vlliquido from pedido left join "
                                "cadcliente on cadcliente.codcli=pedido.codcli where pedido.numped=?"),
                 {numped});
    pedido.next();
    // The customer name is stored without accents in the log text.
    const QString cliente = ui::RetiraAcentuacao(pedido.value(0).toString());
    const core::Money valor = core::Money::fromVariant(pedido.value(1));

    devolveEstoque(numped, state);

    // An internal order with Estatistica 'S' keeps its down payment and its raw-material
    // movements.
    const bool interna =
        state.tipopedido == codes::tipopedido::Interno && state.estatistica == QLatin1String("S");
    if (!interna) {
        // Instalment numbers are text: only the one written as 0 is the down payment.
        db::exec(QStringLiteral("delete from contasreceber where numped=? and parcela='0'"), {numped});
        devolveMateriaPrima(numped);
    }
    // Manufacturing rows are found through the order lines, so this must run before those lines
    // are deleted below.
    db::exec(QStringLiteral("delete itensfabricacao from itensfabricacao join pedidoitens on "
                            "pedidoitens.coditem=itensfabricacao.coditem where pedidoitens.numped=?"),
             {numped});
    // With a fiscal note the row stays, with statistics off and no lot or external number.
    // Otherwise the deletion is recorded in pedidoexcluido and the order is marked 'C'.
    if (state.notaFiscal) {
        db::exec(
            QStringLiteral("update pedido set Estatistica='N', lote=null, NumPedExt=null where numped=?"),
            {numped});
    } else {
        db::exec(QStringLiteral("insert into pedidoexcluido (numped, dtexclusao, hrexclusao) values "
                                "(?, current_date, current_time)"),
                 {numped});
        db::exec(
            QStringLiteral("update pedido set estatistica='N', codusurcancel=?, usurcancel=left(?, 20), "
                           "tipopedido='C', dtcancel=current_date, hrcancel=current_time where numped=?"),
            {codigoUsuario(), usuario, numped});
    }
    db::exec(QStringLiteral("delete from extratoitens where numped=?"), {numped});
    // An invoiced order keeps its row, cancelled or with its fiscal note.
    db::exec(QStringLiteral("delete from pedido where dtfatura is null and numped=?"), {numped});
    // Deleted after every step that reads the lines: stock return, raw materials and manufacturing
    // rows.
    db::exec(QStringLiteral("delete from pedidoitens where numped=?"), {numped});
    db::exec(QStringLiteral("insert into log_sistema (numped, log, data, hora) values (?, ?, current_date, "
                            "current_time)"),
             {numped, QStringLiteral("Pedido excluído pelo usuário: ") + usuario +
                          QStringLiteral(". Esse pedido pertencia ao cliente ") + cliente +
                          QStringLiteral(" e era no valor de ") + valor.toString(2)});
}

// Gone covers a row that disappeared and one already cancelled by the time of the locked read.
enum class Outcome { Deleted, Gone, Changed };

// asked is the State the questions were based on; any difference sends run() back to ask them
// again.
Outcome attempt(qlonglong numped, const State& asked, const QList<QSqlRecord>& cancelados) {
    db::Transaction transaction;
    const std::optional<State> state = readState(numped, true);
    if (!state || jaExcluido(*state))
        return Outcome::Gone;
    // Another workstation changed what the questions were about: they are asked again.
    if (!(*state == asked))
        return Outcome::Changed;
    escreve(numped, *state, cancelados);
    transaction.commit();
    return Outcome::Deleted;
}

// Throws db::rowGone for the missing order.
void refuseGone(qlonglong numped) {
    throw db::rowGone(db::col::pedido::table, numped);
}

} // namespace

// Throws when the order does not exist. Shows a warning and returns false when it is already
// cancelled.
bool OrderDeletion::mayDelete(qlonglong numped) {
    const std::optional<State> state = readState(numped, false);
    if (!state)
        refuseGone(numped);
    if (jaExcluido(*state)) {
        ui::interaction().message(kAtencao, QStringLiteral("Este pedido já foi excluído."),
                                  ui::Icon::Warning);
        return false;
    }
    return true;
}

Deletion OrderDeletion::run(qlonglong numped) {
    const db::Action action(QStringLiteral("Excluir pedido"));
    if (!ui::interaction().question(kAtencao,
                                    QStringLiteral("Tem certeza de que deseja excluir esse pedido?")))
        return {};
    for (int attempts = 0; attempts < 3; ++attempts) {
        if (!mayDelete(numped))
            return {};
        const State state = *readState(numped, false);
        // Checked before the inventory and fiscal-note questions, so an order in a lot raises no
        // other question.
        if (state.lote > 0) {
            ui::interaction().message(kAtencao,
                                      QStringLiteral("Pedido está em carregamento não pode ser excluído"),
                                      ui::Icon::Warning);
            return {};
        }
        const QList<QSqlRecord> cancelados = inventariados(numped);
        if (!cancelados.isEmpty() &&
            !ui::interaction().question(kAtencao,
                                        QStringLiteral("Algum item deste pedido está presente em um "
                                                       "invetário feito posteriormente. Deseja "
                                                       "cancelá-lo?")))
            return {};
        if (state.notaFiscal && !ui::interaction().question(
                                    kAtencao, QStringLiteral("Para este pedido já fôra emitida Nota Fiscal. "
                                                             "Deseja assim mesmo excluí-lo?")))
            return {};
        // Starting at Changed means a caught deadlock leads to another round; any other db::Error
        // propagates.
        Outcome outcome = Outcome::Changed;
        try {
            outcome = attempt(numped, state, cancelados);
        } catch (const db::Error& error) {
            // A cluster refuses one of two transactions that wrote the same rows: it runs again.
            if (error.number() != QLatin1String("1213"))
                throw;
        }
        // notaFiscal is taken from the State read before the questions.
        if (outcome == Outcome::Deleted)
            return {true, state.notaFiscal};
        if (outcome == Outcome::Gone) {
            // Called again only for its effect: it throws for a row that disappeared, or shows the
            // "já foi excluído" warning.
            mayDelete(numped);
            return {};
        }
    }
    // After three rounds without a decision nothing has been deleted.
    return {};
}

} // namespace management
