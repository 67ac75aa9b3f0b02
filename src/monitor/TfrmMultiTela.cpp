#include "monitor/TfrmMultiTela.h"

#include "ui/TfrmModelo.h"

#include <QApplication>
#include <QKeyEvent>

namespace monitor {

TfrmMultiTela::TfrmMultiTela(QWidget* mainWindow) : QWidget(mainWindow) {
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    // A window of its own laid over the main window's picture: the main window's keys (its Esc
    // ends the program) stay out of it.
    if (mainWindow) {
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        mainWindow->installEventFilter(this); // follows the main window's size and place
    } else {
        setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    }
    // The hints of the tiles are read at a glance on the wall.
    setStyleSheet(QStringLiteral("QToolTip { background-color: yellow; color: black; }"));
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && isAncestorOf(now) && ui::isPaintedField(now))
            paintFocus(now);
    });
}

bool TfrmMultiTela::windowKey(int) {
    return false;
}

void TfrmMultiTela::place() {
    QWidget* main = parentWidget();
    if (!main)
        return;
    // Over the main window's picture when it has one, else over all of it.
    const QWidget* area = main->findChild<QWidget*>(QStringLiteral("Image1"));
    if (area && area->isVisible())
        setGeometry(QRect(area->mapToGlobal(QPoint(0, 0)), area->size()));
    else
        setGeometry(QRect(main->mapToGlobal(QPoint(0, 0)), main->size()));
}

bool TfrmMultiTela::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        place();
    return QWidget::eventFilter(watched, event);
}

void TfrmMultiTela::showEvent(QShowEvent* event) {
    place();
    QWidget::showEvent(event);
}

void TfrmMultiTela::keyPressEvent(QKeyEvent* event) {
    if (windowKey(event->key())) {
        event->accept();
        return;
    }
    // A tile ignores these keys: they come here from whichever control has the focus.
    if (event->key() == Qt::Key_Escape) {
        close();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        focusNextChild();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TfrmMultiTela::paintFocus(QWidget* focused) {
    for (QWidget* field : findChildren<QWidget*>()) {
        if (!ui::isPaintedField(field))
            continue;
        QPalette palette = field->palette();
        palette.setColor(QPalette::Base, field == focused ? ui::TfrmModelo::focusColor() : QColor(Qt::white));
        field->setPalette(palette);
    }
}

} // namespace monitor
