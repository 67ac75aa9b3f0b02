#pragma once

#include <QDialog>
#include <functional>

class QAbstractButton;
class QFrame;
class QLabel;
class QPushButton;
class QHBoxLayout;
class QKeyEvent;

namespace ui {

// The base of almost every window: fixed border without system buttons, centred,
// a button panel on top and a content panel below, and the shared keys: Enter moves
// to the next control, F7 opens the product consultation, Esc presses "Sair [ESC]".
// The edit field with the focus is painted yellow, the others white.
// While shown, the window filters every event of the application: a derived window's
// eventFilter picks its own controls by `watched` and must not also be installed as a
// control's filter, or it would handle that control's events twice.
class TfrmModelo : public QDialog {
    Q_OBJECT
public:
    explicit TfrmModelo(QWidget* parent = nullptr);

    QFrame* topPanel() const { return m_top; }
    QFrame* contentPanel() const { return m_content; }

    // F7 everywhere opens the product consultation through this.
    static void setProductLookup(std::function<void(QWidget* owner)> opener);
    static void openProductLookup(QWidget* owner);

    static const QColor& focusColor();

protected:
    // A button in the top panel, after those added before; "Sair [ESC]" becomes the exit button.
    QPushButton* addButton(const QString& caption);
    // Esc presses this button while it is enabled.
    void setExitButton(QAbstractButton* button);
    // The way out: windows are left only through their own buttons.
    void closeWindow(int result = QDialog::Accepted);
    // A derived window's own keys, seen after the base keys; true when handled.
    virtual bool windowKey(QKeyEvent* event);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void paintFocus(QWidget* focused);

    QFrame* m_top;
    QFrame* m_content;
    QAbstractButton* m_exitButton = nullptr;
    QHBoxLayout* m_buttons = nullptr;
    bool m_closing = false;
};

// The bold caption every window puts above its fields.
QLabel* captionLabel(const QString& text, QWidget* parent);

// True when a key event delivered to watched is the first delivery inside window.
bool isFirstKeyReceiver(const QObject* watched, const QWidget* window);

// True for the fields the focus painting applies to: plain and memo edits.
bool isPaintedField(const QWidget* widget);

} // namespace ui
