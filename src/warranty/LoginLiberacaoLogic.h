#pragma once

#include <QString>
#include <QVariant>

namespace warranty {

// Who consented to a warranty release: a user with the right, checked on the spot.
struct Liberacao {
    QString LiberacaoGarantia = QStringLiteral("N"); // "S" only after a passed check
    QVariant CODUSUARIOLIBERACAO;                    // cadusuario.codusur of that user
    QString USUARIOLIBERACAO;                        // that user's profile code
};

// The check of the release login: the user is found by login or by code, the password verified as
// at login (stored hashes, letter case ignored). Tells the user why it refuses.
class LoginLiberacaoLogic {
public:
    static Liberacao check(const QString& nome, const QString& senha);
};

} // namespace warranty
