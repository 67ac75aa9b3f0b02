#pragma once

#include <functional>

namespace ui {

// Runs a window's action: a database error shows the default error box with the
// database's message, an abort (the user has already been told) ends it quietly.
// True when the action ran to its end.
bool guarded(const std::function<void()>& action);

} // namespace ui
