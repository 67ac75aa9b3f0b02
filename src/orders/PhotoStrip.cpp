/*
 * Builds the photo tab as a grid of fixed-size image labels, each with a small remove button on
 * its corner, and turns double-clicks and button clicks into signals that carry the slot number.
 * Slots count from 1, and both pointer arrays are indexed by slot minus one. showPhotos redraws
 * every slot from a slot-to-file map and shows a numbered placeholder where no picture can be
 * read. Whether a slot shows a real picture is kept in a "foto" property on its label, which
 * hasPhoto reads back.
 */
#include "orders/PhotoStrip.h"

#include <QEvent>
#include <QGridLayout>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

namespace orders {

namespace {

constexpr int kSide = 90;

// The empty slot is a light grey square with a dashed border and its number in the middle. The
// border rectangle is shrunk by one pixel so the right and bottom edges fall inside the pixmap.
QPixmap placeholder(int slot) {
    QPixmap pixmap(kSide, kSide);
    pixmap.fill(QColor(0xF0, 0xF0, 0xF0));
    QPainter painter(&pixmap);
    painter.setPen(QPen(QColor(0xA0, 0xA0, 0xA0), 1, Qt::DashLine));
    painter.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    painter.setPen(QColor(0x80, 0x80, 0x80));
    painter.drawText(pixmap.rect(), Qt::AlignCenter, QString::number(slot));
    return pixmap;
}

} // namespace

PhotoStrip::PhotoStrip(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pnlFotos"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setSpacing(4);
    // The arrays hold 20 entries, so the loop runs from 1 to 20. Each slot goes to row (slot-1)/10
    // and column (slot-1)%10, so slot 11 lands at row 1, column 0.
    for (int slot = 1; slot <= int(m_images.size()); ++slot) {
        auto* image = new QLabel(this);
        image->setObjectName(QStringLiteral("Image%1").arg(slot));
        image->setAccessibleName(QStringLiteral("Foto %1").arg(slot));
        image->setToolTip(QStringLiteral("Duplo clique para anexar uma foto"));
        image->setFixedSize(kSide, kSide);
        image->setScaledContents(true);
        // Without this filter the double-clicks on the label would never reach eventFilter.
        image->installEventFilter(this);
        auto* remove = new QToolButton(image);
        remove->setObjectName(QStringLiteral("SpeedButton%1").arg(slot + 1));
        remove->setText(QStringLiteral("X"));
        remove->setAccessibleName(QStringLiteral("X"));
        remove->setFixedSize(16, 16);
        // 90-17 puts the 16-pixel button at x=73, so it ends one pixel short of the label's right
        // edge.
        remove->move(kSide - 17, 1);
        // The slot is captured by value, so each button reports its own number.
        connect(remove, &QToolButton::clicked, this, [this, slot] { Q_EMIT removeRequested(slot); });
        m_images.at(slot - 1) = image;
        m_remove.at(slot - 1) = remove;
        grid->addWidget(image, (slot - 1) / 10, (slot - 1) % 10);
    }
    // The stretch on column 10, past the ten image columns, takes any extra width so the slots
    // stay packed to the left.
    grid->setColumnStretch(10, 1);
    // The strip starts with every slot showing its placeholder and every "X" hidden.
    showPhotos({});
}

void PhotoStrip::showPhotos(const QMap<int, QString>& files) {
    for (int slot = 1; slot <= int(m_images.size()); ++slot) {
        QImageReader reader(files.value(slot));
        // Only a small copy is kept: twenty camera pictures at full size would weigh on every editor.
        reader.setScaledSize(QSize(kSide * 2, kSide * 2));
        reader.setAutoTransform(true);
        // A file that cannot be read as an image gives a null picture, and the slot then falls
        // back to its placeholder.
        const QImage picture = files.contains(slot) ? reader.read() : QImage();
        QLabel* target = image(slot);
        target->setPixmap(picture.isNull() ? placeholder(slot) : QPixmap::fromImage(picture));
        target->setProperty("foto", !picture.isNull());
        // A slot with a row keeps its "X" even when its file is gone, so the row can be removed.
        removeButton(slot)->setVisible(files.contains(slot));
    }
}

bool PhotoStrip::hasPhoto(int slot) const {
    return image(slot)->property("foto").toBool();
}

bool PhotoStrip::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick) {
        for (int slot = 1; slot <= int(m_images.size()); ++slot) {
            // Only a double-click on one of the labels, and only while the strip is enabled, is
            // consumed. Every other event goes on to the base filter.
            if (watched == image(slot) && isEnabled()) {
                Q_EMIT attachRequested(slot);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace orders
