#include "lookups/PhoneCorrectionLogic.h"

#include "db/Database.h"
#include "orders/OsEditorLogic.h"
#include "ui/Interaction.h"

#include <QSqlQuery>

namespace lookups {

QString PhoneCorrectionLogic::column() const {
    return m_editor.Telefone == 1 ? QStringLiteral("tel1") : QStringLiteral("tel2");
}

QString PhoneCorrectionLogic::currentNumber() const {
    return m_editor.qryClientes.isEmpty() ? QString() : m_editor.qryClientes.value(column()).toString();
}

bool PhoneCorrectionLogic::salvar(const QString& number) {
    const QVariant codcli =
        m_editor.qryClientes.isEmpty() ? QVariant() : m_editor.qryClientes.value(QStringLiteral("codcli"));
    try {
        db::exec(QStringLiteral("update cadcliente set %1=? where codcli=?").arg(column()), {number, codcli});
        QSqlQuery customer = db::exec(QStringLiteral("select * from cadcliente where codcli=?"), {codcli});
        m_editor.qryClientes = customer.next() ? customer.record() : QSqlRecord();
    } catch (const db::Error& error) {
        ui::showError(error.message());
        return false;
    }
    Q_EMIT m_editor.customerChanged();
    return true;
}

} // namespace lookups
