#pragma once

#include <QString>
#include <optional>

namespace app {

struct LoginResult {
    enum class Outcome { LoggedIn, Refused, Blocked };
    Outcome outcome = Outcome::Refused;
    QString userPanel;                // " Usuário:" + name + " - " + department
    std::optional<QString> cashPanel; // only when the user's cash register exists
    QString logoffCaption;            // "Logoff de: " + login
};

// Checks a name (login or user code) and password against cadusuario joined with
// cadperfil and, on success, fills the session. Messages go through the interaction
// layer; a database error is thrown as db::Error and leaves nobody logged in.
class LoginLogic {
public:
    LoginResult attempt(const QString& name, const QString& password);
    // Log-off closes the user's row; the other globals stay until the next login.
    static void logoff();
};

} // namespace app
