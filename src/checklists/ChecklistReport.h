#pragma once

#include <QList>
#include <QSqlRecord>
#include <QString>
#include <optional>

class QPagedPaintDevice;
class QPainter;

namespace checklists {

// The preview's title and the PDF's name.
inline const QString kReportTitle = QStringLiteral("Check List");

// A damage letter on the page, in band pixels (the band starts 38,38 from the sheet's corner).
struct PrintedMarker {
    QString letter;
    int left = 0;
    int top = 0;
};

// What one filled page shows.
struct ChecklistPage {
    QSqlRecord header;    // cliente, tel1, cor, placa, kilometragem, modelo, marca
    QSqlRecord checklist; // the checklist row
    QList<PrintedMarker> markers;
    int fuelWidth = 0; // pixels of the red bar, 0 to 165
};

// A marker of the filling window (its caption and its place on the drawing's tab): printed only
// when it was given a letter and moved down from the tab's corner.
std::optional<PrintedMarker> windowMarker(const QString& caption, int left, int top);
// A stored marker: printed wherever it stands once it has a letter other than "X", its corner too.
std::optional<PrintedMarker> storedMarker(const QString& letter, int left, int top);

// The stored checklist as the closed-order reprint shows it: its header, its markers, its fuel
// level. Throws db::Error.
ChecklistPage storedPage(qlonglong codCheck);

// The A4 page, drawn at its pixel places whatever the device's margins.
void renderChecklist(const ChecklistPage& page, QPagedPaintDevice& device, QPainter& painter);
// The paper form to fill by hand: the same page without data, with lines to write on.
void renderBlankChecklist(QPagedPaintDevice& device, QPainter& painter);

} // namespace checklists
