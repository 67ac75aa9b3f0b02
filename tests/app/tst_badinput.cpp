// Every editable field of every window the gallery draws, fed the texts that break programs:
// quotes, backslashes, wildcards, a NUL, 4-byte characters, accented capitals, a text longer than
// any column and blanks around. Nothing may reach the database as anything but text.

#include "ScriptedInteraction.h"
#include "TestDatabase.h"
#include "app/LoginLogic.h"
#include "db/Database.h"
#include "db/ErrorLog.h"
#include "gallery/GalleryWindows.h"
#include "items/TfrmConsultaProdutos.h"
#include "management/OrderListWindows.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>
#include <cstring>
#include <memory>

using namespace testing;

namespace {

// One case of bad input: name labels the case in fault lines and in the read-back totals, and the
// name "curingas" also triggers the wildcard search check in everyField; text is what gets pasted
// into each field.
struct Input {
    const char* name;
    QString text;
    // A piece of the text that survives any honest storage of it (a cut, capitals, trimmed blanks):
    // a stored value that carries it but not the field's text is the text mangled.
    QString tag;
};

// Each piece of longText is ten characters wide, "LONGO", four digits and a blank, and its number
// is the length so far divided by ten. The first piece is LONGO0000, the next LONGO0001 (10 / 10 =
// 1), and the loop stops at 10000 characters, after LONGO0999. A cut from the end therefore keeps
// the tag LONGO0000.
QList<Input> inputs() {
    QString longText;
    while (longText.size() < 10000)
        longText += QStringLiteral("LONGO%1 ").arg(longText.size() / 10, 4, 10, QLatin1Char('0'));
    return {
        {"aspas", QStringLiteral("O'REILLY \"ASPAS\" `CRASE`"), QStringLiteral("ASPAS")},
        {"barras", QStringLiteral("C:\\PASTA\\N\\\\X\\"), QStringLiteral("PASTA")},
        {"curingas", QStringLiteral("50%_OFF"), QStringLiteral("%_OFF")},
        {"nulo", QStringLiteral("ANTES") + QChar(0) + QStringLiteral("DEPOIS"), QStringLiteral("ANTES")},
        {"quatro bytes", QStringLiteral("CARRO 🚗 𝄞 𠜎 FIM"), QStringLiteral("CARRO")},
        {"acentos", QStringLiteral("ÁÉÍÓÚ ÇÃÕ ÂÊÔ ÀÜ"), QStringLiteral("ÇÃÕ")},
        {"longo", longText, QStringLiteral("LONGO0000")},
        // Cut where the field stops: a character must not be split in two.
        {"longo em quatro bytes", QStringLiteral("A🚗").repeated(3400), QStringLiteral("A🚗A🚗")},
        {"brancos", QStringLiteral("   BRANCOS NAS PONTAS   "), QStringLiteral("BRANCOS NAS")},
    };
}

// What a window may save a field's text as: the text itself, in capitals, or without its blanks.
QStringList storedForms(const QString& text) {
    // A stored value passes if it contains any of these forms. For "   BRANCOS NAS PONTAS   " that
    // is the text with its blanks or without them, each as typed or in capitals. The text given
    // here is what the field shows after the paste, so a field that cut the text to its maximum
    // length expects the cut.
    return {text, text.toUpper(), text.trimmed(), text.trimmed().toUpper()};
}

// Fields the user can type in: enabled, not read-only, and shown or on a page of tabs.
bool reachable(QWidget* field, QWidget* window) {
    // The walk stops at the window itself, so the window's own visibility is never checked.
    if (!field->isEnabled())
        return false;
    for (QWidget* w = field; w && w != window; w = w->parentWidget()) {
        // Pages a stacked widget is not showing are hidden, so a hidden widget whose parent is a
        // stack still counts; showPage brings that page forward before the paste.
        if (w->isHidden() && !qobject_cast<QStackedWidget*>(w->parentWidget()))
            return false;
    }
    return true;
}

// The order comes from findChildren. everyField addresses fields by position and rebuilds this
// list after each step, so the positions must match each time the same window is opened again.
QList<QWidget*> editableFields(QWidget* window) {
    QList<QWidget*> fields;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        bool editable = false;
        if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            // A spin box's or a date's inner edit is no text field; an editable drop-down's is.
            auto* combo = qobject_cast<QComboBox*>(edit->parentWidget());
            const bool inner =
                edit->parentWidget() && !combo && edit->parentWidget()->inherits("QAbstractSpinBox");
            // A drop-down that cannot be edited is skipped even when it holds a line edit.
            editable = !edit->isReadOnly() && !inner && (!combo || combo->isEditable());
        } else if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) {
            editable = !memo->isReadOnly();
        } else if (auto* rich = qobject_cast<QTextEdit*>(w)) {
            editable = !rich->isReadOnly();
        }
        if (editable && reachable(w, window))
            fields << w;
    }
    return fields;
}

