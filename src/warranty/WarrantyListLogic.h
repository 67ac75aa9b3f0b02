#pragma once

#include "db/Statement.h"
#include "warranty/LoginLiberacaoLogic.h"

#include <QSqlRecord>
#include <QString>

namespace warranty {

// The earlier orders that may carry a new order's warranty, and the release of one of them.
class WarrantyListLogic {
public:
    // The earlier order's lines, defects, refused parts requests and staff.
    static db::Statement items(const QVariant& numped);
    static db::Statement defects(const QVariant& numped);
    static db::Statement refusedParts(const QVariant& numped);
    static db::Statement staff(const QVariant& numped, const QString& tipo);

    enum class Pick { Linked, DaysExceeded, KmExceeded };
    // The user picks the earlier order: refused, with its message, when its days ran out or the
    // vehicle ran more than 10.000 km since; else the new order is linked to it. kmNovo is the new
    // order's kilometres as typed; a text that is no number is refused by db::Error.
    static Pick escolher(const QSqlRecord& anterior, const QString& kmNovo, qlonglong numped);

    // A release of this customer and earlier order that no order has used yet.
    static bool liberacaoLivre(qlonglong codcli, qlonglong pedido);
};

// The release being recorded: who consented, for which customer, earlier and new order.
struct NovaLiberacao {
    Liberacao quem;
    QVariant codcli;
    QVariant pedido;
    QVariant numPedDestino;
};

// "Liberação de Garantia": records the release with its justification, marked used at once by the
// logged-in user.
class ReleaseLogic {
public:
    static constexpr int kJustificativa = 150;
    // The customer as the window shows it: name, address, city, district, document and phone.
    static QSqlRecord cliente(const QVariant& codcli);
    // False, with the message shown, when the justification is too short; throws db::Error when the
    // row is refused (the window stays open).
    static bool salvar(const NovaLiberacao& liberacao, const QString& justificativa);
};

} // namespace warranty
