#pragma once

#include <QString>

namespace app {

// Each part as two digits (the last two of part + 100), joined with points:
// 1.2.0.15 -> 01.02.00.15, 1.0.0.123 -> 01.00.00.23.
QString formatVersion(int major, int minor, int release, int build);
// The version of this build.
QString GetBuildInfo();

} // namespace app