// Brings the field's tab to the front, as the user would click it.
void showPage(QWidget* field) {
    // The walk climbs to the top-level widget, so nested tabs are each turned to the right page. A
    // stack owned by a QTabWidget is switched through the tab widget so its tab bar follows.
    for (QWidget* w = field; w->parentWidget(); w = w->parentWidget()) {
        auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget());
        if (!stack)
            continue;
        if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
            tabs->setCurrentWidget(w);
        else
            stack->setCurrentWidget(w);
    }
}

QString fieldText(QWidget* field) {
    if (auto* edit = qobject_cast<QLineEdit*>(field))
        return edit->text();
    if (auto* memo = qobject_cast<QPlainTextEdit*>(field))
        return memo->toPlainText();
    if (auto* rich = qobject_cast<QTextEdit*>(field))
        return rich->toPlainText();
    // Other widget types give an empty text, which adds no stored form that could pass.
    return {};
}

// Falls back from the field's accessible name to its parent's, for example a drop-down around its
// inner edit, then to the object name. It is prefixed with the class, so a nameless edit reads
// "QLineEdit (sem nome)".
QString fieldName(QWidget* field) {
    QString name = field->accessibleName();
    if (name.isEmpty() && field->parentWidget())
        name = field->parentWidget()->accessibleName();
    if (name.isEmpty())
        name = field->objectName();
    return QStringLiteral("%1 %2").arg(QString::fromLatin1(field->metaObject()->className()),
                                       name.isEmpty() ? QStringLiteral("(sem nome)") : name);
}

// Pasted over what the field held: the way a long or odd text really arrives.
void paste(QWidget* field, const QString& text) {
    // The page must be shown first, because a widget on a hidden page cannot take focus. SelectAll
    // followed by Paste replaces whatever the field held, rather than adding to it.
    showPage(field);
    field->setFocus();
    QApplication::clipboard()->setText(text);
    QTest::keySequence(field, QKeySequence::SelectAll);
    QTest::keySequence(field, QKeySequence::Paste);
}

// The rows every list of the window shows, as text.
QList<QStringList> listedRows(QWidget* window) {
    // There is one entry per item view, in findChildren order; checkWildcards compares the entries
    // by position. Cells are joined with tabs, and a view without a model gives an empty list.
    QList<QStringList> lists;
    for (auto* view : window->findChildren<QAbstractItemView*>()) {
        QStringList rows;
        const QAbstractItemModel* model = view->model();
        for (int row = 0; model && row < model->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < model->columnCount(); ++column)
                cells << model->index(row, column).data().toString();
            rows << cells.join(u'\t');
        }
        lists << rows;
    }
    return lists;
}

bool isSaveButton(const QPushButton* button) {
    // Mnemonic ampersands are removed and the text is put in capitals, so "&Salvar" matches.
    const QString text = button->text().remove(u'&').toUpper();
    return text == QLatin1String("SALVAR") || text == QLatin1String("GRAVAR") ||
           text == QLatin1String("SALVAR CONFIGURAÇÕES") || text == QLatin1String("OK");
}

// Every text cell of the database's tables, counted by table, column and value; a table is read
// again only when its checksum moved. The search table's cells are pieces of other tables' cells,
// cut on purpose.
class TextCells {
public:
    // Only text-typed columns of the current database are read. The search table is left out
    // because its pieces would look like mangled copies. The closing call to changes() records the
    // baseline, so later calls report only what came after construction.
    TextCells() {
        QSqlQuery columns = db::exec(QStringLiteral(
            "select table_name, column_name from information_schema.columns where table_schema = database() "
            "and data_type in ('char', 'varchar', 'tinytext', 'text', 'mediumtext', 'longtext') "
            "and table_name <> 'busca_sufixo' order by table_name, ordinal_position"));
        while (columns.next())
            m_columns[columns.value(0).toString()] << columns.value(1).toString();
        changes();
    }

