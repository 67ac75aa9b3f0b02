#include "CounterSession.h"

#include "core/Session.h"
#include "orders/OsEditorLogic.h"

namespace testing {

void startCounterSession() {
    orders::PedidoAuteracao = 0;
    core::Session& s = core::session();
    s = core::Session{};
    s.CODUSUARIO = QStringLiteral("7");
    s.USUARIO = QStringLiteral("JULIANA");
    s.CODFUNC = QStringLiteral("5");
    s.CODFILIAL = QStringLiteral("1");
}

} // namespace testing
