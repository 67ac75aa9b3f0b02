#include "checklists/CarDrawing.h"

#include <QPainter>
#include <QPainterPath>

namespace checklists {

namespace {

// A side view in a box 290 x 78, the nose to the left when facingLeft.
void sideView(QPainter& p, const QRectF& box, bool facingLeft) {
    p.save();
    p.translate(box.topLeft());
    if (!facingLeft) {
        p.translate(box.width(), 0);
        p.scale(-1, 1);
    }
    QPainterPath body;
    body.moveTo(8, 58);
    body.lineTo(4, 42);
    body.quadTo(6, 32, 30, 30);
    body.lineTo(78, 26);
    body.quadTo(100, 6, 140, 4);
    body.lineTo(196, 4);
    body.quadTo(222, 6, 240, 26);
    body.lineTo(276, 30);
    body.quadTo(288, 34, 286, 58);
    body.closeSubpath();
    p.drawPath(body);
    // Windows, doors and the wheels.
    QPainterPath glass;
    glass.moveTo(90, 27);
    glass.quadTo(108, 10, 140, 9);
    glass.lineTo(160, 9);
    glass.lineTo(160, 27);
    glass.closeSubpath();
    glass.moveTo(166, 9);
    glass.lineTo(194, 9);
    glass.quadTo(214, 12, 230, 27);
    glass.lineTo(166, 27);
    glass.closeSubpath();
    p.drawPath(glass);
    p.drawLine(QPointF(163, 27), QPointF(163, 56));
    p.drawLine(QPointF(95, 30), QPointF(98, 56));
    p.drawLine(QPointF(232, 30), QPointF(228, 56));
    p.setBrush(Qt::white);
    for (double x : {60.0, 236.0}) {
        p.drawEllipse(QPointF(x, 58), 17, 17);
        p.drawEllipse(QPointF(x, 58), 8, 8);
    }
    p.restore();
}

// Seen from above, the nose to the left, in a box 290 x 100.
void topView(QPainter& p, const QRectF& box) {
    p.save();
    p.translate(box.topLeft());
    p.drawRoundedRect(QRectF(4, 10, 282, 80), 30, 26);
    p.drawRoundedRect(QRectF(78, 18, 150, 64), 14, 14); // the roof and its pillars
    p.drawLine(QPointF(78, 24), QPointF(58, 14));
    p.drawLine(QPointF(78, 76), QPointF(58, 86));
    p.drawLine(QPointF(228, 24), QPointF(248, 14));
    p.drawLine(QPointF(228, 76), QPointF(248, 86));
    p.drawLine(QPointF(40, 20), QPointF(40, 80)); // the bonnet's edge
    p.drawLine(QPointF(262, 22), QPointF(262, 78));
    for (double x : {50.0, 226.0}) { // the wheels under the body
        p.drawRect(QRectF(x, 2, 30, 8));
        p.drawRect(QRectF(x, 90, 30, 8));
    }
    p.restore();
}

// Seen from the front (headlamps) or from the rear (lamps and plate), in a box 64 x 100.
void endView(QPainter& p, const QRectF& box, bool front) {
    p.save();
    p.translate(box.topLeft());
    QPainterPath body;
    body.moveTo(4, 78);
    body.lineTo(4, 50);
    body.quadTo(6, 40, 12, 38);
    body.lineTo(18, 12);
    body.quadTo(32, 6, 46, 12);
    body.lineTo(52, 38);
    body.quadTo(58, 40, 60, 50);
    body.lineTo(60, 78);
    body.closeSubpath();
    p.drawPath(body);
    p.drawLine(QPointF(20, 16), QPointF(44, 16));
    p.drawLine(QPointF(14, 36), QPointF(50, 36));
    p.drawRect(QRectF(8, 46, 12, 7));
    p.drawRect(QRectF(44, 46, 12, 7));
    if (front)
        p.drawRect(QRectF(22, 48, 20, 10)); // the grille
    else
        p.drawRect(QRectF(24, 58, 16, 7)); // the plate
    p.setBrush(Qt::white);
    p.drawRect(QRectF(6, 78, 10, 12));
    p.drawRect(QRectF(48, 78, 10, 12));
    p.restore();
}

} // namespace

const QImage& carDrawing() {
    static const QImage picture = [] {
        QImage image(kDrawingWidth, kDrawingHeight, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::black, 1.4));
        sideView(p, QRectF(62, 6, 290, 78), true);
        topView(p, QRectF(62, 110, 290, 100));
        sideView(p, QRectF(62, 236, 290, 78), false);
        endView(p, QRectF(0, 110, 64, 100), true);
        endView(p, QRectF(351, 110, 64, 100), false);
        return image;
    }();
    return picture;
}

} // namespace checklists
