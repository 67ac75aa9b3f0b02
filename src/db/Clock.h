#pragma once

#include <QDateTime>

namespace db {

// The two clocks the program reads. Dates the workshops share (an order's promised delivery)
// come from the server, so every workstation agrees; the workstation's own clock is for what
// only this screen shows. Tests install a fixed clock.
class Clock {
public:
    virtual ~Clock() = default;
    // Throws db::Error when the server can't be asked.
    virtual QDateTime serverNow() = 0;
    virtual QDateTime workstationNow() = 0;
};

// The installed clock, or the real one (the main connection's now() and the system time).
Clock& clock();
// Not owned; nullptr puts the real clock back.
void setClock(Clock* replacement);

} // namespace db
