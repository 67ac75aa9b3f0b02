#pragma once

#include "documents/EmailLogic.h"
#include "ui/TfrmModelo.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QThread;

namespace documents {

// The preview's e-mail button: exports the document through exportPdf into a file of its own in
// the backup folder and opens "Envio de E-Mail" with it attached as title + ".pdf". The file is
// removed when the message was accepted or the window is left. exportPdf returns false when it
// could not write the file (and has told the user why).
void sendByMail(const QString& title, const std::function<bool(const QString& pdfPath)>& exportPdf,
                QWidget* parent = nullptr);

// "Envio de E-Mail": recipient, copies, subject, message and attachments, and the branch's mail
// settings. The message is sent when "Enviar" is pressed; with "Usar thread" it is sent off the
// interface thread while the window waits, still answering.
class TfrmEnvioEmail : public ui::TfrmModelo {
    Q_OBJECT
public:
    TfrmEnvioEmail(const QString& exportPath, const QString& title, QWidget* parent = nullptr);
    ~TfrmEnvioEmail() override;

    EmailLogic& logic() { return m_logic; }
    QTabWidget* tabs() const { return m_tabs; }
    QPushButton* sendButton() const { return m_send; }
    QPushButton* exitButton() const { return m_exit; }
    // True while a threaded send waits for the server.
    bool sending() const { return m_worker != nullptr; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void toFields();
    void fromFields();
    void showSettings();
    void send();
    void sent(const QString& error);
    void insertAttachment();

    EmailLogic m_logic;
    QTabWidget* m_tabs;
    QLineEdit* m_para;
    QLineEdit* m_cc;
    QLineEdit* m_bcc;
    QLineEdit* m_assunto;
    QPlainTextEdit* m_texto;
    QListWidget* m_anexos;
    QLineEdit* m_smtp;
    QLineEdit* m_pop3;
    QLineEdit* m_porta;
    QLineEdit* m_usuario;
    QLineEdit* m_senha;
    QLineEdit* m_email;
    QCheckBox* m_ssl;
    QCheckBox* m_tls;
    QComboBox* m_provedor;
    QCheckBox* m_confirmacao;
    QCheckBox* m_txt;
    QCheckBox* m_usarThread;
    QPushButton* m_send;
    QPushButton* m_exit;
    QThread* m_worker = nullptr;
};

} // namespace documents
