/*
 * Handles login. It looks up the user by login or by code, checks the password, replaces a plain
 * stored password with a hash when the column is wide enough, fills the shared session and builds
 * the panel and caption texts. QueryLogin and loggedIn are cleared first, so a refused attempt
 * leaves no user record in the session. loggedIn becomes true only on the final path.
 */
#include "app/LoginLogic.h"

#include "app/PasswordHash.h"
#include "core/Session.h"
#include "db/Columns.h"
#include "db/Database.h"
#include "db/SchemaInstaller.h"
#include "ui/Interaction.h"
#include "ui/TextHelpers.h"

#include <QSqlRecord>

namespace app {

namespace {
namespace cadusuario = db::col::cadusuario;
} // namespace

LoginResult LoginLogic::attempt(const QString& name, const QString& password) {
    const db::Action action(QStringLiteral("Login"));
    LoginResult result;
    core::Session& s = core::session();
    s.QueryLogin = QSqlRecord();
    s.loggedIn = false;

    // Found by login or by code; when both match, the first row that carries this password wins.
    QSqlQuery query = db::exec(QStringLiteral("select * from cadusuario, cadperfil "
                                              "where cadusuario.perfil=cadperfil.codperfil "
                                              " and (login = ? or codusur = ?)"),
                               {name, ui::SoNumeros(name)});
    QSqlRecord row;
    // Rows are tried in order and the first whose stored password verifies is kept; if none
    // matches, row stays empty.
    while (query.next()) {
        if (password::verify(query.value(cadusuario::senha).toString(), password)) {
            row = query.record();
            break;
        }
    }
    if (row.isEmpty()) {
        // A wrong login and a wrong password get the same message, and the result stays Refused
        // with no panels.
        ui::interaction().message(QStringLiteral("Informação"), QStringLiteral("Senha ou login errado."),
                                  ui::Icon::Warning);
        return result;
    }
    // Reaching here with a plain stored password means the typed text matched it ignoring case, so
    // that text is what gets hashed.
    if (!password::isHash(row.value(cadusuario::senha).toString())) {
        const QString hashed = password::hash(password);
        // A column too short for the hash (an older database not yet upgraded) would refuse it, or cut
        // it and lock the user out: the plain password then stays until the column is widened.
        if (db::textCapacity(QStringLiteral("cadusuario"), QStringLiteral("senha"), db::connection()) >=
            hashed.size()) {
            db::exec(QStringLiteral("update cadusuario set senha = ? where codusur = ?"),
                     {hashed, row.value(cadusuario::codusur)});
            // The record kept in the session carries the new hash, the same as the database row.
            row.setValue(cadusuario::senha, hashed);
        }
    }

    s.QueryLogin = row;
    s.USUARIO = name;
    s.CODPERFIL = row.value(cadusuario::perfil).toString();
    s.CODUSUARIO = row.value(cadusuario::codusur).toString();
    s.CODFUNC = row.value(cadusuario::CodFunc).toString();

    QSqlQuery empresa =
        db::exec(QStringLiteral("select codempresa, ifnull(Apelido, fantasia) nome from cadempresa"));
    // Only the first cadempresa row sets CODFILIAL; with no rows, the previous value stays.
    if (empresa.next())
        s.CODFILIAL = empresa.value(0).toString();

    const QVariant codcaixa = row.value(cadusuario::codcaixa);
    QSqlQuery caixa = db::exec(QStringLiteral("select * from cadbanco where codbanco=?"), {codcaixa});
    // cashPanel stays empty when codcaixa has no cadbanco row.
    if (caixa.next()) {
        result.cashPanel = QStringLiteral("Caixa de Movimentação: ") + codcaixa.toString() +
                           QStringLiteral(" - ") + caixa.value(QStringLiteral("banco")).toString();
    }

    // Status N blocks the user after the session fields above were already set. Only QueryLogin is
    // cleared again, and loggedIn stays false.
    if (row.value(cadusuario::status).toString() == QLatin1String("N")) {
        s.QueryLogin = QSqlRecord();
        ui::interaction().message(
            QStringLiteral("Login não autorizado"),
            QStringLiteral("Você está cadastrado no sistema, mas, não \npossui autorização para "
                           "usá-lo neste momento. \n\nConsulte o administrador do sistema."),
            ui::Icon::Stop);
        result.outcome = LoginResult::Outcome::Blocked;
        return result;
    }

    s.loggedIn = true;
    result.outcome = LoginResult::Outcome::LoggedIn;
    result.userPanel =
        QStringLiteral(" Usuário:") + name + QStringLiteral(" - ") + row.value(cadusuario::depto).toString();
    result.logoffCaption = QStringLiteral("Logoff de: ") + row.value(cadusuario::login).toString();
    return result;
}

void LoginLogic::logoff() {
    core::session().QueryLogin = QSqlRecord();
    core::session().loggedIn = false;
}

} // namespace app
