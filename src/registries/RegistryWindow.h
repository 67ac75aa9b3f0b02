#pragma once

#include "registries/RegistryLogic.h"
#include "ui/FormBinding.h"
#include "ui/TfrmModelo.h"

#include <QColor>
#include <QHash>
#include <functional>

class QBoxLayout;
class QGridLayout;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace ui {
class SearchList;
}

namespace registries {

// The window every small registry shares: the buttons "Novo", "Editar", "Salvar", "Cancelar",
// ["Excluir",] "Sair [ESC]"; the fields of one row; and the list of rows, either on pages
// "DETALHES" and "LISTAGEM" (a row is opened by double click or Enter) or below the fields (the
// current row of the list is the one shown).
class RegistryWindow : public ui::TfrmModelo {
    Q_OBJECT
public:
    enum class Layout { Pages, ListBelow };
    enum class Deletion { None, Asking, AtOnce };
    struct Column {
        QString header;
        QString field;
    };
    struct RowColours {
        QColor background = Qt::transparent;
        QColor text = Qt::transparent;
    };

    QPushButton* button(const QString& caption) const;
    QWidget* control(const QString& caption) const { return m_controls.value(caption); }
    QTableWidget* grid() const { return m_grid; }
    QTabWidget* pages() const { return m_pages; }
    RegistryLogic& logic() { return *m_logic; }

    // Reads the list again, keeping the current row where it still is.
    void reloadList();
    // The list read in the background, when the window has one.
    ui::SearchList* searchList() const { return m_search; }
    // The page of the details and the page of the list (Layout::Pages).
    void showDetails();
    void showList();
    bool isListShown() const;

protected:
    RegistryWindow(const QString& caption, RegistryLogic* logic, Layout layout, Deletion deletion,
                   QList<Column> columns, QWidget* parent);

    // A field with its caption above it, at a cell of the details grid; without a caption the field is
    // known by its accessible name.
    void addField(int row, int column, const QString& caption, QWidget* field, int span = 1);
    ui::FormBinding& binding() { return *m_binding; }
    // Options of the list, placed above it.
    void addAboveList(QWidget* widget);
    // Layout::Pages: the captions of the two pages, and further pages placed between them.
    void setPageTitles(const QString& details, const QString& list);
    QWidget* addPage(const QString& caption);
    // Colours of a listed row, over the grid's own.
    void setRowColours(std::function<RowColours(const QSqlRecord&)> colours) {
        m_colours = std::move(colours);
    }
    // Enables what the state allows; derived windows add their own rules after calling it.
    virtual void applyState();
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Long lists: read by this search list away from the interface thread, page by page as the grid
    // is scrolled to its end, in the list's columns (the first is the key).
    void setSearchList(ui::SearchList* list);

private:
    void openCurrent();
    void fillList(const QList<QSqlRecord>& rows);

    RegistryLogic* m_logic;
    Layout m_layout;
    Deletion m_deletion;
    QList<Column> m_columns;
    std::function<RowColours(const QSqlRecord&)> m_colours;
    QHash<QString, QWidget*> m_controls;
    ui::FormBinding* m_binding = nullptr;
    QWidget* m_details = nullptr;
    QGridLayout* m_fields = nullptr;
    QBoxLayout* m_listLayout = nullptr;
    QTabWidget* m_pages = nullptr;
    QWidget* m_listPage = nullptr;
    QTableWidget* m_grid = nullptr;
    QList<QSqlRecord> m_rows;
    ui::SearchList* m_search = nullptr;
    bool m_filling = false;
};

} // namespace registries
