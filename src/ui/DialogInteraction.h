#pragma once

#include "ui/Interaction.h"

namespace ui {

// The production answerer: real message boxes over the active window.
class DialogInteraction : public Interaction {
public:
    void message(const QString& caption, const QString& text, Icon icon) override;
    bool question(const QString& caption, const QString& text) override;
    void beep() override;
};

} // namespace ui
