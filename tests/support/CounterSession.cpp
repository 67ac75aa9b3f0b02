/*
 * Puts the program-wide session into a known logged-in state.
 */
#include "CounterSession.h"

#include "core/Session.h"

namespace testing {

void startCounterSession() {
    core::Session& s = core::session();
    // Assigning a fresh Session first clears whatever an earlier test left in it.
    s = core::Session{};
    s.CODUSUARIO = QStringLiteral("7");
    s.USUARIO = QStringLiteral("JULIANA");
    s.CODFUNC = QStringLiteral("5");
    s.CODFILIAL = QStringLiteral("1");
}

} // namespace testing
