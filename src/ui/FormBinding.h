#pragma once

#include <QObject>
#include <QSet>
#include <QString>
#include <QVariant>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTimeEdit;
class QWidget;

namespace ui {

// The row a form shows: its values by column name and where the user's edits go.
struct RowSource {
    std::function<bool()> loaded;
    std::function<QVariant(const QString& column)> value;
    std::function<void(const QString& column, const QVariant& value)> setValue;
    // The characters a column holds, 0 for no limit; optional.
    std::function<int(const QString& column)> maxLength = {};
};

// Any row with isLoaded(), value(column) and setValue(column, value): an order, a row buffer;
// and maxLength(column) when it knows its columns' sizes.
template <class Row> RowSource rowSource(Row& row) {
    RowSource source{[&row] { return row.isLoaded(); },
                     [&row](const QString& column) { return row.value(column); },
                     [&row](const QString& column, const QVariant& value) { row.setValue(column, value); }};
    if constexpr (requires { row.maxLength(QString()); })
        source.maxLength = [&row](const QString& column) { return int(row.maxLength(column)); };
    return source;
}

// A value as a label shows it: dates the Brazilian way, anything else as its text.
QString displayText(const QVariant& value);

// Data-entry controls bound to the columns of one row: refresh() fills them from the row, and
// what the user changes goes back to the row at once. Nothing is written while no row is
// loaded, nor while the controls are being filled.
class FormBinding : public QObject {
    Q_OBJECT
public:
    explicit FormBinding(RowSource row, QObject* parent = nullptr);

    enum class Kind {
        Text,        // the typed text; an empty field is null
        Number,      // a whole number; an empty field is null
        UpperText,   // as Text, turned to capitals as it is typed
        UpperStored, // memos: shown as typed, stored in capitals
    };
    // A text longer than the column holds is stopped in the field; a shorter limit the field
    // already has stays.
    void bind(QLineEdit* edit, const QString& column, Kind kind = Kind::Text);
    void bind(QPlainTextEdit* memo, const QString& column, Kind kind = Kind::Text);
    // Entries carry their code as item data. none is the code of the entry shown for no value;
    // with it, a code the list lacks shows the first entry; without it, nothing is shown.
    void bind(QComboBox* combo, const QString& column, const QVariant& none = QVariant());
    // Each button carries its code in the property "code".
    void bind(QButtonGroup* group, const QString& column);
    // Without a row they show today and midnight.
    void bind(QDateEdit* edit, const QString& column);
    void bind(QTimeEdit* edit, const QString& column);
    // Shown only.
    void bind(QLabel* label, const QString& column);
    // A flag column: checked is stored when ticked, unchecked otherwise.
    void bind(QCheckBox* box, const QString& column, const QString& checked, const QString& unchecked);

    // Fills every control; a control already showing the row's value is left alone, so the
    // cursor of the field being typed in stays where it is.
    void refresh();

    bool isBound(const QObject* control) const { return m_bound.contains(control); }

private:
    struct Binding {
        QString column;
        std::function<void(const QVariant& value, bool loaded)> fill;
    };
    void add(QObject* control, const QString& column, std::function<void(const QVariant&, bool)> fill);
    void write(const QString& column, const QVariant& value);

    RowSource m_row;
    QList<Binding> m_bindings;
    QSet<const QObject*> m_bound;
    bool m_filling = false;
};

// A memo that takes no more than maxLength characters: what is typed or pasted beyond is cut.
void limitLength(QPlainTextEdit* memo, int maxLength);

} // namespace ui
