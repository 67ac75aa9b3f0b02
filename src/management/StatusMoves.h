#pragma once

#include <QString>

namespace management {

// What the order list's context menu does to the current order.
enum class Move {
    AguardandoRetirada,
    AguardandoAprovacao,
    Aprovar,
    AguardandoPeca,
    Entregue,
    Reabrir,
    InformarFinalizacao,
    HistoricoVeiculo,
};

// The list's copy of an order: it decides which entries the menu offers, never whether a move
// is made (the move reads the order again).
struct ListedOrder {
    qlonglong numped = 0;
    QString status;
    QString tipopedido;
    bool faturado = false; // dtfatura not empty
    QString placa;
};

// Whether the menu offers the move for that row.
bool menuEnabled(Move move, const ListedOrder& row);

// Only a plate with a digit has a history to show.
bool hasVehicleHistory(const QString& placa);

// The moves of an order through its statuses. Each reads the order as stored, refuses with its
// own message, asks, and then in one transaction reads it again locked, writes the new status
// only over the status and type it found, logs it, queues it and appends the history line. A
// refusal found inside the transaction is shown after it ends. Returns true when the order
// moved (the list must be refreshed). Throws db::Error, also when the order is gone.
class StatusMoves {
public:
    static bool run(Move move, qlonglong numped);

    static bool aguardandoRetirada(qlonglong numped) { return run(Move::AguardandoRetirada, numped); }
    static bool aguardandoAprovacao(qlonglong numped) { return run(Move::AguardandoAprovacao, numped); }
    static bool aprovar(qlonglong numped) { return run(Move::Aprovar, numped); }
    static bool aguardandoPeca(qlonglong numped) { return run(Move::AguardandoPeca, numped); }
    static bool entregue(qlonglong numped) { return run(Move::Entregue, numped); }
    static bool reabrir(qlonglong numped) { return run(Move::Reabrir, numped); }
    // Flags the order for the customer to be called; always true.
    static bool informarFinalizacao(qlonglong numped);
};

} // namespace management
