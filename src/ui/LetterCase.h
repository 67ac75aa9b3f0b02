#pragma once

#include <QString>
#include <functional>

class QLineEdit;

namespace ui {

enum class LetterCase { Upper, Lower };

// Turns a field's text into one letter case as it is typed, keeping the cursor where it
// was; changed, when given, receives the converted text of every edit.
void convertAsTyped(QLineEdit* edit, LetterCase letterCase, std::function<void(const QString&)> changed = {});

} // namespace ui
