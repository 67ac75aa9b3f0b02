/*
 * Holds the one session object, created on first call.
 */
#include "core/Session.h"

namespace core {

Session& session() {
    static Session instance;
    return instance;
}

} // namespace core
