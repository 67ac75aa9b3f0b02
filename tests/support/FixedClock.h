#pragma once

#include "db/Clock.h"

namespace testing {

// Stands in for both clocks while it lives.
class FixedClock : public db::Clock {
public:
    FixedClock(const QDateTime& server, const QDateTime& workstation);
    ~FixedClock() override;

    QDateTime serverNow() override { return server; }
    QDateTime workstationNow() override { return workstation; }

    QDateTime server;
    QDateTime workstation;
};

} // namespace testing
