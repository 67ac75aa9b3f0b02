/*
 * Decides the open order's warranty flag: it builds the query of earlier orders of the same plate
 * still inside their warranty days, checks the plate and kilometres before that list is offered,
 * and sets or clears the flag column. verifica is the entry point when the user picks "SIM": it
 * either returns the statement for the caller to run and show, or clears the flag itself through
 * recusa. aplicaLiberacao sets the flag through concede only when a row in liberacoes names the
 * order as its destination. Each change to the flag is a ServiceOrder::setValue followed at once
 * by post, so it is stored as soon as it changes.
 */
#include "orders/WarrantyFlag.h"

#include "db/Codes.h"
#include "db/Columns.h"
#include "db/Database.h"
#include "orders/ServiceOrder.h"
#include "ui/Interaction.h"
#include "ui/TextHelpers.h"

namespace orders {

namespace col = db::col;

namespace {

const QString kAtencao = QStringLiteral("Atenção");

// The columns both halves list, with the days figure each half gives.
QString candidateHalf(const QString& dias, const QString& join, const QString& condition) {
    // %1 is the days expression used for the days left, %2 the Dias column listed (0 for the fixed
    // 90-day half, otherwise cadgarantia.Dias as stored). Each half binds two values, the plate
    // and the order to leave out. Example: an order invoiced 10 days ago whose type gives 30 days
    // has adddate 20 days ahead, so diferenca is 20.
    return QStringLiteral(
               "select pedido.placa, pedido.numped, pedido.dtpedido, pedido.kilometragem, "
               "pedido.obsinterna, pedido.osgarantia, pedido.vlliquido, pedido.dtfatura, "
               "datediff(adddate(pedido.dtfatura, %1), current_date) diferenca, %2 Dias from pedido %3 "
               "where pedido.estatistica='S' and pedido.osgarantia='N' and pedido.tipopedido<>'B' "
               "and pedido.placa_sem_traco = replace(?, '-', '') and %4 and pedido.numped<>? "
               "group by pedido.numped")
        .arg(dias, dias == QLatin1String("90") ? QStringLiteral("0") : QStringLiteral("cadgarantia.Dias"),
             join, condition);
}

// The message is shown before the flag is cleared and posted, so the user reads why before the
// field changes back.
void semGarantia(ServiceOrder& order, const QString& text) {
    ui::interaction().message(kAtencao, text, ui::Icon::Warning);
    WarrantyFlag::recusa(order);
}

} // namespace

// The halves are joined with union all, so a row that matches both comes back twice, and the order
// by and limit act on the combined rows. The bound values repeat because each half has its own
// plate and numped placeholders, in that order.
db::Statement WarrantyFlag::candidates(const QString& placa, qlonglong numped) {
    // A type saved with 0 days counts as 90, in the filter and in the days left alike.
    const QString dias = QStringLiteral("ifnull(nullif(cadgarantia.Dias, 0), 90)");
    return {candidateHalf(
                dias, QStringLiteral("left join cadgarantia on pedido.codGarantia = cadgarantia.CodGarantia"),
                QStringLiteral("datediff(current_date, pedido.dtfatura) <= ") + dias) +
                QStringLiteral(" union all ") +
                candidateHalf(QStringLiteral("90"), QString(),
                              QStringLiteral(
                                  "pedido.codGarantia=0 and datediff(current_date, pedido.dtfatura) <= 90")) +
                QStringLiteral(" order by numped desc limit 5"),
            {placa.trimmed(), numped, placa.trimmed(), numped}};
}

std::optional<db::Statement> WarrantyFlag::verifica(ServiceOrder& order, const QString& placa,
                                                    const QString& km) {
    // The plate is checked before the kilometres, and each failure clears the flag and returns
    // nothing.
    if (placa.trimmed().isEmpty()) {
        semGarantia(order, QStringLiteral("Por favor, informar a placa antes de prosseguir"));
        return std::nullopt;
    }
    // A reading that is 0, or that toLongLong cannot read (it then gives 0), counts as no
    // kilometres.
    if (ui::SoNumeros(km).toLongLong() == 0) {
        semGarantia(order, QStringLiteral("Por favor, informar a kilometragem antes de prosseguir"));
        return std::nullopt;
    }
    const qlonglong numped = order.number();
    db::Statement anteriores = candidates(placa, numped);
    // The statement runs here only to see whether any row exists; the caller gets the same
    // statement to run again and list.
    if (db::exec(anteriores.sql, anteriores.values).next())
        return anteriores;
    // The flag is cleared before the question, so it stays "N" even when the user accepts; the
    // statement returned then lists no rows.
    recusa(order);
    if (ui::interaction().question(
            kAtencao,
            QStringLiteral("Não há garantias diponíveis para essa placa. Quer liberar mesmo assim?")))
        return anteriores;
    return std::nullopt;
}

void WarrantyFlag::recusa(ServiceOrder& order) {
    order.setValue(col::pedido::osgarantia, codes::Nao);
    order.post();
}

// An invalid scalar means no liberacoes row has this order as NumPedDestino.
bool WarrantyFlag::liberado(qlonglong numped) {
    return db::scalar(QStringLiteral("select 1 from liberacoes where NumPedDestino=? limit 1"), {numped})
        .isValid();
}

bool WarrantyFlag::aplicaLiberacao(ServiceOrder& order) {
    if (!liberado(order.number()))
        return false;
    concede(order);
    return true;
}

void WarrantyFlag::concede(ServiceOrder& order) {
    order.setValue(col::pedido::osgarantia, codes::Sim);
    order.post();
}

} // namespace orders
