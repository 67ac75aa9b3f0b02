/*
 * Keeps the one installed Interaction in a file-level pointer that interaction() hands out.
 * Unattended's answers live here too: each prompt becomes a message() call, which a subclass
 * supplies, and is answered No or nullopt.
 */
#include "ui/Interaction.h"

#include <QtGlobal>

namespace ui {

namespace {
Interaction* current = nullptr;
}

Interaction& interaction() {
    // Q_ASSERT_X is checked only in builds without QT_NO_DEBUG, so setInteraction must come before
    // the first prompt.
    Q_ASSERT_X(current, "ui::interaction", "no interaction handler installed");
    return *current;
}

void setInteraction(Interaction* handler) {
    current = handler;
}

void showError(const QString& text) {
    interaction().message(kErrorCaption, text, Icon::Stop);
}

bool Unattended::question(const QString& caption, const QString& text) {
    message(caption, text, Icon::Question);
    return false;
}

std::optional<QString> Unattended::inputText(const QString& caption, const QString& prompt, const QString&) {
    message(caption, prompt, Icon::Question);
    return std::nullopt;
}

std::optional<QString> Unattended::inputNumber(const QString& caption, const QString& prompt,
                                               const QString&) {
    message(caption, prompt, Icon::Question);
    return std::nullopt;
}

std::optional<QString> Unattended::openFileName(const QString& caption, const QString& folder,
                                                const QString&) {
    // The file choices report the folder as the message text; the filter is not passed on.
    message(caption, folder, Icon::Question);
    return std::nullopt;
}

std::optional<QString> Unattended::saveFileName(const QString& caption, const QString& folder,
                                                const QString&) {
    message(caption, folder, Icon::Question);
    return std::nullopt;
}

std::optional<QString> Unattended::choosePrinter(const QString& caption) {
    message(caption, QString(), Icon::Question);
    return std::nullopt;
}

void Unattended::printPreview(const QString& title, const PageRenderer&, int) {
    // The preview reports only its title, with the Information icon.
    message(title, QString(), Icon::Information);
}

} // namespace ui
