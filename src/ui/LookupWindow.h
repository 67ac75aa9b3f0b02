#pragma once

#include "ui/SearchWindow.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace ui {

class SearchList;

// The common shape of the pick lists: "Sair [ESC]" on top, the search field
// under its caption, the grid below. Every change of the text searches; choosing a row
// picks it.
class LookupWindow : public SearchWindow {
    Q_OBJECT
public:
    QLineEdit* searchField() const { return m_search; }
    QTableView* grid() const { return m_grid; }
    QPushButton* exitButton() const { return m_exit; }

protected:
    LookupWindow(const QString& caption, const QString& searchCaption, QWidget* parent);
    // The derived window's logic, once it is built: the grid shows its rows. Windows keep
    // it as a member parented to themselves, so tools find its background queries.
    void setLogic(SearchList& logic);

    void showEvent(QShowEvent* event) override;

    // Where a window puts more controls under the search field.
    QLayout* contentLayout() const;

private:
    QLineEdit* m_search;
    QTableView* m_grid;
    QPushButton* m_exit;
};

} // namespace ui