    // The values added since the last call, as "table.column: value".
    QList<std::pair<QString, QString>> changes() {
        QList<std::pair<QString, QString>> added;
        QStringList tables;
        for (auto it = m_columns.cbegin(); it != m_columns.cend(); ++it)
            tables << db::quoted(it.key());
        QSqlQuery sums = db::exec(QStringLiteral("checksum table ") + tables.join(u','));
        while (sums.next()) {
            // Checksum rows name the table as "database.table"; the part after the dot matches the
            // m_columns keys.
            const QString table = sums.value(0).toString().section(u'.', 1);
            const QVariant sum = sums.value(1);
            if (m_sums.value(table) == sum)
                continue;
            // The first time a table is seen, its counts are only stored and nothing is reported
            // from it.
            const bool first = !m_sums.contains(table);
            m_sums[table] = sum;
            QHash<QString, int> now;
            QStringList quotedColumns;
            for (const QString& column : m_columns.value(table))
                quotedColumns << db::quoted(column);
            QSqlQuery cells = db::exec(
                QStringLiteral("select %1 from %2").arg(quotedColumns.join(u','), db::quoted(table)));
            while (cells.next()) {
                for (int i = 0; i < quotedColumns.size(); ++i) {
                    // NULL cells are not counted.
                    if (!cells.value(i).isNull())
                        ++now[m_columns.value(table).at(i) + u'\x1f' + cells.value(i).toString()];
                }
            }
            // This reference replaces the stored counts after the comparison, so the next call
            // compares against this state.
            QHash<QString, int>& before = m_cells[table];
            for (auto it = now.cbegin(); it != now.cend() && !first; ++it) {
                if (it.value() > before.value(it.key()))
                    added.append(
                        {table + u'.' + it.key().section(u'\x1f', 0, 0), it.key().section(u'\x1f', 1)});
            }
            before = now;
        }
        return added;
    }

private:
    // Holds the text columns of each table, in ordinal order; the position i in the select maps
    // back to a name through this list.
    QHash<QString, QStringList> m_columns;
    QHash<QString, QVariant> m_sums;
    // Holds, for each table, the count of each column-and-value key at the last read.
    QHash<QString, QHash<QString, int>> m_cells;
};

} // namespace

