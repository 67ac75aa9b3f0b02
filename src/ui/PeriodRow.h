#pragma once

#include <QDate>

class QDateEdit;
class QHBoxLayout;
class QPushButton;
class QWidget;

namespace ui {

// "PERÍODO" with its two dates (dt1, dt2: typed or picked from a calendar) and "Pesquisar", as the
// windows that list a period show them.
struct PeriodRow {
    QHBoxLayout* layout;
    QDateEdit* dt1;
    QDateEdit* dt2;
    QPushButton* pesquisar;
};
PeriodRow makePeriodRow(const QDate& from, const QDate& to, QWidget* parent);

} // namespace ui
