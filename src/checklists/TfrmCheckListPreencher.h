#pragma once

#include "checklists/ChecklistSearch.h"
#include "db/RowBuffer.h"
#include "ui/SearchWindow.h"

#include <QHash>
#include <QList>
#include <QSqlRecord>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSlider;
class QTabWidget;
class QTableView;

namespace checklists {

class MarkerPanel;
struct ChecklistPage;

// "Preechimento do Check List": the entry checklist of one order, filled and saved in place;
// its "LISTAGEM" tab switches to another order's checklist.
class TfrmCheckListPreencher : public ui::SearchWindow {
    Q_OBJECT
public:
    // The checklist row given (see openChecklist), in edit mode. Throws db::Error.
    explicit TfrmCheckListPreencher(qlonglong codCheck, QWidget* parent = nullptr);

    qlonglong codCheck() const { return m_row.key().toLongLong(); }
    bool isEditing() const { return m_editing; }
    // The page "Imprimir" prints, from the row and the window as they are now.
    ChecklistPage page() const;

    QPushButton* editButton() const { return m_editar; }
    QPushButton* saveButton() const { return m_salvar; }
    QPushButton* cancelButton() const { return m_cancelar; }
    QPushButton* printButton() const { return m_imprimir; }
    QPushButton* exitButton() const { return m_sair; }
    QTabWidget* outerTabs() const { return m_outer; }
    QTabWidget* innerTabs() const { return m_inner; }
    QLabel* orderNumber() const { return m_numped; }
    // The first drop-down bound to the column.
    QComboBox* itemCombo(const QString& column) const { return m_combos.value(column).value(0); }
    QSlider* fuelSlider() const { return m_slider; }
    QWidget* fuelBar() const { return m_bar; }
    QPlainTextEdit* remarks() const { return m_obs; }
    QWidget* drawingTab() const { return m_drawingTab; }
    MarkerPanel* marker(int number) const { return m_markers.value(number - 1); }
    QLineEdit* searchField() const { return m_search; }
    QTableView* grid() const { return m_grid; }
    ChecklistOrderList& orderList() { return m_list; }

protected:
    bool choose(int row) override;
    bool windowKey(QKeyEvent* event) override;

private:
    void buildGeneral(QWidget* page);
    QWidget* buildItems(const QString& tab);
    QWidget* buildDrawing();
    QWidget* buildListing();
    void load(qlonglong codCheck);
    void fill();
    void fieldChanged(const QString& column, const QVariant& value);
    void updateButtons();
    void save();
    void cancel();
    void print();

    db::RowBuffer m_row;
    QSqlRecord m_header;
    ChecklistOrderList m_list;
    bool m_editing = false;
    bool m_loading = false;
    bool m_listed = false;

    QPushButton* m_editar;
    QPushButton* m_salvar;
    QPushButton* m_cancelar;
    QPushButton* m_imprimir;
    QPushButton* m_sair;
    QLabel* m_numped;
    QTabWidget* m_outer;
    QTabWidget* m_inner;
    QHash<QString, QLabel*> m_headerFields;
    QHash<QString, QList<QComboBox*>> m_combos;
    QSlider* m_slider;
    QWidget* m_bar;
    QPlainTextEdit* m_obs;
    QWidget* m_drawingTab;
    QList<MarkerPanel*> m_markers;
    QLineEdit* m_search;
    QTableView* m_grid;
};

} // namespace checklists
