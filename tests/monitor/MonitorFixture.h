/*
 * Inserts rows of the workshop schema through db::exec for the monitor and attendance tests. Each
 * helper writes one table, with fixed filler values and only the varied fields bound as
 * parameters. Every order and defect belongs to customer 40, and every request to bay 3. Callers
 * therefore add an order, then its defect, then requests that point at the defect's id. The
 * helpers that return a value return the new row's lastInsertId.
 */
#pragma once

#include "db/Database.h"

#include <QSqlQuery>

// Small rows of the workshop for the monitor's tests.
namespace testing::monitor {

// An open internal service order of the yard.
inline void addOrder(qlonglong numped, const QString& status = QStringLiteral("I"),
                     const QVariant& placa = QStringLiteral("ABC1D23"),
                     const QString& dtpedido = QStringLiteral("2024-05-02")) {
    // Insert ignore lets every order share customer 40, so a second call does not fail on a
    // duplicate key.
    db::exec(
        QStringLiteral("insert ignore into cadcliente (codcli, cliente, tel1, endereco, numero, cidade, uf) "
                       "values (40, 'MARIA SOUZA', '1133334444', 'RUA A', '10', 'SANTOS', 'SP')"));
    db::exec(QStringLiteral(
                 "insert into pedido (numped, codcli, status, placa, marca, modelo, cor, tipopedido, TipoOS, "
                 "dtpedido, vlliquido, vldesconto, Sequencia) values (?, 40, ?, ?, 'FIAT', 'UNO', "
                 "'PRATA', 'I', 'S', ?, 1234.5, 0, 0)"),
             {numped, status, placa, dtpedido});
}

// A product with its stock and its price thresholds.
inline void addProduct(qlonglong codprod, const QString& revenda = QStringLiteral("S"), double estoque = 10,
                       double pcusto = 0, double lucrozero = 0, double menorpreco = 0) {
    db::exec(QStringLiteral(
                 "insert into cadprod (codprod, descricao, und, revenda, qtestoque, punit, pcusto, "
                 "lucrozero, vlmenorpreco) values (?, 'PASTILHA DE FREIO', 'UN', ?, ?, 33.33, ?, ?, ?)"),
             {codprod, revenda, estoque, pcusto, lucrozero, menorpreco});
}

// A defect of the order on a bay.
inline qlonglong addDefect(qlonglong numped, const QString& status = QStringLiteral("M"), int codbox = 3) {
    // Bay 3 is created with ignore because requests always name bay 3 and a test may add several
    // defects.
    db::exec(QStringLiteral("insert ignore into cadbox (CodBox, Descricao) values (3, 'ELÉTRICA 2')"));
    return db::exec(QStringLiteral("insert into problemaitens (numped, codcli, status, CodBox, ObsMecanico) "
                                   "values (?, 40, ?, ?, 'TROCAR PASTILHAS')"),
                    {numped, status, codbox})
        .lastInsertId()
        .toLongLong();
}

// A parts request made `minutos` ago on the server's clock (`dias` days back).
inline qlonglong addRequest(qlonglong numped, qlonglong codprod, qlonglong codproblema,
                            const QString& status = QStringLiteral("P"), int minutos = 0, int dias = 0,
                            double qt = 1, double ptabela = 33.33) {
    // The date and the time are computed separately. With minutos=30 and dias=1, the row gets
    // yesterday's date and a time 30 minutes before now. Minutos alone never moves the date.
    return db::exec(QStringLiteral(
                        "insert into solicitacaoitens (numped, codproblema, codbox, codprod, qt, ptabela, "
                        "dtsolicitacao, hrsolicitacao, codusur, usuario, status) values (?, ?, 3, ?, ?, ?, "
                        "current_date - interval ? day, subtime(current_time, sec_to_time(? * 60)), 9, "
                        "'MECANICO', ?)"),
                    {numped, codproblema, codprod, qt, ptabela, dias, minutos, status})
        .lastInsertId()
        .toLongLong();
}

} // namespace testing::monitor
