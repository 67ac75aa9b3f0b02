#pragma once

#include <QtGlobal>

namespace management {

// What a deletion did, for the caller's notice.
struct Deletion {
    bool excluido = false;   // the order was deleted (the list must be searched again)
    bool notaFiscal = false; // a fiscal note had been issued for it
};

// Deletes the order after the user's confirmation: every question (the lot, the later inventory,
// the fiscal note) is asked before anything is written, then every write runs in one transaction
// with the order row locked. A budget never took stock and gives none back; any other order gives
// back exactly what its merchandise lines took. An order already gone or already deleted is refused.
// The cancellation term and the e-mail notice are the caller's. Throws db::Error.
class OrderDeletion {
public:
    // The question "Tem certeza..." is asked by run(); the term is shown before it by the caller.
    static Deletion run(qlonglong numped);
    // False, with the message shown, when the order is gone or already deleted.
    static bool mayDelete(qlonglong numped);
};

} // namespace management
