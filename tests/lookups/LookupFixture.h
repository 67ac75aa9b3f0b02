/*
 * Shared setup for the pick-list tests. loadWorkshop resets the session and inserts the customers,
 * employees and orders the lists search. The helpers wait for a SearchList to finish and then read
 * one field of its loaded rows. Tests call loadWorkshop after creating their TestDatabase, and
 * call settled before every column or rowOf read.
 */
#pragma once

// The workshop the pick-list tests search: a few customers with their vehicles' orders.

#include "core/Session.h"
#include "db/Database.h"
#include "orders/OsEditorLogic.h"
#include "ui/SearchList.h"

#include <QDeadlineTimer>
#include <QStringList>
#include <QTest>

namespace testing {

inline void loadWorkshop() {
    // A fresh Session first, so nothing a previous test set survives; only the user, employee and
    // profile codes are then filled in.
    core::session() = core::Session{};
    core::session().CODUSUARIO = QStringLiteral("7");
    core::session().CODFUNC = QStringLiteral("5");
    core::session().CODPERFIL = QStringLiteral("2");
    db::exec(QStringLiteral(
        "insert into cadcliente (codcli, cliente, apelido, fantasia, cpf, cnpj, tel1, tel2) values "
        "(1, 'CONSUMIDOR', null, null, null, null, null, null),"
        "(10, 'ANA SILVA', 'NANA', null, '111.222.333-44', null, '(11)91111-1111', '(11)3111-1111'),"
        "(11, 'BRUNO SILVA', null, 'AUTO PEÇAS BRUNO', null, '12.345.678/0001-95', null, null),"
        "(12, 'JOANA O''BRIEN', null, null, '555.666.777-88', null, null, null),"
        "(13, null, 'SEM NOME', null, null, null, null, null),"
        "(14, 'ANA SILVA', null, null, '999.888.777-66', null, null, null)"));
    // Employee 7 is active but does not earn commission; 8's name holds a quote.
    db::exec(QStringLiteral("insert into cadfunc (codfunc, nome, ativo, recebecomissao) values "
                            "(5, 'JOÃO PEREIRA', 'S', 'S'), (6, 'JOSÉ LIMA', 'S', 'S'), "
                            "(7, 'JONAS SEM COMISSÃO', 'S', 'N'), (8, 'MARIA D''ÁVILA', 'S', 'S')"));
    // Customer 10 has two vehicles (one of them seen twice), 11 and 14 one each; customer
    // 1 has a service order too, and 12 only a counter sale.
    db::exec(QStringLiteral(
        "insert into pedido (numped, codcli, placa, numchassi, Marca, modelo, ano, Cor, AnoFabticacao, "
        "TipoOS, "
        "dtpedido) values "
        "(101, 10, 'ABC1234', '9BWAAAAAAAA000001', 'FIAT', 'UNO', 2015, 'PRATA', 2014, 'S', '2024-01-10'),"
        "(102, 10, 'ABC1234', '9BWAAAAAAAA000001', 'FIAT', 'UNO', 2015, 'PRATA', 2014, 'S', '2024-03-10'),"
        "(103, 10, 'DEF5678', '9BWBBBBBBBB000002', 'VW', 'GOL', 2018, 'PRETO', 2018, 'S', '2024-02-10'),"
        "(104, 11, 'GHI9012', '9BDCCCCCCCC000003', 'HONDA', 'FIT', 2020, 'AZUL', 2019, 'S', '2024-02-11'),"
        "(105, 1, 'CON0001', '9BWDDDDDDDD000004', 'GM', 'ONIX', 2021, 'BRANCO', 2021, 'S', '2024-02-12'),"
        "(106, 12, 'JKL3456', '9BWEEEEEEEE000005', 'FORD', 'KA', 2012, 'VERDE', 2012, 'B', '2024-02-13'),"
        "(107, 14, 'MNO7890', '9BWFFFFFFFF000006', 'FIAT', 'PALIO', 2010, 'CINZA', 2010, 'S', "
        "'2024-02-14')"));
}

// Waits until the list's rows (and count) have arrived.
inline bool settled(const ui::SearchList& logic) {
    // Polls every 5 ms for up to ten seconds; returns false if the list is still busy when the
    // time runs out.
    QDeadlineTimer deadline(10000);
    while (logic.isBusy() && !deadline.hasExpired())
        QTest::qWait(5);
    return !logic.isBusy();
}

// One string per record loaded into the model, in model order; a null value becomes an empty
// string.
inline QStringList column(ui::SearchList& logic, const QString& field) {
    QStringList values;
    for (const QSqlRecord& row : logic.model()->records())
        values << row.value(field).toString();
    return values;
}

// Index of the first row whose field equals value, or -1 when no row does, narrowed from qsizetype
// to int.
inline int rowOf(ui::SearchList& logic, const QString& field, const QString& value) {
    return int(column(logic, field).indexOf(value));
}

} // namespace testing
