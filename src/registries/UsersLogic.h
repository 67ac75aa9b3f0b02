#pragma once

#include "registries/RegistryLogic.h"
#include "ui/ListItem.h"

namespace registries {

// The users who log in: the administrator (user 1) is hidden from everybody else and only he changes
// his row; a user other than the administrator cannot change his own profile or rights. Passwords are
// never loaded: the one typed is stored as the login's hash, and an edit without one keeps the stored.
class UsersLogic : public RegistryLogic {
    Q_OBJECT
public:
    explicit UsersLogic(QObject* parent = nullptr);

    // The password typed for the row being inserted or edited; empty again on every other change.
    const QString& password() const { return m_password; }
    void setPassword(const QString& password) { m_password = password; }
    // The loaded row is the logged-in user's own and he is not the administrator: his profile, his
    // rights and his status stay as they are.
    bool rightsLocked() const;

    void novo() override;
    void editar() override;
    // Refuses a row with a field missing or a login another user has; throws db::Error.
    void salvar() override;
    void cancelar() override;

    // The profiles by name and the employees by name, as the lists offer them.
    static QList<ui::ListItem> profiles();
    static QList<ui::ListItem> employees();

Q_SIGNALS:
    // Saving stopped because a required field is empty (the message was shown).
    void fieldsMissing();

private:
    bool loginTaken(const QString& login);

    QString m_password;
};

} // namespace registries
