/*
 * Looks a company up by CNPJ over HTTP with Qt's network access manager, keeping at most one
 * question in flight per object. lookUp abandons any earlier reply, builds the URL from the shared
 * address, sends the GET and keeps the reply in a guarded pointer; finished compares each arriving
 * reply with it, so only the newest answer becomes found or failed. The address and the timeout
 * are function-local statics shared by every instance, so setAddress and setTimeout change later
 * lookups only. parse checks the whole JSON body before any field is given out.
 */
#include "registries/CnpjLookup.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace registries {

namespace {

// One address for all instances, made on first use and replaced by setAddress.
QUrl& configuredAddress() {
    static QUrl address(QStringLiteral("https://receitaws.com.br"));
    return address;
}

// Ten seconds unless setTimeout changes it; it is read again for each request and for the timeout
// message.
int& timeoutMs() {
    static int timeout = 10000;
    return timeout;
}

} // namespace

CnpjLookup::CnpjLookup(QObject* parent) : QObject(parent), m_network(new QNetworkAccessManager(this)) {}

CnpjLookup::~CnpjLookup() {
    // Any reply in flight is aborted; because abandon clears m_reply first, its finished handler
    // sees a stale reply and reports nothing.
    abandon();
}

void CnpjLookup::abandon() {
    // Cleared first: the aborted question's answer is then no longer this lookup's to report.
    if (QNetworkReply* old = m_reply) {
        m_reply.clear();
        // Aborting makes the reply finish; finished then only schedules its deletion, as it no
        // longer matches m_reply.
        old->abort();
    }
}

void CnpjLookup::setAddress(const QUrl& address) {
    configuredAddress() = address;
}

QUrl CnpjLookup::address() {
    return configuredAddress();
}

void CnpjLookup::setTimeout(int milliseconds) {
    timeoutMs() = milliseconds;
}

void CnpjLookup::lookUp(const QString& cnpj) {
    abandon(); // a newer question replaces the one in flight
    QUrl url = configuredAddress();
    QString path = url.path();
    // A trailing slash is dropped so the path gets exactly one: an address path of "/api/" becomes
    // "/api/v1/cnpj/" followed by the number, and an empty path becomes "/v1/cnpj/" followed by
    // the number.
    if (path.endsWith(u'/'))
        path.chop(1);
    url.setPath(path + QStringLiteral("/v1/cnpj/") + cnpj);
    QNetworkRequest request(url);
    // A transfer that exchanges no data within the timeout is aborted by Qt with
    // OperationCanceledError, which finished reports as the timeout message.
    request.setTransferTimeout(timeoutMs());
    request.setRawHeader("Accept", "application/json");
    QNetworkReply* reply = m_network->get(request);
    m_reply = reply;
    // The lambda keeps the reply and the number asked for, so the answer is reported with its own
    // CNPJ even after m_reply has moved on.
    connect(reply, &QNetworkReply::finished, this, [this, reply, cnpj] { finished(reply, cnpj); });
}

void CnpjLookup::finished(QNetworkReply* reply, const QString& cnpj) {
    // Every reply, current or stale, is deleted later, so none outlives its answer.
    reply->deleteLater();
    if (reply != m_reply)
        return; // an older question, replaced or abandoned
    m_reply.clear();
    // The status is 0 when no HTTP answer arrived, which lets connection failures skip the status
    // checks and reach the error check below.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Too Many Requests is handled first, with a plain "try again" instead of the HTTP text.
    if (status == 429) {
        Q_EMIT failed(QStringLiteral("Tente novamente em instantes"));
        return;
    }
    if (reply->error() == QNetworkReply::OperationCanceledError) {
        // Milliseconds are shown as whole seconds: 10000 gives "10 segundos", 1500 gives "1".
        Q_EMIT failed(QStringLiteral("A consulta do CNPJ não respondeu em %1 segundos. Tente novamente ou "
                                     "preencha os dados à mão.")
                          .arg(timeoutMs() / 1000));
        return;
    }
    // Any non-2xx answer is reported with its code and reason; the trim drops the trailing space
    // when the reason phrase is empty.
    if (status != 0 && (status < 200 || status > 299)) {
        Q_EMIT failed(QStringLiteral("A consulta do CNPJ falhou: HTTP %1 %2")
                          .arg(status)
                          .arg(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString())
                          .trimmed());
        return;
    }
    // What is left is a network error with no HTTP status, or a 2xx reply that still carries an
    // error.
    if (reply->error() != QNetworkReply::NoError) {
        Q_EMIT failed(QStringLiteral("A consulta do CNPJ falhou: ") + reply->errorString());
        return;
    }
    QString message;
    const std::optional<CompanyData> company = parse(reply->readAll(), &message);
    if (!company) {
        Q_EMIT failed(message);
        return;
    }
    Q_EMIT found(cnpj, *company);
}

// message must point somewhere: it is written on every empty result and left alone on success.
std::optional<CompanyData> CnpjLookup::parse(const QByteArray& body, QString* message) {
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (!document.isObject()) {
        *message = QStringLiteral("A consulta do CNPJ devolveu uma resposta que não é um objeto JSON.");
        return std::nullopt;
    }
    const QJsonObject answer = document.object();
    // The service answers a CNPJ it refuses with a status and its reason.
    if (answer.value(QStringLiteral("status")).toString() == QLatin1String("ERROR")) {
        *message = QStringLiteral("A consulta do CNPJ respondeu: ") +
                   answer.value(QStringLiteral("message")).toString();
        return std::nullopt;
    }
    CompanyData company;
    // Each of these keys must be a JSON string, even an empty one; the first one missing or of
    // another type names itself in the message and stops the parse, so no partial company is
    // returned.
    const std::pair<const char*, QString*> fields[] = {{"nome", &company.nome},
                                                       {"fantasia", &company.fantasia},
                                                       {"logradouro", &company.logradouro},
                                                       {"complemento", &company.complemento},
                                                       {"bairro", &company.bairro},
                                                       {"municipio", &company.municipio},
                                                       {"cep", &company.cep},
                                                       {"uf", &company.uf},
                                                       {"email", &company.email},
                                                       {"telefone", &company.telefone}};
    for (const auto& [key, value] : fields) {
        const QJsonValue field = answer.value(QLatin1String(key));
        if (!field.isString()) {
            *message = QStringLiteral("A resposta da consulta do CNPJ não traz o campo \"%1\".")
                           .arg(QLatin1String(key));
            return std::nullopt;
        }
        *value = field.toString().trimmed();
    }
    // Without a number the address keeps "0", as the registry always stored it.
    const QJsonValue numero = answer.value(QStringLiteral("numero"));
    // A numero that is absent or not a JSON string, such as a bare number, gives "0".
    company.numero = numero.isString() ? numero.toString().trimmed() : QStringLiteral("0");
    return company;
}

} // namespace registries
