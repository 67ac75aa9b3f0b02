#pragma once

namespace app {

// The main window's exit question; which actions the profile allows is core::gate.
class MainWindowLogic {
public:
    // "Sair [ESC]": true when the user confirms closing the program.
    static bool confirmExit();
};

} // namespace app
