#pragma once

namespace warranty {

// Gives the service-order editor the list of the vehicle's orders still under warranty.
void registerEditorWindows();

} // namespace warranty
