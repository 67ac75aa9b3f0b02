#include "warranty/LoginLiberacaoLogic.h"

#include "app/PasswordHash.h"
#include "db/Columns.h"
#include "db/Database.h"
#include "ui/Interaction.h"
#include "ui/TextHelpers.h"

#include <QSqlRecord>

namespace warranty {

namespace {
namespace cadusuario = db::col::cadusuario;
const QString kAtencao = QStringLiteral("Atenção");
} // namespace

Liberacao LoginLiberacaoLogic::check(const QString& nome, const QString& senha) {
    const db::Action action(QStringLiteral("Liberação de garantia"));
    Liberacao result;
    // A user without a valid profile never passes; when login and code both match, the first row that
    // carries this password wins.
    QSqlQuery query =
        db::exec(QStringLiteral("select cadusuario.codusur, cadusuario.perfil, cadusuario.senha, "
                                "cadusuario.LiberacaoGarantia from cadusuario, cadperfil "
                                "where cadusuario.perfil=cadperfil.codperfil "
                                "and (cadusuario.login = ? or cadusuario.codusur = ?)"),
                 {nome, ui::SoNumeros(nome)});
    QSqlRecord row;
    while (query.next()) {
        if (app::password::verify(query.value(2).toString(), senha)) {
            row = query.record();
            break;
        }
    }
    if (row.isEmpty()) {
        ui::interaction().message(kAtencao, QStringLiteral("Login ou senha inválido"), ui::Icon::Information);
        return result;
    }
    const QString direito = row.value(3).toString();
    if (direito == QLatin1String("N")) {
        ui::interaction().message(kAtencao, QStringLiteral("Usuário sem permissão para liberar Garantia"),
                                  ui::Icon::Information);
        return result;
    }
    // An empty right passes without a message but is no "S": the caller records nothing.
    result.LiberacaoGarantia = direito;
    result.CODUSUARIOLIBERACAO = row.value(0);
    result.USUARIOLIBERACAO = row.value(1).toString();
    return result;
}

} // namespace warranty
