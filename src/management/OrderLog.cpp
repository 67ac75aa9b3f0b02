#include "management/OrderLog.h"

#include "core/Session.h"
#include "db/Database.h"

namespace management {

QVariant codigoUsuario() {
    const QString codigo = core::session().CODUSUARIO;
    return codigo.isEmpty() ? QVariant() : QVariant(codigo.toLongLong());
}

void logOrder(qlonglong numped, const QString& text) {
    // The user column is shorter than a login may be.
    db::exec(
        QStringLiteral("insert into log_sistema set data=current_date, log=?, hora=current_time, numped=?, "
                       "codusur=?, usuario=left(?, 20)"),
        {text, numped, codigoUsuario(), core::session().USUARIO});
}

} // namespace management