// Runs one test row per gallery window. Every input is pasted into every reachable field, then
// saved. The error log, the error boxes shown and the new text cells are then checked against what
// the field held.
class BadInputTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The TextCells baseline is taken last, after the database, the login and the program folder
    // are set up, so their writes are not reported as input.
    void initTestCase() {
        m_database = std::make_unique<TestDatabase>(TestDatabase::Demo);
        items::registerProductLookup();
        management::registerOrderListWindows();
        app::LoginLogic().attempt(QStringLiteral("ADMIN"), QStringLiteral("admin"));
        m_context = gallery::programFolder(m_folder.path(), serverParams(), m_database->name());
        m_cells = std::make_unique<TextCells>();
        // A window that opens a dialog of its own (not a message) is answered by closing it.
        connect(&m_closer, &QTimer::timeout, this, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal != m_window) {
                m_dialogs << modal->windowTitle();
                if (auto* dialog = qobject_cast<QDialog*>(modal))
                    dialog->reject();
                else
                    modal->close();
            }
        });
        m_closer.start(50);
    }

    void cleanupTestCase() {
        m_closer.stop();
        // m_fields adds up each window's largest field count; m_tried counts the pastes.
        qInfo().noquote() << QStringLiteral("campos x entradas: %1 x %2 = %3")
                                 .arg(m_fields)
                                 .arg(inputs().size())
                                 .arg(m_tried);
        QStringList readBack;
        for (auto it = m_readBack.cbegin(); it != m_readBack.cend(); ++it)
            readBack << QStringLiteral("%1 %2").arg(it.key()).arg(it.value());
        // Lists, for each input, how many stored values held one of its expected forms.
        qInfo().noquote() << QStringLiteral("textos gravados e relidos: ") +
                                 readBack.join(QStringLiteral(", "));
        m_database.reset();
    }

    void everyField_data() {
        QTest::addColumn<QString>("window");
        // Gallery entries whose name starts with "Documento." are left out.
        for (const auto& [name, factory] : gallery::windows()) {
            if (!name.startsWith(QLatin1String("Documento.")))
                QTest::newRow(qPrintable(name)) << name;
        }
    }

    void everyField() {
        QFETCH(QString, window);
        const gallery::Factory factory = gallery::windows().at(window);
        ScriptedInteraction interaction;
        QStringList faults;
        int fieldCount = 0;
        for (const Input& input : inputs()) {
            // The log is removed and changes() is called before each input, so the faults found
            // below belong to this input alone.
            const QString logFile = m_folder.filePath(QStringLiteral("erros.log"));
            QFile::remove(logFile);
            m_cells->changes();
            const qsizetype shownBefore = interaction.shown.size();
            QStringList expected;

            std::unique_ptr<QWidget> owned = open(factory);
            db::setErrorLog(logFile);
            QPointer<QWidget> current = owned.get();
            const QList<QWidget*> fields = editableFields(current);
            // The count kept is the largest over all inputs, because the fields found can differ
            // from one opening to the next.
            fieldCount = qMax(fieldCount, int(fields.size()));
            for (int index = 0; index < fields.size(); ++index) {
                // Enter may have closed the window (a pick list picks): the next field goes to a new one.
                if (!current || !current->isVisible()) {
                    // A window that deleted itself on close leaves the QPointer null; releasing
                    // the pointer keeps the unique_ptr from deleting it a second time. A window
                    // that was only hidden is deleted when owned is replaced.
                    if (!current)
                        (void)owned.release(); // deleted on close
                    owned = open(factory);
                    db::setErrorLog(logFile);
                    current = owned.get();
                }
                const QList<QWidget*> now = editableFields(current);
                // The reopened window may offer fewer fields; the remaining positions are skipped
                // for this input.
                if (index >= now.size())
                    break;
                QWidget* field = now.at(index);
                QPointer<QWidget> alive = field;
                const QString name = fieldName(field);
                // The wildcard check runs before the paste, and the paste that follows replaces
                // the probe it leaves behind.
                if (std::strcmp(input.name, "curingas") == 0)
                    checkWildcards(current, field, name, faults);
                if (!alive)
                    continue;
                paste(field, input.text);
                gallery::settle(*current);
                // The expected forms are read after settle, so a cut or a change to capitals made
                // by the window is part of what may be stored.
                if (alive)
                    expected << storedForms(fieldText(field));
                if (alive)
                    QTest::keyClick(field, Qt::Key_Return);
                gallery::settle(*current);
                // Return and then Tab on the focused widget give the window the chance to act on
                // the entry, such as a search or a validation. Tab is sent only if focus is still
                // inside the window.
                if (QWidget* focus = QApplication::focusWidget();
                    focus && current && current->isAncestorOf(focus))
                    QTest::keyClick(focus, Qt::Key_Tab);
                gallery::settle(*current);
                ++m_tried;
            }
            if (current && current->isVisible()) {
                for (QPushButton* button : current->findChildren<QPushButton*>()) {
                    // current is checked for each button because a click can close and delete the
                    // window.
                    if (current && button->isVisible() && button->isEnabled() && isSaveButton(button)) {
                        button->click();
                        if (current)
                            gallery::settle(*current);
                    }
                }
            }
            if (!current)
                (void)owned.release();
            owned.reset();
            // Lets pending events run before the log, the messages and the cells are read.
            QCoreApplication::processEvents();

            QFile log(logFile);
            if (log.open(QIODevice::ReadOnly)) {
                // Each non-empty line the database wrote to the log becomes a fault of this input.
                for (const QByteArray& line : log.readAll().split('\n')) {
                    if (!line.trimmed().isEmpty())
                        faults << QStringLiteral("[%1] erro do banco: %2")
                                      .arg(input.name, QString::fromUtf8(line));
                }
            }
            for (qsizetype i = shownBefore; i < interaction.shown.size(); ++i) {
                const auto& shown = interaction.shown.at(i);
                qInfo().noquote() << window << input.name << "mensagem:" << shown.caption << "|"
                                  << shown.text;
                // The default error box: a database error, or one no rule of the window expected.
                if (shown.caption == ui::kErrorCaption && shown.icon == ui::Icon::Stop)
                    faults << QStringLiteral("[%1] caixa de erro: %2").arg(input.name, shown.text);
            }
            // Only changed cells that carry the input's tag, in any case, are judged. The tag
            // "ASPAS" found in a value that holds none of the field's forms means the text was
            // stored altered. The form test is case-sensitive, and an empty form is skipped
            // because every value contains it.
            for (const auto& [column, value] : m_cells->changes()) {
                if (!value.contains(input.tag, Qt::CaseInsensitive))
                    continue;
                const bool honest =
                    std::any_of(expected.begin(), expected.end(), [&value](const QString& text) {
                        return !text.isEmpty() && value.contains(text);
                    });
                if (!honest)
                    faults << QStringLiteral("[%1] gravado diferente em %2: %3")
                                  .arg(input.name, column, value.left(80));
                else
                    ++m_readBack[QString::fromLatin1(input.name)];
            }
        }
        // A window with no faults passes, even when closed dialogs were listed.
        m_fields += fieldCount;
        qInfo().noquote() << window << "campos:" << fieldCount;
        if (!m_dialogs.isEmpty())
            qInfo().noquote() << window << "janelas fechadas:" << m_dialogs.join(QStringLiteral(", "));
        m_dialogs.clear();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

private:
    // A null window from the factory is returned unchanged.
    std::unique_ptr<QWidget> open(const gallery::Factory& factory) {
        std::unique_ptr<QWidget> window = factory(m_context);
        if (!window)
            return window;
        // Registries type into a row being edited: the one shown, or a new one.
        for (const char* caption : {"Editar", "Novo"}) {
            const auto buttons = window->findChildren<QPushButton*>();
            const auto it = std::find_if(buttons.begin(), buttons.end(), [caption](QPushButton* b) {
                return b->text() == QLatin1String(caption) && b->isEnabled();
            });
            if (it != buttons.end() && std::any_of(buttons.begin(), buttons.end(), [](QPushButton* b) {
                    return b->text() == QLatin1String("Editar");
                })) {
                (*it)->click();
                break;
            }
        }
        // Setting m_window first keeps the closer timer from closing this window once it is shown.
        m_window = window.get();
        window->show();
        QCoreApplication::processEvents();
        gallery::settle(*window);
        return window;
    }

    // A search typed with % or _ lists only rows that hold them: against a text that finds nothing,
    // a list that changes must show them in every row.
    void checkWildcards(QWidget* window, QWidget* field, const QString& name, QStringList& faults) {
        QPointer<QWidget> alive = field;
        for (const QString& probe :
             {QStringLiteral("%"), QStringLiteral("_"), QStringLiteral("%%%"), QStringLiteral("___")}) {
            paste(field, QStringLiteral("QZXQZXQZX"));
            gallery::settle(*window);
            const QList<QStringList> nothing = listedRows(window);
            // The search may close the window, and with it the field; the remaining probes are
            // then dropped.
            if (!alive)
                return;
            paste(field, probe);
            gallery::settle(*window);
            const QList<QStringList> found = listedRows(window);
            for (qsizetype i = 0; i < found.size() && i < nothing.size(); ++i) {
                if (found.at(i) == nothing.at(i))
                    continue;
                for (const QString& row : found.at(i)) {
                    if (!row.contains(probe))
                        faults << QStringLiteral("[%1] %2 listou %3").arg(probe, name, row.left(80));
                }
            }
            if (!alive)
                return;
        }
    }

    std::unique_ptr<TestDatabase> m_database;
    QTemporaryDir m_folder;
    gallery::Context m_context;
    std::unique_ptr<TextCells> m_cells;
    QTimer m_closer;
    // Is the window under test, which the closer timer leaves open; the QPointer clears itself if
    // the window is deleted.
    QPointer<QWidget> m_window;
    // Holds the titles of dialogs closed for the current window; it is printed and cleared at the
    // end of each row.
    QStringList m_dialogs;
    int m_fields = 0;
    int m_tried = 0;
    // Is keyed by input name and kept sorted, so the closing summary lists the inputs in a fixed
    // order.
    QMap<QString, int> m_readBack;
};

QTEST_MAIN(BadInputTest)
#include "tst_badinput.moc"
