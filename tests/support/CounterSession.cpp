#include "CounterSession.h"

#include "app/Session.h"
#include "orders/OsEditorLogic.h"

namespace testing {

void startCounterSession() {
    app::Session& s = app::session();
    s = app::Session{};
    s.CODUSUARIO = QStringLiteral("7");
    s.USUARIO = QStringLiteral("JULIANA");
    s.CODFUNC = QStringLiteral("5");
    s.CODFILIAL = QStringLiteral("1");
}

} // namespace testing
