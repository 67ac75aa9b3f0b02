/*
 * Builds the login name and password edits on the given parent, each converted to one letter case
 * as typed, and returns them for the caller to lay out.
 */
#include "ui/LoginFields.h"

#include "ui/LetterCase.h"

#include <QLineEdit>

namespace ui {

LoginFields makeLoginFields(QWidget* parent) {
    auto* nome = new QLineEdit(parent);
    nome->setObjectName(QStringLiteral("ValorNome"));
    nome->setMaxLength(15);
    nome->setToolTip(QStringLiteral("Digite seu nome de login"));
    convertAsTyped(nome, LetterCase::Upper);

    auto* senha = new QLineEdit(parent);
    senha->setObjectName(QStringLiteral("ValorSenha"));
    // setMaxLength stops typing at 7 characters and cuts longer pasted text to 7.
    senha->setMaxLength(7);
    senha->setEchoMode(QLineEdit::Password);
    senha->setToolTip(QStringLiteral("Digete a sua senha (máximo de 7 dígitos"));
    convertAsTyped(senha, LetterCase::Lower);
    return {nome, senha};
}

} // namespace ui
