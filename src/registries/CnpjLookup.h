#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

namespace registries {

// What the public CNPJ lookup tells of a company, as it answered (UTF-8, accents kept).
struct CompanyData {
    QString nome;
    QString fantasia;
    QString logradouro;
    QString numero;
    QString complemento;
    QString bairro;
    QString municipio;
    QString cep;
    QString uf;
    QString email;
    QString telefone;
};

// Asks the public CNPJ lookup service (HTTPS GET of "/v1/cnpj/" + the 14 characters) for a company.
// The request runs in the background; only the answer to the newest question is reported. An answer
// is checked whole before it is reported, so a bad one leaves the customer's fields as they were.
class CnpjLookup : public QObject {
    Q_OBJECT
public:
    explicit CnpjLookup(QObject* parent = nullptr);
    ~CnpjLookup() override;

    // The service's address, from the settings; the timeout of one question.
    static void setAddress(const QUrl& address);
    static QUrl address();
    static void setTimeout(int milliseconds);

    void lookUp(const QString& cnpj);
    bool isBusy() const { return !m_reply.isNull(); }
    // Forgets the question in flight: its answer is not reported.
    void abandon();

    // The company in a body the service answered with; nothing (and the message) when it is no
    // complete answer.
    static std::optional<CompanyData> parse(const QByteArray& body, QString* message);

Q_SIGNALS:
    void found(const QString& cnpj, const registries::CompanyData& company);
    void failed(const QString& message);

private:
    void finished(QNetworkReply* reply, const QString& cnpj);

    QNetworkAccessManager* m_network;
    QPointer<QNetworkReply> m_reply;
};

} // namespace registries
