/*
 * Runs the cadusuario registry: the list statement hides user 1 unless the session user is 1, and
 * new rows get default flags. A typed password is kept apart from the row and cleared by novo,
 * editar, cancelar and a finished save. salvar checks the required fields, stops users changing
 * their own rights, and inside one transaction checks that the login is free before it hashes the
 * password and inserts or posts the row. profiles and employees feed the drop-down lists.
 */
#include "registries/UsersLogic.h"

#include "app/PasswordHash.h"
#include "core/Session.h"
#include "db/Columns.h"
#include "db/Database.h"
#include "db/Transaction.h"
#include "registries/Lists.h"
#include "ui/Interaction.h"

#include <QSqlQuery>

namespace registries {

namespace {
namespace cadusuario = db::col::cadusuario;
const QString kLiberacaoGarantia = QStringLiteral("LiberacaoGarantia");
const QString kAdministrador = QStringLiteral("1");

// The administrator is the user whose code is "1".
bool isAdministrator() {
    return core::session().CODUSUARIO == kAdministrador;
}

} // namespace

// The statement lambda reads the session when it is called, so the filter on user 1 follows
// whoever is logged in at that moment.
UsersLogic::UsersLogic(QObject* parent)
    : RegistryLogic(
          QStringLiteral("cadusuario"), cadusuario::codusur,
          [] {
              // The password hash is of no use to anybody reading the list.
              return db::Statement{
                  QStringLiteral(
                      "select u.codusur, u.login, u.perfil, p.perfil descricaoperfil, u.depto, "
                      "f.nome funcionario, u.status, u.ExcluiItemPedido, u.LiberacaoGarantia, "
                      "u.codcaixa from cadusuario u left join cadperfil p on p.codperfil = u.perfil "
                      "left join cadfunc f on f.codfunc = u.CodFunc") +
                      (isAdministrator() ? QString() : QStringLiteral(" where u.codusur<>1")) +
                      QStringLiteral(" order by u.login"),
                  {}};
          },
          parent) {
    setDefaults({{cadusuario::codcaixa, 1},
                 {cadusuario::ExcluiItemPedido, QStringLiteral("N")},
                 {cadusuario::status, QStringLiteral("S")},
                 {kLiberacaoGarantia, QStringLiteral("N")}});
}

// True only for an existing row that is the session user's own, and only for a session user other
// than the administrator: user 7 on row 7 is locked, on row 8 is not, and a new row never is.
bool UsersLogic::rightsLocked() const {
    return state() != State::Inserting && !isAdministrator() && key().isValid() &&
           key().toString() == core::session().CODUSUARIO;
}

void UsersLogic::novo() {
    m_password.clear();
    RegistryLogic::novo();
}

void UsersLogic::editar() {
    m_password.clear();
    // Non-administrators are stopped before the base editar, so the state stays as it was.
    if (key().toString() == kAdministrador && !isAdministrator()) {
        ui::interaction().message(QStringLiteral("Atenção!"),
                                  QStringLiteral("Não é possível alterar o usuário ADMIN."),
                                  ui::Icon::Information);
        return;
    }
    RegistryLogic::editar();
}

void UsersLogic::cancelar() {
    m_password.clear();
    RegistryLogic::cancelar();
}

// Compares logins upper-cased and skips the row's own key; while inserting it skips key 0, so any
// existing row with that login counts unless its code is 0.
bool UsersLogic::loginTaken(const QString& login) {
    // Read for update: a second workstation saving the same login waits for this save to end.
    return db::exec(QStringLiteral("select 1 from cadusuario where upper(login) = upper(?) and codusur <> ? "
                                   "limit 1 for update"),
                    {login, state() == State::Inserting ? QVariant(0) : key()})
        .next();
}

void UsersLogic::salvar() {
    if (state() == State::Browsing)
        return;
    // A value of only spaces counts as empty.
    const auto empty = [this](const QString& column) { return value(column).toString().trimmed().isEmpty(); };
    // While editing, the stored hash stands for the password left empty.
    const bool noPassword = m_password.isEmpty() && (state() == State::Inserting || empty(cadusuario::senha));
    if (empty(cadusuario::login) || noPassword || empty(cadusuario::perfil) || empty(cadusuario::depto)) {
        ui::interaction().message(
            QStringLiteral("Atenção"),
            QStringLiteral("Existem campos que faltam ser preenchidos, por favor, verique"),
            ui::Icon::Information);
        Q_EMIT fieldsMissing();
        return;
    }
    // The protected columns are matched against the modified ones ignoring case, since
    // kLiberacaoGarantia and the column constants may differ in case from the stored names.
    if (state() == State::Editing && rightsLocked()) {
        const QStringList changed = row().modifiedColumns();
        for (const QString& column :
             {cadusuario::perfil, cadusuario::status, cadusuario::ExcluiItemPedido, kLiberacaoGarantia}) {
            if (changed.contains(column, Qt::CaseInsensitive)) {
                ui::interaction().message(QStringLiteral("Atenção"),
                                          QStringLiteral("Você não pode alterar o seu próprio perfil nem os "
                                                         "seus direitos."),
                                          ui::Icon::Information);
                return;
            }
        }
    }

    // Read before the transaction so the message below can still name the login.
    const QString login = value(cadusuario::login).toString();
    bool taken = false;
    {
        db::Transaction transaction;
        taken = loginTaken(login);
        if (!taken) {
            // When inserting, the required-field check has already ensured a typed password, so
            // the hash is empty only when editing, and then the stored hash is left unchanged.
            const QString hash = m_password.isEmpty() ? QString() : app::password::hash(m_password);
            if (state() == State::Inserting) {
                QVariantHash values = newValues();
                values.insert(cadusuario::senha, hash);
                row().insert(values);
            } else {
                if (!hash.isEmpty())
                    row().setValue(cadusuario::senha, hash);
                row().post();
            }
            // Commits only when the login is free; a taken login leaves the block without a
            // commit.
            transaction.commit();
        }
    }
    // Shown after the transaction: the message must not keep the logins locked.
    if (taken) {
        ui::interaction().message(
            QStringLiteral("Atenção"),
            QStringLiteral("O login %1 já é usado por outro usuário. Escolha outro login.")
                .arg(login.trimmed()),
            ui::Icon::Information);
        return;
    }
    // Reached only after a commit: the new values and typed password are dropped and the window
    // returns to browsing.
    newValues().clear();
    m_password.clear();
    setState(State::Browsing);
}

// Each item pairs a code with the name shown, sorted by that name; employees does the same from
// cadfunc.
QList<ui::ListItem> UsersLogic::profiles() {
    return listItems(QStringLiteral("select codperfil, perfil from cadperfil order by perfil"));
}

QList<ui::ListItem> UsersLogic::employees() {
    return listItems(QStringLiteral("select codfunc, nome from cadfunc order by nome"));
}

} // namespace registries
