/*
 * Declares the Interaction that answers each call with a real modal dialog over the active window,
 * unlike Unattended, which only reports what would have been shown. Its default of one copy for
 * printPreview matches the base declaration.
 */
#pragma once

#include "ui/Interaction.h"

namespace ui {

// The production answerer: real dialogs over the active window.
class DialogInteraction : public Interaction {
public:
    void message(const QString& caption, const QString& text, Icon icon) override;
    bool question(const QString& caption, const QString& text) override;
    void beep() override;
    std::optional<QString> inputText(const QString& caption, const QString& prompt,
                                     const QString& initial) override;
    std::optional<QString> inputNumber(const QString& caption, const QString& prompt,
                                       const QString& initial) override;
    std::optional<QString> openFileName(const QString& caption, const QString& folder,
                                        const QString& filter) override;
    std::optional<QString> saveFileName(const QString& caption, const QString& folder,
                                        const QString& filter) override;
    // Offers the available printer names with the system default preselected.
    std::optional<QString> choosePrinter(const QString& caption) override;
    void printPreview(const QString& title, const PageRenderer& render, int copies = 1) override;
};

} // namespace ui
