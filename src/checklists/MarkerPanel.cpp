/*
 * A damage marker label that follows the mouse while the left button is held, stays inside its
 * parent tab, and takes its letter or is cleared from its context menu. It emits changed after
 * every letter choice, every clear and every finished drag, so its owner can read its text and
 * position.
 */
#include "checklists/MarkerPanel.h"

#include "checklists/ChecklistItems.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <algorithm>

namespace checklists {

MarkerPanel::MarkerPanel(int number, QWidget* parent) : QLabel(kUnusedMarker, parent), m_menu(new QMenu(this)) {
    setObjectName(QStringLiteral("pnlObs%1").arg(number));
    setAccessibleName(QStringLiteral("Marcação %1").arg(number));
    setFixedSize(20, 25);
    QFont letter(QStringLiteral("Liberation Sans"));
    letter.setPixelSize(21);
    letter.setBold(true);
    setFont(letter);
    setStyleSheet(QStringLiteral("color: red;"));
    setCursor(Qt::SizeAllCursor);
    for (const MarkerLetter& entry : markerLetters()) {
        // Each entry captures its own letter, so choosing it sets that letter.
        m_menu->addAction(entry.menu, this, [this, letter = entry.letter] {
            setText(letter);
            emit changed();
        });
    }
    m_menu->addAction(QStringLiteral("Limpar"), this, [this] {
        setText(kUnusedMarker);
        // A cleared marker goes back to the tab's top-left corner, where unused markers sit.
        move(0, 0);
        emit changed();
    });
}

void MarkerPanel::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return QLabel::mousePressEvent(event);
    // The grab point keeps the marker under the cursor at the same offset, instead of jumping so
    // its corner meets the cursor.
    m_grab = event->position().toPoint();
    m_dragging = true;
    raise();
}

void MarkerPanel::mouseMoveEvent(QMouseEvent* event) {
    if (!m_dragging)
        return QLabel::mouseMoveEvent(event);
    // Kept inside the tab, so a marker can always be caught again.
    QPoint place = mapToParent(event->position().toPoint()) - m_grab;
    const QWidget* tab = parentWidget();
    // max(0, …) keeps the upper bound from going negative when the tab is smaller than the marker:
    // a tab 15 px wide with a 20 px marker gives the range 0..0.
    place.setX(std::clamp(place.x(), 0, std::max(0, tab->width() - width())));
    place.setY(std::clamp(place.y(), 0, std::max(0, tab->height() - height())));
    move(place);
}

void MarkerPanel::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_dragging || event->button() != Qt::LeftButton)
        return QLabel::mouseReleaseEvent(event);
    // The last move places the marker at the release point before changed is emitted.
    mouseMoveEvent(event);
    m_dragging = false;
    emit changed();
}

void MarkerPanel::contextMenuEvent(QContextMenuEvent* event) {
    m_menu->exec(event->globalPos());
}

} // namespace checklists
