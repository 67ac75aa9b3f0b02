#pragma once

#include "app/LoginLogic.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace app {

// The login dialog: name or user code, and password. Accepted once a user is logged
// in; rejected by "Cancelar" or a blocked user, both of which end the program.
class TLogin : public QDialog {
    Q_OBJECT
public:
    explicit TLogin(QWidget* parent = nullptr);

    const LoginResult& loginResult() const { return m_result; }
    QLineEdit* ValorNome() const { return m_nome; }
    QLineEdit* ValorSenha() const { return m_senha; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void done(int result) override;

private:
    void BitBtn1Click();

    QLineEdit* m_nome;
    QLineEdit* m_senha;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    LoginLogic m_logic;
    LoginResult m_result;
    bool m_checking = false;
    bool m_closing = false; // the password field loses the focus as the dialog goes away
};

} // namespace app
