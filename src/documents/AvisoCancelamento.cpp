/*
 * Builds and sends the plain-text notice of a deleted order. avisoCancelamentoLinhas reads the
 * order header and its items by number and lays them out as labelled lines, followed by the total,
 * the session user, the branch company's lines and the sending time. enviarAvisoCancelamento joins
 * those lines into the body of a mail to the branch company's own address. The lines are read from
 * the order's rows, so they must be built before the deletion, while sending can come after it. A
 * failed send is shown to the user and stored in cademail, and any db::Error raised while sending
 * is caught there.
 */
#include "documents/AvisoCancelamento.h"

#include "core/Money.h"
#include "core/Session.h"
#include "db/Clock.h"
#include "db/Database.h"
#include "documents/EmailLogic.h"
#include "documents/Format.h"
#include "documents/MailSender.h"
#include "ui/Interaction.h"
#include "ui/TextHelpers.h"

#include <QLocale>

namespace documents {

namespace {

// Mask for item values; the order total uses the same digits with an "R$ " prefix.
const QString kMoneyMask = QStringLiteral("##,##0.00");

// Converts through core::Money before formatting, so both item values and the total use the same
// mask rules.
QString money(const QVariant& value, const QString& mask = kMoneyMask) {
    return formatFloat(mask, core::Money::fromVariant(value));
}

// An invalid or null date gives an empty string, so a missing order prints "de " with nothing
// after it.
QString date(const QVariant& value) {
    return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

QStringList avisoCancelamentoLinhas(qlonglong numped) {
    // Read once, so the subject line and the closing "Enviado em" show the same moment.
    const QDateTime now = db::clock().workstationNow();
    const QString line(61, u'-');
    const QString blank = QStringLiteral("     ");
    // The first line is the subject with a timestamp. Two five-space lines and a 61-dash rule
    // follow it.
    QStringList lines{kAssuntoCancelamento + u' ' + now.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")),
                      blank, blank, line};
    QSqlQuery order = db::exec(
        QStringLiteral("select pedido.codcli, coalesce(cadcliente.cliente, pedido.cliente), pedido.dtpedido, "
                       "pedido.vlliquido "
                       "from pedido "
                       "left join cadcliente on cadcliente.codcli = pedido.codcli where pedido.numped=?"),
        {numped});
    // When no order row is found, the header lines are still written with empty values. Only the
    // total is guarded, through found.
    const bool found = order.next();
    lines << QStringLiteral("Pedido de: ") + order.value(0).toString() + QStringLiteral(" - ") +
                 order.value(1).toString()
          << QStringLiteral("Número   : ") + QString::number(numped) + QStringLiteral(" de ") +
                 date(order.value(2));
    // An inner join with cadprod: an item whose product has no cadprod row is left out of the
    // notice.
    QSqlQuery items =
        db::exec(QStringLiteral(
                     "select pedidoitens.codprod, cadprod.descricao, pedidoitens.qt, pedidoitens.punit, "
                     "pedidoitens.vlliq from cadprod, pedidoitens where cadprod.codprod=pedidoitens.codprod "
                     "and pedidoitens.numped=? order by pedidoitens.coditem"),
                 {numped});
    // Quantities use a decimal comma, no thousands separator and up to 15 significant digits. For
    // example, 1234.5 prints as "1234,5" and 2.0 as "2".
    QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    brazil.setNumberOptions(QLocale::OmitGroupSeparator);
    while (items.next()) {
        lines << blank << QStringLiteral("Código   : ") + items.value(0).toString()
              << QStringLiteral("Descr.   : ") + items.value(1).toString()
              << QStringLiteral("Qtde     : ") + brazil.toString(items.value(2).toDouble(), 'g', 15)
              << QStringLiteral("Vl Unit. : ") + money(items.value(3))
              << QStringLiteral("Valor    : ") + money(items.value(4)) << blank;
    }
    // After the total come a dash rule, a one-space line, the user name, another one-space line
    // and an empty line, and then the company lines.
    lines << QStringLiteral("Valor de : ") +
                 money(found ? order.value(3) : QVariant(), QStringLiteral("R$ ##,##0.00"))
          << line << QStringLiteral(" ") << core::session().USUARIO << QStringLiteral(" ") << QString();
    lines << companyLines(branchCompany(), false);
    lines << QStringLiteral("Enviado em ") + now.toString(QStringLiteral("dd/MM/yyyy")) +
                 QStringLiteral(" às ") + now.toString(QStringLiteral("hh:mm:ss"));
    return lines;
}

void enviarAvisoCancelamento(const QStringList& linhas) {
    try {
        const QSqlRecord empresa = branchCompany();
        const QString destinatario = empresa.value(QStringLiteral("email")).toString().trimmed();
        // An address of four characters or fewer counts as none. For example, "x@y." is skipped
        // and no mail is tried.
        if (destinatario.size() <= 4)
            return;
        MailMessage mail;
        mail.senderName = core::session().USUARIO + QStringLiteral(" - ") +
                          empresa.value(QStringLiteral("fantasia")).toString();
        mail.to << destinatario;
        // Reply-To is set only when a support address is configured.
        if (!mailRelay().supportAddress.isEmpty())
            mail.replyTo << mailRelay().supportAddress;
        mail.subject = kAssuntoCancelamento;
        mail.body = linhas.join(u'\n');
        // An empty result means the mail went out; any text is the error shown and recorded below.
        const QString error = sendMail(mail);
        if (error.isEmpty())
            return;
        ui::interaction().message(ui::kErrorCaption, QStringLiteral("Erro: ") + error, ui::Icon::Warning);
        // The stored user field removes accents from the company's trade name; the mail's sender
        // name keeps them.
        db::exec(QStringLiteral("insert into cademail set mensagem=?, DataHora=CURRENT_TIMESTAMP, "
                                "assunto=?, destinatario=?, Usuario=?"),
                 {mail.body, kAssuntoCancelamento, destinatario,
                  core::session().USUARIO + QStringLiteral(" - ") +
                      ui::RetiraAcentuacao(empresa.value(QStringLiteral("fantasia")).toString())});
    } catch (const db::Error&) {
        // Already in the error log; the notice is a courtesy and must not stop the order's deletion.
    }
}

} // namespace documents
