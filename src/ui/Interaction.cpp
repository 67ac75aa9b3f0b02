#include "ui/Interaction.h"

#include <QtGlobal>

namespace ui {

namespace {
Interaction* current = nullptr;
}

Interaction& interaction() {
    Q_ASSERT_X(current, "ui::interaction", "no interaction handler installed");
    return *current;
}

void setInteraction(Interaction* handler) {
    current = handler;
}

void showError(const QString& text) {
    interaction().message(kErrorCaption, text, Icon::Stop);
}

} // namespace ui
