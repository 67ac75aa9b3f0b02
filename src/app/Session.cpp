/*
 * Returns the single Session, created on first use and kept until exit.
 */
#include "app/Session.h"

namespace app {

Session& session() {
    static Session instance;
    return instance;
}

} // namespace app
