#pragma once

#include "db/Statement.h"

#include <optional>

namespace orders {

class ServiceOrder;

// "SERVIÇO EM GARANTIA" of the open order: it turns to "SIM" only against an earlier order of the
// vehicle still under warranty, or through a release an authorised colleague recorded.
class WarrantyFlag {
public:
    // At most five counted, invoiced, non-warranty, non-bonus earlier orders of the plate (compared
    // without its dash), newest first, whose invoice is no older than their type's days (90 without a
    // type or with 0 days); diferenca is the days left. An order without a type is listed twice, once
    // with its days figure and once with 0, as the list has always shown it.
    static db::Statement candidates(const QString& placa, qlonglong numped);

    // The user picked "SIM": without a plate or kilometres, or without an earlier order when the user
    // does not want a release, the flag goes back to "N" at once (with its message). Otherwise the
    // earlier orders to list, maybe none when a release is wanted.
    static std::optional<db::Statement> verifica(ServiceOrder& order, const QString& placa,
                                                 const QString& km);
    // The flag back to "N", stored.
    static void recusa(ServiceOrder& order);
    // Whether a release gave the order its warranty.
    static bool liberado(qlonglong numped);
    // A release recorded for the order sets its flag to "SIM"; false when there is none.
    static bool aplicaLiberacao(ServiceOrder& order);
    // The flag to "SIM", stored: the order is a warranty service.
    static void concede(ServiceOrder& order);
};

} // namespace orders
