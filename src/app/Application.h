#pragma once

class QApplication;

namespace app {

// Brazilian Portuguese everywhere, Qt's own buttons and dialogs included; pt_BR
// numbers and dates; the yellow hints every window shares.
void setupApplication(QApplication& application);

} // namespace app
