/*
 * Ties form controls to the columns of one row. Each bind() registers a fill closure that shows a
 * column's value and connects a user-edit signal whose handler calls write(); refresh() runs every
 * fill in bind order. The m_filling flag, set only during refresh(), and the row's loaded() check
 * in write() keep the controls' own change signals from writing back while they are being filled
 * or while there is no row. A control bound after a refresh() shows nothing of the row until the
 * next one.
 */
#include "ui/FormBinding.h"

#include "ui/LetterCase.h"
#include "ui/TextHelpers.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QTextCursor>
#include <QTimeEdit>

namespace ui {

QString displayText(const QVariant& value) {
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    return value.toString();
}

FormBinding::FormBinding(RowSource row, QObject* parent) : QObject(parent), m_row(std::move(row)) {}

void FormBinding::add(QObject* control, const QString& column,
                      std::function<void(const QVariant&, bool)> fill) {
    m_bindings.append({column, std::move(fill)});
    m_bound.insert(control);
}

void FormBinding::write(const QString& column, const QVariant& value) {
    // Both guards matter for signals that fire on programmatic changes too, such as dateChanged
    // and textChanged.
    if (m_filling || !m_row.loaded())
        return;
    m_row.setValue(column, value);
}

void FormBinding::bind(QLineEdit* edit, const QString& column, Kind kind) {
    if (m_row.maxLength) {
        const int length = m_row.maxLength(column);
        // The limit only narrows: a column of 40 leaves a field already limited to 10 at 10, and a
        // column of 0 changes nothing.
        if (length > 0 && length < edit->maxLength())
            edit->setMaxLength(length);
    }
    add(edit, column, [edit](const QVariant& value, bool loaded) {
        const QString text = loaded ? value.toString() : QString();
        if (edit->text() != text)
            edit->setText(text);
    });
    const auto typed = [this, column, kind](const QString& text) {
        if (text.isEmpty())
            write(column, QVariant());
        else
            write(column, kind == Kind::Number ? QVariant(text.toLongLong()) : QVariant(text));
    };
    if (kind == Kind::UpperText)
        convertAsTyped(edit, LetterCase::Upper, typed);
    else
        connect(edit, &QLineEdit::textEdited, this, [edit, typed](const QString& text) {
            const QString whole = wholeCharacters(text);
            if (whole != text) {
                const int cursor = edit->cursorPosition();
                edit->setText(whole);
                edit->setCursorPosition(cursor);
            }
            typed(whole);
        });
}

void FormBinding::bind(QPlainTextEdit* memo, const QString& column, Kind kind) {
    // A memo on a sized column stops where the column does, as a line edit does.
    if (m_row.maxLength) {
        // This limit connects its textChanged handler before the write below, so the write reads
        // the text already cut.
        if (const int length = m_row.maxLength(column); length > 0)
            limitLength(memo, length);
    }
    add(memo, column, [memo](const QVariant& value, bool loaded) {
        const QString text = loaded ? value.toString() : QString();
        if (memo->toPlainText() != text)
            memo->setPlainText(text);
    });
    // A memo stores its text as it is, an empty one included.
    connect(memo, &QPlainTextEdit::textChanged, this, [this, memo, column, kind] {
        const QString text = memo->toPlainText();
        // textChanged also fires on setPlainText during refresh(), which write() drops through
        // m_filling. UpperStored capitalizes only the stored copy; the memo keeps what was typed.
        write(column, kind == Kind::UpperStored ? text.toUpper() : text);
    });
}

void FormBinding::bind(QComboBox* combo, const QString& column, const QVariant& none) {
    add(combo, column, [combo, none](const QVariant& value, bool loaded) {
        // Codes read as text or as numbers, whichever way the list holds them.
        const auto find = [combo](const QVariant& code) {
            // The text form is tried first, so a column read as the number 7 still finds an entry
            // whose data is the text 7.
            const int index = combo->findData(code.toString());
            return index >= 0 ? index : combo->findData(code);
        };
        int index = -1;
        if (loaded && !value.isNull())
            index = find(value);
        else if (none.isValid())
            index = find(none);
        if (index < 0 && none.isValid())
            index = 0;
        // The blocker keeps the fill from reaching other listeners of the combo's signals; writes
        // come only from activated, which fires for the user's choices.
        const QSignalBlocker block(combo);
        combo->setCurrentIndex(index);
    });
    connect(combo, &QComboBox::activated, this,
            [this, combo, column] { write(column, combo->currentData()); });
}

void FormBinding::bind(QButtonGroup* group, const QString& column) {
    add(group, column, [group](const QVariant& value, bool loaded) {
        // Exclusive groups refuse to leave every button unchecked.
        group->setExclusive(false);
        for (QAbstractButton* button : group->buttons())
            button->setChecked(loaded && button->property("code").toString() == value.toString());
        group->setExclusive(true);
    });
    connect(group, &QButtonGroup::buttonClicked, this,
            [this, column](QAbstractButton* button) { write(column, button->property("code")); });
}

void FormBinding::bind(QDateEdit* edit, const QString& column) {
    add(edit, column, [edit](const QVariant& value, bool loaded) {
        // With no row the date shows today; the dateChanged this causes is dropped by write(),
        // since the fill runs inside refresh().
        const QDate date = loaded ? value.toDate() : QDate::currentDate();
        if (edit->date() != date)
            edit->setDate(date);
    });
    connect(edit, &QDateEdit::dateChanged, this, [this, column](QDate date) { write(column, date); });
}

void FormBinding::bind(QTimeEdit* edit, const QString& column) {
    add(edit, column, [edit](const QVariant& value, bool loaded) {
        const QTime time = loaded ? value.toTime() : QTime(0, 0);
        if (edit->time() != time)
            edit->setTime(time);
    });
    connect(edit, &QTimeEdit::timeChanged, this, [this, column](QTime time) { write(column, time); });
}

void FormBinding::bind(QLabel* label, const QString& column) {
    add(label, column, [label](const QVariant& value, bool loaded) {
        label->setText(loaded ? displayText(value) : QString());
    });
}

void FormBinding::bind(QCheckBox* box, const QString& column, const QString& checked,
                       const QString& unchecked) {
    add(box, column, [box, checked](const QVariant& value, bool loaded) {
        // Any value other than the checked code, null included, shows unchecked; clicked fires for
        // the user's clicks, not for setChecked here.
        box->setChecked(loaded && value.toString() == checked);
    });
    connect(box, &QCheckBox::clicked, this,
            [this, column, checked, unchecked](bool on) { write(column, on ? checked : unchecked); });
}

void FormBinding::refresh() {
    const bool loaded = m_row.loaded();
    // The rollback restores the flag's previous value even if a fill throws.
    const QScopedValueRollback filling(m_filling, true);
    for (const Binding& binding : std::as_const(m_bindings))
        binding.fill(loaded ? m_row.value(binding.column) : QVariant(), loaded);
}

void limitLength(QPlainTextEdit* memo, int maxLength) {
    QObject::connect(memo, &QPlainTextEdit::textChanged, memo, [memo, maxLength] {
        const QString text = memo->toPlainText();
        if (text.size() <= maxLength)
            return;
        QTextCursor cursor = memo->textCursor();
        // setPlainText puts the cursor at the start, so its old place is restored, clamped to the
        // limit: pasting to reach 7 characters with a limit of 5 leaves the cursor at 5.
        const int position = std::min(cursor.position(), maxLength);
        // The textChanged this emits finds the text within the limit and returns at once.
        memo->setPlainText(wholeCharacters(text.left(maxLength)));
        cursor = memo->textCursor();
        cursor.setPosition(position);
        memo->setTextCursor(cursor);
    });
}

} // namespace ui
