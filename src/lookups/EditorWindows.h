#pragma once

namespace lookups {

// Gives the service-order editor its pick lists: the customer and employee pickers, the
// customer-and-vehicle search, the vehicle picker, the phone correction
// and the vehicle's history.
void registerEditorWindows();

} // namespace lookups
