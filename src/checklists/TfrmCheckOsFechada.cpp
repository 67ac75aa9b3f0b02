/*
 * Builds a search window that lists the orders with a stored entry checklist and reprints the one
 * picked. The search field is kept upper case, and each converted text reruns the list's search.
 * attach joins the field, the grid and the list, so picking a grid row reaches choose. choose
 * reads the row's numped and hands it to printOrder, which looks up the checklist code, warns when
 * there is none, and otherwise renders the stored page into a preview that can also be mailed.
 */
#include "checklists/TfrmCheckOsFechada.h"

#include "checklists/ChecklistReport.h"
#include "checklists/ChecklistStore.h"
#include "checklists/ChecklistWindows.h"
#include "ui/Guarded.h"
#include "ui/Interaction.h"
#include "ui/LetterCase.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace checklists {

TfrmCheckOsFechada::TfrmCheckOsFechada(QWidget* parent) : ui::SearchWindow(parent), m_list(this) {
    setObjectName(QStringLiteral("frmCheckOsFechada"));
    setWindowTitle(QStringLiteral("OS FECHADA"));
    QPushButton* sair = addButton(QStringLiteral("Sair [ESC]"));
    sair->setObjectName(QStringLiteral("btnSair"));
    sair->setToolTip(QStringLiteral("SAIR [ESC]"));
    connect(sair, &QPushButton::clicked, this, [this] { closeWindow(); });

    auto* layout = new QVBoxLayout(contentPanel());
    layout->addWidget(
        ui::captionLabel(QStringLiteral("DIGITE OS DADOS DA OS: PLACA, CLIENTE OU OS"), contentPanel()));
    m_search = new QLineEdit(contentPanel());
    m_search->setObjectName(QStringLiteral("Edit2"));
    m_search->setAccessibleName(QStringLiteral("DIGITE OS DADOS DA OS: PLACA, CLIENTE OU OS"));
    // Each converted text becomes the list's new search, so the grid follows every keystroke.
    ui::convertAsTyped(m_search, ui::LetterCase::Upper, [this](const QString& text) { m_list.search(text); });
    layout->addWidget(m_search);
    m_grid = new QTableView(contentPanel());
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    ui::setUpSearchGrid(m_grid);
    m_grid->setMinimumSize(640, 330);
    layout->addWidget(m_grid, 1);
    attach(m_search, m_grid, m_list);
    // The customer's name takes what the other columns leave.
    m_grid->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    // An empty search at construction fills the grid before anything is typed.
    m_list.search(QString());
}

void TfrmCheckOsFechada::printOrder(qlonglong numped) {
    ui::guarded([numped] {
        const qlonglong codCheck = findChecklist(numped);
        // findChecklist gives 0 when the order has no checklist, and the warning is then the only
        // result.
        if (codCheck == 0) {
            ui::interaction().message(QStringLiteral("Atenção"),
                                      QStringLiteral("Não há Check List para Esta \"OS\""),
                                      ui::Icon::Warning);
            return;
        }
        // The page is captured by copy in the render callback, so the preview can draw it again
        // after printOrder has returned.
        const ChecklistPage page = storedPage(codCheck);
        previewWithMail(
            [page](QPagedPaintDevice& device, QPainter& painter) { renderChecklist(page, device, painter); });
    });
}

bool TfrmCheckOsFechada::choose(int row) {
    // A negative row or one past the model's last row is ignored, so only a real grid row is
    // printed.
    if (row >= 0 && row < m_list.model()->rowCount())
        printOrder(m_list.model()->record(row).value(QStringLiteral("numped")).toLongLong());
    return false;
}

} // namespace checklists
