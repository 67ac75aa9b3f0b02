#pragma once

#include "registries/RegistryLogic.h"

namespace registries {

// The small registries: their tables, lists and the values a new row starts with.
// Bays: active ones only while onlyActive() says so, by description, with their service area's name.
RegistryLogic* bays(std::function<bool()> onlyActive);
RegistryLogic* serviceAreas();
RegistryLogic* warrantyTypes();
// Technician teams, by name.
RegistryLogic* teams();

} // namespace registries
