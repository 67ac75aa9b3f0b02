#pragma once

#include "management/OrderList.h"
#include "ui/SearchWindow.h"

#include <QSqlRecord>
#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QTableWidget;

namespace db {
class AsyncQuery;
}

namespace ui {
class RereadingCombo;
}

namespace management {

// "Edição de "OS"": the counter finds an order as it types, sees its state by the row's
// colour and opens it in the editor; the list's context menu acts on the current order.
class TfrmProcuraDeOS : public ui::SearchWindow {
    Q_OBJECT
public:
    explicit TfrmProcuraDeOS(QWidget* parent = nullptr);
    ~TfrmProcuraDeOS() override;

    // Fills the list's context menu once, when a window is built: the actions on the current
    // order (actions with shortcuts belong to the grid, so they answer only while it has the
    // focus). Their availability follows currentRowChanged.
    using MenuFiller = std::function<void(TfrmProcuraDeOS& window, QMenu& menu)>;
    static void setMenuFiller(MenuFiller filler);
    // "Histórico de Veículos"; the button stays disabled while there is none.
    static void setHistoryOpener(std::function<void(QWidget* owner)> opener);

    OrderList& list() { return *m_list; }
    QMenu* contextMenu() const { return m_menu; }
    QLineEdit* searchField() const { return m_search; }
    QTableView* grid() const { return m_grid; }
    QComboBox* filterBox() const { return m_filter; }
    QComboBox* brandBox() const;
    QLabel* countLabel() const { return m_count; }
    QTableWidget* summaryGrid() const { return m_summary; }
    QPlainTextEdit* internalRemarks() const { return m_obsInterna; }
    QLabel* panelValue(const QString& caption) const;
    // Where the thermal printer's settings will go.
    QWidget* thermalSettingsPlace() const { return m_thermalPlace; }

    // The current order's row, none while the list is empty.
    std::optional<QSqlRecord> currentRow() const;
    // Searches again with the same text, filter and brand, and re-reads the summary.
    void refresh();

Q_SIGNALS:
    void currentRowChanged();

protected:
    bool choose(int row) override;
    bool windowKey(QKeyEvent* event) override;

private:
    QWidget* buildLegend();
    QWidget* buildSearchRow();
    QWidget* buildRightPanel();
    QWidget* buildBottomPanel();
    void showCurrent();
    void readSummary();

    OrderList* m_list;
    db::AsyncQuery* m_summaryQuery;
    QLineEdit* m_search = nullptr;
    QTableView* m_grid = nullptr;
    QComboBox* m_filter = nullptr;
    ui::RereadingCombo* m_brands = nullptr;
    QLabel* m_count = nullptr;
    QTableWidget* m_summary = nullptr;
    QPlainTextEdit* m_obsInterna = nullptr;
    QMenu* m_menu = nullptr;
    QWidget* m_thermalPlace = nullptr;
    QHash<QString, QLabel*> m_panel;
};

} // namespace management
