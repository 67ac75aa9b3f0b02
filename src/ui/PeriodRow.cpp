/*
 * Builds the period row, two calendar date edits and a search button, and wires it to a
 * PeriodSearchList. It replaces the plain text-changed search that LookupWindow::setLogic connects
 * with one that first sets the list's period from both dates.
 */
#include "ui/PeriodRow.h"

#include "ui/PeriodSearchList.h"
#include "ui/TfrmModelo.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ui {

namespace {

QDateEdit* dateField(const QString& name, const QDate& date, QWidget* parent) {
    auto* edit = new QDateEdit(date, parent);
    edit->setObjectName(name);
    edit->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edit->setCalendarPopup(true);
    return edit;
}

} // namespace

PeriodRow makePeriodRow(const QDate& from, const QDate& to, QWidget* parent) {
    // The layout is created without a parent, so it is owned only once the caller adds it to
    // another layout.
    PeriodRow row{new QHBoxLayout, dateField(QStringLiteral("dt1"), from, parent),
                  dateField(QStringLiteral("dt2"), to, parent),
                  new QPushButton(QStringLiteral("Pesquisar"), parent)};
    row.pesquisar->setAutoDefault(false);
    row.layout->addWidget(captionLabel(QStringLiteral("PERÍODO"), parent));
    row.layout->addWidget(row.dt1);
    row.layout->addWidget(row.dt2);
    row.layout->addWidget(row.pesquisar);
    row.layout->addStretch();
    return row;
}

void searchOnPeriod(const PeriodRow& row, QLineEdit* text, PeriodSearchList& list, bool onDates) {
    // The list is captured by reference, and each connection uses the list as its context, so the
    // connections go when the list is destroyed.
    const auto search = [row, text, &list] {
        list.setPeriod(row.dt1->date(), row.dt2->date());
        list.search(text->text());
    };
    // Without this disconnect, each keystroke would run two searches, one of them with the old
    // period.
    QObject::disconnect(text, &QLineEdit::textChanged, &list, &SearchList::search);
    QObject::connect(text, &QLineEdit::textChanged, &list, search);
    QObject::connect(row.pesquisar, &QPushButton::clicked, &list, search);
    if (onDates) {
        QObject::connect(row.dt1, &QDateEdit::dateChanged, &list, search);
        QObject::connect(row.dt2, &QDateEdit::dateChanged, &list, search);
    }
}

} // namespace ui
