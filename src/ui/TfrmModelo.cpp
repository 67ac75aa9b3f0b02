/*
 * Base dialog for the editing windows. It has a fixed size with no system buttons, a top button
 * panel and a content panel. While shown it filters every application event and handles Enter, F7
 * and Esc at the first widget that receives them. Focus changes repaint the plain and memo edits
 * of this window. Close events are refused except while closeWindow runs done().
 */
#include "ui/TfrmModelo.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QVBoxLayout>

namespace ui {

namespace {
// A single opener shared by every window through a function-local static. openProductLookup does
// nothing until setProductLookup has stored one.
std::function<void(QWidget*)>& productLookup() {
    static std::function<void(QWidget*)> opener;
    return opener;
}

QFrame* loweredPanel(QWidget* parent) {
    auto* panel = new QFrame(parent);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFrameShadow(QFrame::Sunken);
    return panel;
}
} // namespace

// Text and plain-text edits always count. A line edit counts only when it is not the embedded
// editor of a combo or spin box.
bool isPaintedField(const QWidget* widget) {
    if (qobject_cast<const QTextEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget))
        return true;
    if (!qobject_cast<const QLineEdit*>(widget))
        return false;
    // The editor inside a combo or spin box belongs to that control, not a plain field.
    const QWidget* parent = widget->parentWidget();
    return !qobject_cast<const QComboBox*>(parent) && !qobject_cast<const QAbstractSpinBox*>(parent);
}

// With focus in another window, this is false for every widget here. With no focus anywhere, only
// the window itself counts.
bool isFirstKeyReceiver(const QObject* watched, const QWidget* window) {
    // A key the focused control ignores travels up to its parents, and application
    // filters see it again at each step: act only where it starts.
    const QWidget* focus = QApplication::focusWidget();
    if (focus)
        return watched == focus && focus->window() == window;
    return watched == window;
}

const QColor& TfrmModelo::focusColor() {
    static const QColor yellow(Qt::yellow);
    return yellow;
}

TfrmModelo::TfrmModelo(QWidget* parent) : QDialog(parent) {
    // No close, minimise or maximise buttons. SetFixedSize makes the window follow its layout's
    // size hint, so it can't be resized.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    m_top = loweredPanel(this);
    m_content = loweredPanel(this);
    layout->addWidget(m_top);
    layout->addWidget(m_content, 1);

    // focusChanged is application-wide, so the window check keeps other windows' fields out.
    // Moving focus to a button or combo box does not repaint, so the last painted field stays
    // yellow.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && now->window() == this && isPaintedField(now))
            paintFocus(now);
    });
}

void TfrmModelo::setProductLookup(std::function<void(QWidget*)> opener) {
    productLookup() = std::move(opener);
}

void TfrmModelo::openProductLookup(QWidget* owner) {
    if (productLookup())
        productLookup()(owner);
}

void TfrmModelo::setExitButton(QAbstractButton* button) {
    m_exitButton = button;
}

QPushButton* TfrmModelo::addButton(const QString& caption) {
    // The button row is created on the first call, with a trailing stretch. Each button is
    // inserted just before that stretch (count() - 1), so buttons line up left in the order added.
    // With two buttons, count is 3 and the third goes at index 2.
    if (!m_buttons) {
        m_buttons = new QHBoxLayout(m_top);
        m_buttons->setContentsMargins(4, 4, 4, 4);
        m_buttons->addStretch();
    }
    auto* button = new QPushButton(caption, m_top);
    button->setAutoDefault(false);
    button->setMinimumHeight(32);
    m_buttons->insertWidget(m_buttons->count() - 1, button);
    // Only this exact caption becomes the exit button; any other caption needs setExitButton.
    if (caption == QLatin1String("Sair [ESC]"))
        setExitButton(button);
    return button;
}

QLabel* captionLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

void TfrmModelo::closeWindow(int result) {
    // m_closing is true only while done() runs, so closeEvent accepts a close event raised then
    // and ignores any other close request.
    m_closing = true;
    done(result);
    m_closing = false;
}

bool TfrmModelo::windowKey(QKeyEvent*) {
    return false;
}

void TfrmModelo::paintFocus(QWidget* focused) {
    // All descendants are walked, not just the content panel. The focused field turns yellow and
    // every other painted field turns white.
    const QList<QWidget*> fields = findChildren<QWidget*>();
    for (QWidget* field : fields) {
        if (!isPaintedField(field))
            continue;
        QPalette palette = field->palette();
        palette.setColor(QPalette::Base, field == focused ? focusColor() : QColor(Qt::white));
        field->setPalette(palette);
    }
}

void TfrmModelo::showEvent(QShowEvent* event) {
    // The application filter exists only while the window is shown, so a hidden window never takes
    // keys.
    qApp->installEventFilter(this);
    if (const QScreen* screen = this->screen()) {
        // Centred, but never with its top or left edge off the screen.
        const QRect available = screen->availableGeometry();
        // Example: on a 1920×1040 area, a 2000-pixel-wide window gets centred.x = -40, which is
        // clamped to 0.
        const QPoint centred = available.center() - rect().center();
        move(qMax(centred.x(), available.left()), qMax(centred.y(), available.top()));
    }
    QDialog::showEvent(event);
}

void TfrmModelo::hideEvent(QHideEvent* event) {
    qApp->removeEventFilter(this);
    QDialog::hideEvent(event);
}

bool TfrmModelo::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses are handled here; every other event goes to QDialog's filter.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return QDialog::eventFilter(watched, event);
    if (!isFirstKeyReceiver(watched, this))
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The key still reaches the control after the focus has moved on.
        focusNextChild();
        return false;
    case Qt::Key_F7:
        // F7 is consumed, so the control never sees it.
        openProductLookup(this);
        return true;
    case Qt::Key_Escape:
        // Esc goes to the derived window first, then to the exit button. It is consumed even when
        // there is no exit button or it is disabled.
        if (windowKey(key))
            return true;
        if (m_exitButton && m_exitButton->isEnabled())
            m_exitButton->click();
        return true;
    default:
        // Any other key is consumed only if the derived window's windowKey returns true.
        return windowKey(key);
    }
}

void TfrmModelo::closeEvent(QCloseEvent* event) {
    if (m_closing)
        QDialog::closeEvent(event);
    else
        event->ignore();
}

void TfrmModelo::keyPressEvent(QKeyEvent* event) {
    // QDialog would close on Esc and press the default button on Enter.
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

} // namespace ui
