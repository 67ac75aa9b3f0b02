/*
 * Holds the period a PeriodSearchList filters by. It starts thirty days before today on the
 * workstation clock, e.g. 1 March to 31 March. setPeriod only stores the dates, and the next
 * search uses them.
 */
#include "ui/PeriodSearchList.h"

#include "db/Clock.h"

namespace ui {

PeriodSearchList::PeriodSearchList(QList<SearchColumn> columns, QObject* parent, int pageSize)
    : SearchList(std::move(columns), pageSize, parent),
      m_from(db::clock().workstationNow().date().addDays(-30)), m_to(db::clock().workstationNow().date()) {}

void PeriodSearchList::setPeriod(const QDate& from, const QDate& to) {
    m_from = from;
    m_to = to;
}

} // namespace ui
