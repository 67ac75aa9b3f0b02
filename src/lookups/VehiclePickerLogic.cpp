#include "lookups/VehiclePickerLogic.h"

#include "orders/OsEditorLogic.h"
#include "ui/TextHelpers.h"

namespace lookups {

VehiclePickerLogic::VehiclePickerLogic(orders::OsEditorLogic& editor, QObject* parent)
    : ui::SearchList({{QStringLiteral("PLACA"), QStringLiteral("placa")},
                      {QStringLiteral("CHASSI"), QStringLiteral("numchassi")},
                      {QStringLiteral("MARCA"), QStringLiteral("marca")},
                      {QStringLiteral("MODELO"), QStringLiteral("modelo")},
                      {QStringLiteral("ANO"), QStringLiteral("ano")}},
                     0, parent),
      m_editor(editor), m_codcli(ui::SoNumeros(editor.codCliText()).toLongLong()) {
    search(QString());
    m_filtered = true;
}

db::Statement VehiclePickerLogic::pageStatement(const QString& text, const QSqlRecord*) const {
    // One customer's orders through the customer index: no pages.
    if (!m_filtered)
        return {orders::OsEditorLogic::vehiclesStatement(), {m_codcli}};
    return {QStringLiteral("select placa, marca, modelo, ano, numchassi from pedido "
                           "where (placa is not null or marca is not null) and codcli=? "
                           "and (placa like concat('%', ?, '%') or numchassi like concat('%', ?, '%')) "
                           "group by placa, numchassi order by marca"),
            {m_codcli, text, text}};
}

bool VehiclePickerLogic::pick(int row) {
    if (row < 0 || row >= model()->rowCount())
        return false;
    const QSqlRecord& vehicle = model()->record(row);
    for (const char* column : {"placa", "modelo", "ano", "Marca"})
        m_editor.setField(QString::fromLatin1(column), vehicle.value(QString::fromLatin1(column)));
    Q_EMIT m_editor.orderChanged();
    return true;
}

} // namespace lookups
