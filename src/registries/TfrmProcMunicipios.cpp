/*
 * Lists municipalities in a lookup window whose search field upper-cases typed text, opening with
 * an empty search. Choosing a row passes that row's record to the callback given at construction.
 */
#include "registries/TfrmProcMunicipios.h"

#include "ui/LetterCase.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>

namespace registries {

TfrmProcMunicipios::TfrmProcMunicipios(std::function<void(const QSqlRecord&)> chosen, QWidget* parent)
    : LookupWindow(QStringLiteral("Procura de Municípios"), QStringLiteral("DIGITE O MUNICÍPIO"), parent),
      m_chosen(std::move(chosen)), m_logic(this) {
    setObjectName(QStringLiteral("frmProcMunicipios"));
    searchField()->setObjectName(QStringLiteral("MaskEdit2"));
    ui::convertAsTyped(searchField(), ui::LetterCase::Upper);
    setLogic(m_logic);
    grid()->setMinimumSize(560, 380);
    m_logic.search(QString());
}

bool TfrmProcMunicipios::choose(int row) {
    // An out-of-range row returns false without calling the callback.
    if (row < 0 || row >= m_logic.model()->rowCount())
        return false;
    m_chosen(m_logic.model()->record(row));
    return true;
}

} // namespace registries
