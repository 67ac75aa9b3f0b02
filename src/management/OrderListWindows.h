#pragma once

namespace management {

// Puts the status moves into the order list's menu and the vehicle histories behind its buttons.
void registerOrderListWindows();

} // namespace management
