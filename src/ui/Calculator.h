#pragma once

#include <QString>

namespace ui {

// A pocket calculator: digits, a decimal comma, the four operations, equals, clear.
// Operations run left to right as they are typed, as on a desk calculator.
class Calculator {
public:
    // One key: '0'-'9', ',' (or '.'), '+', '-', '*', '/', '=', 'C' (clear), '<' (backspace).
    void press(QChar key);
    // What the display shows, with a decimal comma.
    QString display() const;

private:
    void apply();

    QString m_entry = QStringLiteral("0");
    double m_accumulator = 0;
    QChar m_operation;
    bool m_fresh = true; // the next digit starts a new entry
    bool m_error = false;
};

} // namespace ui
