#pragma once

#include "registries/RegistryWindow.h"

class QLineEdit;

namespace registries {

class UsersLogic;

// The users who log in to the program, their passwords, profiles and rights. Users are never deleted.
class TfrmCadastroUsuario : public RegistryWindow {
    Q_OBJECT
public:
    explicit TfrmCadastroUsuario(QWidget* parent = nullptr);

protected:
    void applyState() override;

private:
    UsersLogic& users();
    // Login, password, profile code and department painted as missing, the login with the focus.
    void markMissing();

    QLineEdit* m_login = nullptr;
    QLineEdit* m_senha = nullptr;
    QLineEdit* m_perfil = nullptr;
    QLineEdit* m_depto = nullptr;
    // The controls a user other than the administrator cannot change on his own row.
    QList<QWidget*> m_rights;
};

} // namespace registries
