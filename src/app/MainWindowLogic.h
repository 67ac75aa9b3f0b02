#pragma once

#include <QString>
#include <optional>

namespace app {

// The main window's rules: which actions the user's profile allows, and the exit question.
class MainWindowLogic {
public:
    // A gate is open only when the named profile column of the user's row is exactly 'S'.
    // No value when the row has no such column.
    static std::optional<bool> gate(const QString& column);
    // "Sair [ESC]": true when the user confirms closing the program.
    static bool confirmExit();
};

} // namespace app
