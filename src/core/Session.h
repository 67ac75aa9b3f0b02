#pragma once

#include <QSqlRecord>
#include <QString>

namespace core {

// The logged-in state every window reads (one user at a time per running program).
struct Session {
    QString USUARIO;    // the name as typed at login (digits when the code was typed)
    QString CODUSUARIO; // cadusuario.codusur
    QString CODPERFIL;  // the profile code
    QString CODFUNC;    // the employee record of the user
    QString CODFILIAL;  // cadempresa.codempresa of the first company row
    // The user's row joined with its profile; permission flags are read by name.
    QSqlRecord QueryLogin;
    bool loggedIn = false;
    // qryEmpresa: the first company row, the letterhead of every document.
    QSqlRecord qryEmpresa;
    // The folder that stands for "C:\bkp\" (ends with a separator): the logo and the printer settings.
    QString bkpFolder;
    // The program's own folder: a relative folder in the parameters is read from here.
    QString programFolder;
};

Session& session();

} // namespace core
