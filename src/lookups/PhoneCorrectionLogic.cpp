/*
 * Reads and overwrites one of the order's customer's two phone numbers, the one chosen by the
 * editor's Telefone value, then reloads the customer so the order shows the new number.
 */
#include "lookups/PhoneCorrectionLogic.h"

#include "db/Columns.h"
#include "db/Database.h"
#include "orders/OrderEditor.h"
#include "orders/ServiceOrder.h"
#include "ui/Interaction.h"

#include <QSqlQuery>

namespace lookups {

namespace {
namespace cadcliente = db::col::cadcliente;
} // namespace

QString PhoneCorrectionLogic::column() const {
    // Any Telefone other than 1 picks tel2.
    return m_editor.Telefone() == 1 ? cadcliente::tel1 : cadcliente::tel2;
}

QString PhoneCorrectionLogic::currentNumber() const {
    const QSqlRecord& customer = m_editor.order().customer();
    return customer.isEmpty() ? QString() : customer.value(column()).toString();
}

bool PhoneCorrectionLogic::salvar(const QString& number) {
    orders::ServiceOrder& order = m_editor.order();
    // With no customer, codcli is null, and codcli=NULL matches no row in SQL.
    const QVariant codcli =
        order.customer().isEmpty() ? QVariant() : order.customer().value(cadcliente::codcli);
    try {
        // The column name is spliced in with arg because placeholders cannot name columns; it
        // comes only from the two constants.
        db::exec(QStringLiteral("update cadcliente set %1=? where codcli=?").arg(column()), {number, codcli});
        order.reloadCustomer();
    } catch (const db::Error& error) {
        ui::showError(error.message());
        // On a database error the message is shown and the reload is skipped.
        return false;
    }
    return true;
}

} // namespace lookups
