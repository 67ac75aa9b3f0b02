/*
 * Checks ui::FormBinding against a Row kept in memory. Each test builds a Form holding one widget
 * bound to column "c", calls refresh to fill the widget from the row, then simulates the user and
 * inspects what was written. Row counts its writes, so a test can tell a display update from a
 * write back. Form gives every control kind the same two hooks, shown and userEdit, so one data
 * table covers line edits, memos, combos, radio groups, dates, times and labels.
 */
#include "ui/FormBinding.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <functional>
#include <memory>

using Kind = ui::FormBinding::Kind;

namespace {

// A row kept in memory, with the value the last edit wrote.
struct Row {
    // A test switches this off to stand for a source with no current row.
    bool loaded = true;
    QVariantHash values;
    // Counts setValue calls, so a refresh that writes nothing leaves it at 0.
    int writes = 0;
    bool isLoaded() const { return loaded; }
    QVariant value(const QString& column) const { return values.value(column); }
    void setValue(const QString& column, const QVariant& value) {
        values.insert(column, value);
        ++writes;
    }
};

enum class Control { Line, Number, Upper, Memo, MemoUpper, Combo, ComboWithNone, Radio, Date, Time, Label };

// One control bound to the column "c", how the test reads it and what the user does to it.
struct Form {
    QWidget window;
    ui::FormBinding binding;
    QWidget* control = nullptr;
    std::function<QString()> shown;
    std::function<void()> userEdit;

    // Each widget is parented to window, which the Form owns, so the controls live as long as the
    // Form.
    Form(Row& row, Control kind) : binding(ui::rowSource(row)) {
        const QString c = QStringLiteral("c");
        auto* layout = new QVBoxLayout(&window);
        // A text line edit gets "7b" typed at the cursor, and the rows expect it after the text:
        // ANA becomes ANA7b.
        const auto line = [&](Kind k) {
            auto* edit = new QLineEdit(&window);
            binding.bind(edit, c, k);
            shown = [edit] { return edit->text(); };
            userEdit = [edit] { QTest::keyClicks(edit, QStringLiteral("7b")); };
            return edit;
        };
        const auto memo = [&](Kind k) {
            auto* edit = new QPlainTextEdit(&window);
            binding.bind(edit, c, k);
            shown = [edit] { return edit->toPlainText(); };
            // The cursor is moved to the end first, so " ok" is appended rather than inserted at
            // the start.
            userEdit = [edit] {
                edit->moveCursor(QTextCursor::End);
                QTest::keyClicks(edit, QStringLiteral(" ok"));
            };
            return edit;
        };
        // Four items whose data mix an int 0, text codes and a number code, with none passed on to
        // bind. The rows show that with none set to 0, a null value selects the first item. Key Up
        // moves to the previous item, so N at index 3 becomes BOX 7, and 7 at index 2 becomes SIM.
        const auto combo = [&](const QVariant& none) {
            auto* box = new QComboBox(&window);
            box->addItem(QStringLiteral("<< NENHUM >>"), 0);
            box->addItem(QStringLiteral("SIM"), QStringLiteral("S"));
            box->addItem(QStringLiteral("BOX 7"), 7);
            box->addItem(QStringLiteral("NÃO"), QStringLiteral("N"));
            binding.bind(box, c, none);
            shown = [box] { return box->currentText(); };
            userEdit = [box] { QTest::keyClick(box, Qt::Key_Up); };
            return box;
        };
        switch (kind) {
        case Control::Line:
            control = line(Kind::Text);
            break;
        case Control::Number:
            control = line(Kind::Number);
            // Replaces the "7b" of the line edit with a digit only, so 61000 becomes 610005; it
            // captures this and reads control when called, after control is set.
            userEdit = [this] { QTest::keyClicks(control, QStringLiteral("5")); };
            break;
        case Control::Upper:
            control = line(Kind::UpperText);
            break;
        case Control::Memo:
            control = memo(Kind::Text);
            break;
        case Control::MemoUpper:
            control = memo(Kind::UpperStored);
            break;
        case Control::Combo:
            control = combo(QVariant());
            break;
        case Control::ComboWithNone:
            control = combo(0);
            break;
        case Control::Radio: {
            auto* frame = new QWidget(&window);
            auto* group = new QButtonGroup(frame);
            // Each button carries its code in the "code" property, and its text is the same
            // letter.
            for (const char* code : {"E", "D", "L"}) {
                auto* radio = new QRadioButton(QString::fromLatin1(code), frame);
                radio->setProperty("code", QString::fromLatin1(code));
                group->addButton(radio);
            }
            binding.bind(group, c);
            shown = [group] { return group->checkedButton() ? group->checkedButton()->text() : QString(); };
            // Clicking the last button, L, is the user's edit.
            userEdit = [group] { group->buttons().constLast()->click(); };
            control = frame;
            break;
        }
        case Control::Date: {
            auto* edit = new QDateEdit(&window);
            edit->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
            binding.bind(edit, c);
            shown = [edit] { return edit->text(); };
            userEdit = [edit] { QTest::keyClick(edit, Qt::Key_Up); }; // the day
            control = edit;
            break;
        }
        case Control::Time: {
            auto* edit = new QTimeEdit(&window);
            edit->setDisplayFormat(QStringLiteral("HH:mm"));
            binding.bind(edit, c);
            shown = [edit] { return edit->text(); };
            userEdit = [edit] { QTest::keyClick(edit, Qt::Key_Up); }; // the hour
            control = edit;
            break;
        }
        case Control::Label: {
            auto* label = new QLabel(&window);
            binding.bind(label, c);
            shown = [label] { return label->text(); };
            // A label takes no edit, so the row keeps its value.
            userEdit = [] {};
            control = label;
            break;
        }
        }
        layout->addWidget(control);
    }
};

} // namespace

class FormBindingTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fillsAndWritesBack_data() {
        QTest::addColumn<int>("control");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QVariant>("written"); // by the user's edit
        QTest::addColumn<QString>("shownAfter");
        // Packs one data row; the control is stored as an int so it can pass through a test data
        // column.
        const auto row = [](const char* name, Control c, const QVariant& value, const char* shown,
                            const QVariant& written, const char* shownAfter) {
            QTest::newRow(name) << int(c) << value << QString::fromUtf8(shown) << written
                                << QString::fromUtf8(shownAfter);
        };
        row("line edit", Control::Line, QStringLiteral("ANA"), "ANA", QStringLiteral("ANA7b"), "ANA7b");
        row("line edit, null", Control::Line, QVariant(), "", QStringLiteral("7b"), "7b");
        row("capitals as typed", Control::Upper, QStringLiteral("UNO"), "UNO", QStringLiteral("UNO7B"),
            "UNO7B");
        row("number", Control::Number, qlonglong(61000), "61000", qlonglong(610005), "610005");
        row("memo", Control::Memo, QStringLiteral("ESTEPE"), "ESTEPE", QStringLiteral("ESTEPE ok"),
            "ESTEPE ok");
        // The memo stores capitals while it keeps showing the text as typed.
        row("memo stored in capitals", Control::MemoUpper, QStringLiteral("RUÍDO"), "RUÍDO",
            QStringLiteral("RUÍDO OK"), "RUÍDO ok");
        row("combo, text code", Control::Combo, QStringLiteral("N"), "NÃO", 7, "BOX 7");
        row("combo, number code", Control::Combo, 7, "BOX 7", QStringLiteral("S"), "SIM");
        // Without a none value, a null shows no item, read as an empty text.
        row("combo, null", Control::Combo, QVariant(), "", QVariant(), "");
        row("combo, null shows none", Control::ComboWithNone, QVariant(), "<< NENHUM >>", QVariant(),
            "<< NENHUM >>");
        // Code 9 matches no item, so the first is shown; Up on the first item changes nothing and
        // the row still holds 9.
        row("combo, unknown code shows the first", Control::ComboWithNone, 9, "<< NENHUM >>", 9,
            "<< NENHUM >>");
        row("radio group", Control::Radio, QStringLiteral("D"), "D", QStringLiteral("L"), "L");
        row("date", Control::Date, QDate(2024, 5, 1), "01/05/2024", QDate(2024, 5, 2), "02/05/2024");
        row("time", Control::Time, QTime(17, 30), "17:30", QTime(18, 30), "18:30");
        // A label shows the date in the same form as the date edit and writes nothing back.
        row("label, date", Control::Label, QDate(2024, 5, 1), "01/05/2024", QDate(2024, 5, 1), "01/05/2024");
    }

    // Each data row runs on a fresh Row and Form, so the counted writes belong to that row only.
    void fillsAndWritesBack() {
        QFETCH(int, control);
        QFETCH(QVariant, value);
        QFETCH(QString, shown);
        QFETCH(QVariant, written);
        QFETCH(QString, shownAfter);
        Row row;
        row.values.insert(QStringLiteral("c"), value);
        Form form(row, Control(control));
        // Refresh fills the control; writes staying at 0 shows that filling does not write back.
        form.binding.refresh();
        QCOMPARE(form.shown(), shown);
        QCOMPARE(row.writes, 0);
        form.userEdit();
        QCOMPARE(row.value(QStringLiteral("c")), written);
        QCOMPARE(form.shown(), shownAfter);
    }

    void emptiedFieldWritesNull() {
        Row row;
        row.values.insert(QStringLiteral("c"), qlonglong(61000));
        Form form(row, Control::Number);
        form.binding.refresh();
        // Number controls are the QLineEdit built by line(); selecting all and deleting leaves an
        // empty field, which must store null in a single write.
        auto* edit = static_cast<QLineEdit*>(form.control);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QVERIFY(row.value(QStringLiteral("c")).isNull());
        QCOMPARE(row.writes, 1);
    }

    void withoutARowNothingIsWritten_data() {
        QTest::addColumn<int>("control");
        QTest::addColumn<QString>("shown");
        QTest::newRow("line edit") << int(Control::Line) << QString();
        QTest::newRow("memo") << int(Control::Memo) << QString();
        QTest::newRow("combo with none") << int(Control::ComboWithNone) << QStringLiteral("<< NENHUM >>");
        // With no row loaded, the controls show their empty state: blank text, the none item,
        // midnight, and today's date for a date edit.
        QTest::newRow("time") << int(Control::Time) << QStringLiteral("00:00");
        QTest::newRow("date") << int(Control::Date)
                              << QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    }

    void withoutARowNothingIsWritten() {
        QFETCH(int, control);
        QFETCH(QString, shown);
        Row row;
        row.values.insert(QStringLiteral("c"), QStringLiteral("ANA"));
        Form form(row, Control(control));
        form.binding.refresh();
        // The first refresh filled the control with ANA, so this second one has to clear it.
        row.loaded = false;
        form.binding.refresh();
        QCOMPARE(form.shown(), shown);
        form.userEdit();
        QCOMPARE(row.writes, 0);
    }

    void lineEditStopsAtTheColumnsLength_data() {
        QTest::addColumn<int>("ownLimit");
        QTest::addColumn<int>("columnLength");
        QTest::addColumn<int>("limit");
        // The limit is the smaller of the edit's own limit and the column's, with 0 meaning none:
        // own 8 and column 5 give 5, and with neither the edit keeps Qt's default of 32767.
        QTest::newRow("column's") << 0 << 5 << 5;
        QTest::newRow("shorter own limit stays") << 3 << 5 << 3;
        QTest::newRow("longer own limit shortened") << 8 << 5 << 5;
        QTest::newRow("column without limit") << 0 << 0 << 32767;
    }

    void lineEditStopsAtTheColumnsLength() {
        QFETCH(int, ownLimit);
        QFETCH(int, columnLength);
        QFETCH(int, limit);
        Row row;
        ui::RowSource source = ui::rowSource(row);
        source.maxLength = [columnLength](const QString& column) {
            return column == QLatin1String("c") ? columnLength : 0;
        };
        ui::FormBinding binding(source);
        QLineEdit edit;
        if (ownLimit > 0)
            edit.setMaxLength(ownLimit);
        binding.bind(&edit, QStringLiteral("c"));
        QCOMPARE(edit.maxLength(), limit);
        QTest::keyClicks(&edit, QStringLiteral("ABCDEFGHIJ"));
        // Typing ten letters stores at most limit of them, for example 3 letters under the own
        // limit of 3.
        QCOMPARE(row.value(QStringLiteral("c")).toString().size(), qMin(limit, 10));
    }

    void memoStopsAtTheColumnsLength_data() {
        QTest::addColumn<int>("columnLength");
        QTest::addColumn<QString>("stored");
        QTest::newRow("column's") << 5 << QStringLiteral("ABCDE");
        QTest::newRow("column without limit") << 0 << QStringLiteral("ABCDEFGHIJ");
    }

    void memoStopsAtTheColumnsLength() {
        QFETCH(int, columnLength);
        QFETCH(QString, stored);
        Row row;
        ui::RowSource source = ui::rowSource(row);
        // Every column reports this length; 0 means no limit, so all ten letters stay.
        source.maxLength = [columnLength](const QString&) { return columnLength; };
        ui::FormBinding binding(source);
        QPlainTextEdit memo;
        binding.bind(&memo, QStringLiteral("c"));
        // Text beyond the column's length is cut both in the memo and in the row: ABCDEFGHIJ keeps
        // ABCDE at length 5.
        memo.insertPlainText(QStringLiteral("ABCDEFGHIJ"));
        QCOMPARE(memo.toPlainText(), stored);
        QCOMPARE(row.value(QStringLiteral("c")).toString(), stored);
    }

    void refreshLeavesTheCursorOfAnUnchangedValue_data() {
        QTest::addColumn<int>("control");
        QTest::newRow("line edit") << int(Control::Line);
        QTest::newRow("memo") << int(Control::Memo);
    }

    // Run for both text widgets, since each keeps its own cursor: a QLineEdit position or a
    // QPlainTextEdit text cursor.
    void refreshLeavesTheCursorOfAnUnchangedValue() {
        QFETCH(int, control);
        Row row;
        row.values.insert(QStringLiteral("c"), QStringLiteral("ANA PAULA"));
        Form form(row, Control(control));
        form.binding.refresh();
        const auto cursor = [&form] {
            if (auto* edit = qobject_cast<QLineEdit*>(form.control))
                return edit->cursorPosition();
            return static_cast<QPlainTextEdit*>(form.control)->textCursor().position();
        };
        if (auto* edit = qobject_cast<QLineEdit*>(form.control)) {
            edit->setCursorPosition(3);
        } else {
            auto* memo = static_cast<QPlainTextEdit*>(form.control);
            QTextCursor at = memo->textCursor();
            at.setPosition(3);
            memo->setTextCursor(at);
        }
        // The value is unchanged, so refresh must leave the cursor where it was put, at 3.
        form.binding.refresh();
        QCOMPARE(cursor(), 3);
        // A changed value replaces the text.
        row.values.insert(QStringLiteral("c"), QStringLiteral("BRUNO"));
        form.binding.refresh();
        QCOMPARE(form.shown(), QStringLiteral("BRUNO"));
        // Neither refresh wrote to the row.
        QCOMPARE(row.writes, 0);
    }
};

// QTEST_MAIN, unlike the calculator test's GUILESS main, creates the application that the widgets
// need.
QTEST_MAIN(FormBindingTest)
#include "tst_formbinding.moc"
