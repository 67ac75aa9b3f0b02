#pragma once

#include "ui/Calculator.h"

#include <QDialog>

class QLineEdit;

namespace ui {

// "Calculadora [F10]": a pocket calculator over the editor, driven by mouse or keyboard.
class TfrmCalculadora : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCalculadora(QWidget* parent = nullptr);
    QString display() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void press(QChar key);

    Calculator m_calculator;
    QLineEdit* m_display;
};

} // namespace ui
