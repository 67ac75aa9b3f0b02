#pragma once

class QLineEdit;
class QWidget;

namespace ui {

// The login name and password fields as every login window has them: the name in capitals, at most
// 15 characters; the password in small letters, at most 7, shown as bullets.
struct LoginFields {
    QLineEdit* ValorNome;
    QLineEdit* ValorSenha;
};
LoginFields makeLoginFields(QWidget* parent);

} // namespace ui
