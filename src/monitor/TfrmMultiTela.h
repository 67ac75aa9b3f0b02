#pragma once

#include <QString>
#include <QWidget>

namespace monitor {

// The kind of window that lives inside the main window: it covers the main window's central
// picture, has no border buttons and is left only with Esc, which frees it. Enter moves to the
// next control; the edit field with the focus is painted yellow.
class TfrmMultiTela : public QWidget {
    Q_OBJECT
public:
    // Without a main window (the gallery, tests) it is a window of its own.
    explicit TfrmMultiTela(QWidget* mainWindow = nullptr);

    // The separator lines a monitor's texts are drawn with.
    const QString traco = QString(96, u'-');
    const QString traco2 = QString(96, u'=');
    const QString TracoMaior = QString(133, u'-');

protected:
    // A derived window's keys, before the base's; true when handled.
    virtual bool windowKey(int key);
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();
    void paintFocus(QWidget* focused);
};

} // namespace monitor
