#pragma once

#include "ui/TfrmModelo.h"
#include "warranty/WarrantyListLogic.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace warranty {

// "Liberação de Garantia": the release an authorised colleague has just consented to, with the
// customer it is for and the justification he writes. Saved on leaving; a refused save keeps the
// window open with its message, so a release is never taken for recorded when it is not.
class TfrmLiberacaoGarantia : public ui::TfrmModelo {
    Q_OBJECT
public:
    TfrmLiberacaoGarantia(NovaLiberacao liberacao, QWidget* parent = nullptr);

    QLineEdit* codCli() const { return m_codCli; }
    QLineEdit* pedido() const { return m_pedido; }
    QPlainTextEdit* justificativa() const { return m_justificativa; }
    QLabel* field(const QString& caption) const { return m_fields.value(caption); }
    bool salvo() const { return m_salvo; }

private:
    void mostraCliente();
    void sairESalvar();

    NovaLiberacao m_liberacao;
    QLineEdit* m_codCli;
    QLineEdit* m_pedido;
    QPlainTextEdit* m_justificativa;
    QHash<QString, QLabel*> m_fields;
    bool m_salvo = false;
};

} // namespace warranty
