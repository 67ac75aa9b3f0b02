#pragma once

#include "ui/Interaction.h"

class QWidget;

namespace checklists {

// Gives the service-order editor its "Check List" button.
void registerChecklistWindows();

// The preview of a checklist page that can be sent by e-mail as "CheckList.pdf" until it is printed.
void previewWithMail(const ui::PageRenderer& render);
// "Check List" of the main window: the paper form.
void showBlankChecklist(QWidget* parent);
// "Check List OS Fechada" of the main window.
void showClosedChecklists(QWidget* parent);
// The editor's order's checklist, created on first use.
void openOrderChecklist(qlonglong numped, QWidget* parent);

} // namespace checklists
