/*
 * Converts a line edit's text to the chosen case as the user types, then hands the converted text
 * to an optional callback.
 */
#include "ui/LetterCase.h"

#include "ui/TextHelpers.h"

#include <QLineEdit>

namespace ui {

void convertAsTyped(QLineEdit* edit, LetterCase letterCase, std::function<void(const QString&)> changed) {
    QObject::connect(edit, &QLineEdit::textEdited, edit,
                     [edit, letterCase, changed = std::move(changed)](const QString& typed) {
                         const QString whole = wholeCharacters(typed);
                         const QString converted =
                             letterCase == LetterCase::Upper ? whole.toUpper() : whole.toLower();
                         // setText does not emit textEdited, so rewriting the text does not
                         // re-enter this handler; the cursor is restored because setText moves it
                         // to the end.
                         if (converted != typed) {
                             const int cursor = edit->cursorPosition();
                             edit->setText(converted);
                             edit->setCursorPosition(cursor);
                         }
                         if (changed)
                             changed(converted);
                     });
}

} // namespace ui
