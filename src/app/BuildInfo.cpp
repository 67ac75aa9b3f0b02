/*
 * Formats the build's version numbers from Version.h as four two-digit parts.
 */
#include "app/BuildInfo.h"

#include "Version.h"

#include <QStringList>

namespace app {

QString formatVersion(int major, int minor, int release, int build) {
    QStringList parts;
    for (int part : {major, minor, release, build})
        parts << QString::number(part + 100).right(2);
    return parts.join(u'.');
}

QString GetBuildInfo() {
    return formatVersion(version::major, version::minor, version::release, version::build);
}

} // namespace app
