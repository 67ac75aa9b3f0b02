/*
 * A desk-style calculator state machine: press() turns each key into an edit of the typed entry
 * or, for an operator, folds the entry into the accumulator through apply(), which leaves the
 * result as the new entry. display() only formats that entry. A division by zero sets an error
 * that only 'C' clears.
 */
#include "ui/Calculator.h"

#include <QLocale>
#include <cmath>

namespace ui {

void Calculator::press(QChar key) {
    if (key == u'C') {
        *this = Calculator();
        return;
    }
    if (m_error)
        return;
    if (key.isDigit()) {
        // A fresh entry or a lone zero is replaced, so 0 then 7 reads 7, not 07.
        if (m_fresh || m_entry == QLatin1String("0"))
            m_entry.clear();
        if (m_entry.size() < 15)
            m_entry += key;
        m_fresh = false;
    } else if (key == u',' || key == u'.') {
        if (m_fresh)
            m_entry = QStringLiteral("0");
        if (!m_entry.contains(u'.'))
            m_entry += u'.';
        m_fresh = false;
    } else if (key == u'<') {
        if (!m_fresh) {
            m_entry.chop(1);
            if (m_entry.isEmpty() || m_entry == QLatin1String("-"))
                m_entry = QStringLiteral("0");
        }
    } else if (key == u'+' || key == u'-' || key == u'*' || key == u'/' || key == u'=') {
        // Operators run left to right: 2 + 3 * 4 = gives 5 at '*' and 20 at '='. Two operators in
        // a row only swap the pending one, because the second finds the entry fresh and an
        // operation set.
        if (!m_fresh || m_operation.isNull())
            apply();
        m_operation = key == u'=' ? QChar() : key;
        m_fresh = true;
    }
}

void Calculator::apply() {
    const double value = m_entry.toDouble();
    if (m_operation == u'+')
        m_accumulator += value;
    else if (m_operation == u'-')
        m_accumulator -= value;
    else if (m_operation == u'*')
        m_accumulator *= value;
    else if (m_operation == u'/') {
        if (value == 0) {
            m_error = true;
            return;
        }
        m_accumulator /= value;
    } else
        m_accumulator = value;
    // Drop binary noise (0.1 + 0.2) the way a desk calculator shows it.
    m_accumulator = std::round(m_accumulator * 1e10) / 1e10;
    m_entry = QString::number(m_accumulator, 'g', 15);
}

QString Calculator::display() const {
    if (m_error)
        return QStringLiteral("Erro");
    QString text = m_entry;
    return text.replace(u'.', u',');
}

} // namespace ui
