#pragma once

#include <QDate>

class QDateEdit;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QWidget;

namespace ui {

class PeriodSearchList;

// "PERÍODO" with its two dates (dt1, dt2: typed or picked from a calendar) and "Pesquisar", as the
// windows that list a period show them.
struct PeriodRow {
    QHBoxLayout* layout;
    QDateEdit* dt1;
    QDateEdit* dt2;
    QPushButton* pesquisar;
};
PeriodRow makePeriodRow(const QDate& from, const QDate& to, QWidget* parent);
// The list searches the period and the text on "Pesquisar" and as the text is typed, and with
// onDates as soon as a date is picked too.
void searchOnPeriod(const PeriodRow& row, QLineEdit* text, PeriodSearchList& list, bool onDates);

} // namespace ui
