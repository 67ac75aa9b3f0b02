#pragma once

#include "ui/SearchList.h"

#include <QDate>

namespace ui {

// A search list over a period, both ends included, that opens on the last thirty days of the
// workstation's calendar. The derived list searches once it is built.
class PeriodSearchList : public SearchList {
    Q_OBJECT
public:
    QDate from() const { return m_from; }
    QDate to() const { return m_to; }
    void setPeriod(const QDate& from, const QDate& to);

protected:
    // pageSize 0: every row at once.
    PeriodSearchList(QList<SearchColumn> columns, QObject* parent, int pageSize = 0);

private:
    QDate m_from;
    QDate m_to;
};

} // namespace ui
