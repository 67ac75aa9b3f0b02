/*
 * A calculator dialog over the Calculator object. Buttons and keyboard both go through press(),
 * which hands one character to m_calculator and then copies its display text into the read-only
 * field. Return/Enter, Backspace and Delete are translated into the "=", "<" and "C" keys, and Esc
 * closes the dialog as rejected.
 */
#include "ui/TfrmCalculadora.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace ui {

TfrmCalculadora::TfrmCalculadora(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Calculadora"));
    auto* grid = new QGridLayout(this);
    // The display and every button take no focus, so typed keys always reach the dialog's
    // keyPressEvent. A focused button would instead take Space or Enter for itself.
    m_display = new QLineEdit(QStringLiteral("0"), this);
    m_display->setReadOnly(true);
    m_display->setAlignment(Qt::AlignRight);
    m_display->setAccessibleName(QStringLiteral("Visor"));
    m_display->setFocusPolicy(Qt::NoFocus);
    QFont font = m_display->font();
    font.setPointSize(font.pointSize() + 6);
    m_display->setFont(font);
    grid->addWidget(m_display, 0, 0, 1, 4);
    // An empty string leaves that grid cell without a button. Each key's first character is what
    // press() receives.
    const char* keys[5][4] = {{"C", "<", "/", "*"},
                              {"7", "8", "9", "-"},
                              {"4", "5", "6", "+"},
                              {"1", "2", "3", "="},
                              {"0", ",", "", ""}};
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 4; ++column) {
            const QString text = QString::fromLatin1(keys[row][column]);
            if (text.isEmpty())
                continue;
            auto* button = new QPushButton(text, this);
            button->setFocusPolicy(Qt::NoFocus);
            button->setMinimumSize(48, 40);
            // The caption is captured by value, so each button keeps sending its own character
            // after the loop ends.
            connect(button, &QPushButton::clicked, this, [this, text] { press(text.at(0)); });
            grid->addWidget(button, row + 1, column);
        }
    }
}

QString TfrmCalculadora::display() const {
    return m_display->text();
}

void TfrmCalculadora::press(QChar key) {
    m_calculator.press(key);
    m_display->setText(m_calculator.display());
}

void TfrmCalculadora::keyPressEvent(QKeyEvent* event) {
    // Named keys are mapped first, because they have no printable text for the check below.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        press(u'=');
        return;
    case Qt::Key_Backspace:
        press(u'<');
        return;
    case Qt::Key_Delete:
        press(u'C');
        return;
    case Qt::Key_Escape:
        reject();
        return;
    default:
        break;
    }
    const QString text = event->text();
    // Only single characters from this set are passed on, and the point goes through unchanged.
    // Any other key goes to QDialog.
    if (text.size() == 1 && QStringLiteral("0123456789,.+-*/=").contains(text.at(0)))
        press(text.at(0));
    else
        QDialog::keyPressEvent(event);
}

} // namespace ui
