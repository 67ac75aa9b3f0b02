/*
 * Chooses the clock callers read: the system one, which asks the database for now(), unless
 * setClock installed a replacement. Passing null to setClock restores the system clock.
 */
#include "db/Clock.h"

#include "db/Database.h"

namespace db {

namespace {
class SystemClock : public Clock {
public:
    QDateTime serverNow() override { return scalar(QStringLiteral("select now()")).toDateTime(); }
    QDateTime workstationNow() override { return QDateTime::currentDateTime(); }
};

SystemClock systemClock;
Clock* installed = nullptr;
} // namespace

Clock& clock() {
    return installed ? *installed : systemClock;
}

void setClock(Clock* replacement) {
    installed = replacement;
}

} // namespace db
