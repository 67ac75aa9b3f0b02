/*
 * Installs itself as the db clock while it lives; destruction resets it to nullptr, not to any
 * clock installed before.
 */
#include "FixedClock.h"

namespace testing {

FixedClock::FixedClock(const QDateTime& server, const QDateTime& workstation)
    : server(server), workstation(workstation) {
    db::setClock(this);
}

FixedClock::~FixedClock() {
    db::setClock(nullptr);
}

} // namespace testing
