/*
 * Customer search list for the order editor. kCondition matches the text in five customer columns;
 * pageStatement reads pages in name order and countStatement counts the same matches. pick writes
 * the chosen customer's code into the editor's order and runs the editor's customer lookup.
 */
#include "lookups/ClientPickerLogic.h"

#include "db/Columns.h"
#include "db/Database.h"
#include "orders/OrderEditor.h"
#include "orders/ServiceOrder.h"
#include "ui/Interaction.h"

namespace lookups {

namespace {

namespace cadcliente = db::col::cadcliente;

const QString kCondition = QStringLiteral(
    " (cliente like concat('%', ?, '%') or apelido like concat('%', ?, '%') or fantasia like concat('%', ?, "
    "'%') or cpf like concat('%', ?, '%') or cnpj like concat('%', ?, '%'))");

// One copy of the prepared text for each of kCondition's five placeholders.
QVariantList conditionValues(const QString& text) {
    return QVariantList(5, db::likeText(text));
}

} // namespace

ClientPickerLogic::ClientPickerLogic(orders::OrderEditor& editor, QObject* parent)
    : ui::SearchList({{QStringLiteral("CÓDIGO"), cadcliente::codcli},
                      {QStringLiteral("CLIENTE"), cadcliente::cliente},
                      {QStringLiteral("APELIDO"), cadcliente::apelido},
                      {QStringLiteral("FANTASIA"), cadcliente::fantasia},
                      {QStringLiteral("CNPJ"), cadcliente::cnpj},
                      {QStringLiteral("CPF"), cadcliente::cpf}},
                     kPageSize, parent),
      m_editor(editor) {
    m_editor.customerPickerOpened();
    search(QString());
}

QString ClientPickerLogic::quantidade(qlonglong count) {
    // Pads with zeros to at least two digits; a count of 123 stays "QUANTIDADE: 123".
    return QStringLiteral("QUANTIDADE: %1").arg(count, 2, 10, QLatin1Char('0'));
}

db::Statement ClientPickerLogic::pageStatement(const QString& text, const QSqlRecord* after) const {
    // The grid's columns only: the search index holds them all, so no page reads the table.
    db::Statement page{
        QStringLiteral("select codcli, cliente, apelido, fantasia, cnpj, cpf from cadcliente where") +
            kCondition,
        conditionValues(text)};
    // Later pages continue after the previous page's last customer by name and code. The order by
    // below must stay cliente, codcli for these keys, so that no rows are skipped or repeated.
    if (after) {
        const db::Statement next =
            ui::rowsAfter(cadcliente::cliente, cadcliente::codcli, after->value(cadcliente::cliente),
                          after->value(cadcliente::codcli));
        page.sql += next.sql;
        page.values += next.values;
    }
    page.sql += QStringLiteral(" order by cliente, codcli limit %1").arg(pageSize());
    return page;
}

std::optional<db::Statement> ClientPickerLogic::countStatement(const QString& text) const {
    return db::Statement{QStringLiteral("select count(*) from cadcliente where") + kCondition,
                         conditionValues(text)};
}

bool ClientPickerLogic::pick(int row) {
    // A row outside the loaded model is refused without touching the editor.
    if (row < 0 || row >= model()->rowCount())
        return false;
    try {
        m_editor.order().setCustomerCodeText(model()->record(row).value(cadcliente::codcli).toString());
        m_editor.ProcuraCliente();
    } catch (const db::Error& error) {
        ui::showError(error.message());
        return false;
    }
    return true;
}

} // namespace lookups
