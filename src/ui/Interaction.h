#pragma once

#include <QString>

namespace ui {

enum class Icon { Stop, Warning, Information, Question };

// Every message box, question and beep the program gives passes through here,
// so tests can answer questions and read every text the user would read.
class Interaction {
public:
    virtual ~Interaction() = default;
    virtual void message(const QString& caption, const QString& text, Icon icon) = 0;
    // Yes and No buttons; true only for Yes.
    virtual bool question(const QString& caption, const QString& text) = 0;
    virtual void beep() = 0;
};

Interaction& interaction();
// Not owned; the caller keeps it alive while it is installed.
void setInteraction(Interaction* handler);

// The application's default error box: what the user sees when a database
// step that the program does not handle itself fails.
inline const QString kErrorCaption = QStringLiteral("Retifix");
void showError(const QString& text);

// Thrown by a check that has already told the user why it refuses: it ends the
// caller's whole action without a further message.
struct Abort {};

} // namespace ui
