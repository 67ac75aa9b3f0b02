#pragma once

#include <QLabel>

class QMenu;

namespace checklists {

// A damage marker on the car drawing: its letter in bold red, dragged with the mouse to where
// the damage is, its letter chosen from its own menu ("Limpar" puts it back in the corner).
class MarkerPanel : public QLabel {
    Q_OBJECT
public:
    MarkerPanel(int number, QWidget* parent);

    QMenu* menu() const { return m_menu; }

Q_SIGNALS:
    void changed();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QMenu* m_menu;
    QPoint m_grab; // where the press caught the marker, in its own pixels
    bool m_dragging = false;
};

} // namespace checklists
