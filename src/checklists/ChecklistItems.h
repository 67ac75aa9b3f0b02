#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace checklists {

// One drop-down of the item tabs: the caption over it and the checklist column it stores.
struct InspectionItem {
    QString tab;
    QString caption;
    QString column;
};

// The drop-downs of the "INTERIOR", "DIANTEIRA" and "TRASEIRA" tabs in their order on screen;
// "DIFUSOR DE AR" stands on two tabs over the one column.
const QList<InspectionItem>& inspectionItems();
QStringList itemTabs();

// An entry of a drop-down: what it shows and the code it stores.
struct Choice {
    QString shown;
    QString code;
};
// "NENHUM" stores "X", except for the seats' damage, whose "NENHUM" is the empty text.
QList<Choice> itemChoices(const QString& column);
QList<Choice> protectionChoices();

// The damage markers on the car drawing.
inline constexpr int kMarkers = 40;
// Markers beyond this count are not set to "X" when a checklist is opened: older rows keep their
// own value in them until the first save.
inline constexpr int kNormalisedMarkers = 20;
inline const QString kUnusedMarker = QStringLiteral("X");
struct MarkerLetter {
    QString menu;   // the entry of the marker's menu
    QString letter; // its caption and stored code
};
// "Amassado", "Riscado", "Quebrado", "Faltante".
const QList<MarkerLetter>& markerLetters();
QString markerColumn(int marker);  // Obs1 .. Obs40
QString markerXColumn(int marker); // ObsX1 ..
QString markerYColumn(int marker); // ObsY1 ..

// The fuel bar's width in pixels for a level of 0 to 100: 165 pixels for a full tank, rounded to
// the nearest pixel with a half going to the even one (50 gives 82).
int fuelBarWidth(int level);

} // namespace checklists
