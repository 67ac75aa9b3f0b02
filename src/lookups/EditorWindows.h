#pragma once

namespace lookups {

// Gives the service-order editor its pick lists: the customer and employee pickers, the
// customer-and-vehicle search, the vehicle picker and the phone correction.
void registerEditorWindows();

} // namespace lookups
