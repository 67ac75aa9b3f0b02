#pragma once

#include "warranty/LoginLiberacaoLogic.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace warranty {

// "Liberação de Garantia": a colleague with the release right types his login and password on the
// spot. Worked by keys alone: Enter in the name jumps over the password, and leaving the password
// checks and closes, passed or not; the caller reads liberacao() afterwards.
class TfrmLoginLiberacao : public QDialog {
    Q_OBJECT
public:
    explicit TfrmLoginLiberacao(QWidget* parent = nullptr);

    const Liberacao& liberacao() const { return m_liberacao; }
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
    Liberacao m_liberacao;
    bool m_closing = false;
};

} // namespace warranty
