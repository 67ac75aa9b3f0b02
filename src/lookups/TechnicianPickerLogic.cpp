/*
 * Backs the technician picker. It builds the single statement that lists commission-earning
 * employees by name. On a pick it passes the chosen row's employee code to the order editor. The
 * first search starts as soon as the logic is built, and pick() shows a database error to the user
 * and returns false instead of letting it escape.
 */
#include "lookups/TechnicianPickerLogic.h"

#include "db/Columns.h"
#include "db/Database.h"
#include "orders/OrderEditor.h"
#include "orders/ServiceOrder.h"
#include "ui/Interaction.h"

namespace lookups {

namespace {
namespace cadfunc = db::col::cadfunc;
} // namespace

TechnicianPickerLogic::TechnicianPickerLogic(orders::OrderEditor& editor, QObject* parent)
    : ui::SearchList({{QStringLiteral("CÓDIGO"), cadfunc::codfunc}, {QStringLiteral("NOME"), cadfunc::nome}},
                     0, parent),
      m_editor(editor) {
    search(QString());
}

// The after row is ignored. Because the base was given a page size of 0, only this first-page
// statement is ever asked for.
db::Statement TechnicianPickerLogic::pageStatement(const QString& text, const QSqlRecord*) const {
    // A workshop has a few dozen employees: one statement, no pages.
    return {QStringLiteral("select * from cadfunc where nome like concat(?, '%') and recebecomissao='S' "
                           "order by nome"),
            {db::likeText(text)}};
}

bool TechnicianPickerLogic::pick(int row) {
    // An index outside the model leaves the editor untouched and returns false. For example, row 5
    // of a five-row list is refused.
    if (row < 0 || row >= model()->rowCount())
        return false;
    try {
        // The code is read from the chosen record as text. setTecnico may throw db::Error, which
        // is caught below.
        m_editor.setTecnico(model()->record(row).value(cadfunc::codfunc).toString());
    } catch (const db::Error& error) {
        ui::showError(error.message());
        return false;
    }
    return true;
}

} // namespace lookups
