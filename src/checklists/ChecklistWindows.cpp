/*
 * Opens the checklist windows from the main window and from the service-order editor: the blank
 * paper form in a preview that can be mailed, the list of closed checklists, and one order's
 * checklist, whose row is found or created before its filling window is built.
 * registerChecklistWindows must run before the editor's checklist button is used, since it stores
 * the opener that button calls.
 */
#include "checklists/ChecklistWindows.h"

#include "checklists/ChecklistMail.h"
#include "checklists/ChecklistReport.h"
#include "checklists/ChecklistStore.h"
#include "checklists/TfrmCheckListPreencher.h"
#include "checklists/TfrmCheckOsFechada.h"
#include "orders/OsEditorLogic.h"
#include "orders/ServiceOrder.h"
#include "orders/TfrmOsParticular.h"
#include "ui/Guarded.h"
#include "ui/PreviewWindow.h"

#include <memory>

namespace checklists {

void previewWithMail(const ui::PageRenderer& render) {
    // The preview started below gets this mailer, and the PDF writer the preview hands it goes on
    // to sendChecklistByMail.
    const ui::PreviewWindow::MailerScope mailer([](const QString&,
                                                   const std::function<bool(const QString&)>& writePdf,
                                                   QWidget*) { sendChecklistByMail(writePdf); },
                                                true);
    ui::interaction().printPreview(kReportTitle, render);
}

void showBlankChecklist(QWidget*) {
    previewWithMail(&renderBlankChecklist);
}

void showClosedChecklists(QWidget* parent) {
    TfrmCheckOsFechada window(parent);
    window.exec();
}

void openOrderChecklist(qlonglong numped, QWidget* parent) {
    std::unique_ptr<TfrmCheckListPreencher> window;
    // When finding or creating the checklist, or building the window, throws, guarded returns
    // false and no window is shown.
    if (!ui::guarded(
            [&] { window = std::make_unique<TfrmCheckListPreencher>(openChecklist(numped), parent); }))
        return;
    window->exec();
}

void registerChecklistWindows() {
    orders::TfrmOsParticular::openers().checkList = [](orders::TfrmOsParticular* editor) {
        openOrderChecklist(editor->logic().order().number(), editor);
    };
}

} // namespace checklists
