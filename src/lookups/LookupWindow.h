#pragma once

#include "ui/TfrmModelo.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace lookups {

class SearchLogic;

// The common shape of the editor's pick lists: "Sair [ESC]" on top, the search field
// under its caption, the grid below. Every change of the text searches, Down arrow goes
// from the field to the grid, a double-click or Enter in the grid picks the row.
class LookupWindow : public ui::TfrmModelo {
    Q_OBJECT
public:
    QLineEdit* searchField() const { return m_search; }
    QTableView* grid() const { return m_grid; }
    QPushButton* exitButton() const { return m_exit; }

protected:
    LookupWindow(const QString& caption, const QString& searchCaption, QWidget* parent);
    // The derived window's logic, once it is built: the grid shows its rows. Windows keep
    // it as a member parented to themselves, so tools find its background queries.
    void setLogic(SearchLogic& logic);

    // Runs the pick of the row; true closes the window.
    virtual bool pick(int row) = 0;
    void pickCurrent();

    bool windowKey(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

    // Where a window puts more controls under the search field.
    QLayout* contentLayout() const;
    // Enter in any control picks the grid's row after moving on.
    void setEnterPicksAnywhere(bool on) { m_enterPicksAnywhere = on; }

private:
    SearchLogic* m_logic = nullptr;
    QLineEdit* m_search;
    QTableView* m_grid;
    QPushButton* m_exit;
    bool m_enterPicksAnywhere = false;
};

} // namespace lookups
