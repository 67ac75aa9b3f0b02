/*
 * Lists one day's appointments and confirms or cancels the selected one. The grid headers map to
 * fields of pageStatement's query, which reads the cadagenda rows of m_date joined to their
 * customers; setDate changes the day and refreshes. confirmar and cancelar check the row's status,
 * ask the user, then run an update guarded by status in its where clause, so a change made since
 * the list was read shows as zero affected rows. Both return false when they stop before updating
 * and true once the update has run.
 */
#include "agenda/AgendamentoLogic.h"

#include "core/Session.h"
#include "db/Codes.h"
#include "db/Database.h"
#include "ui/Interaction.h"
#include "ui/TextHelpers.h"

namespace agenda {

namespace {

const QString kAtencao = QStringLiteral("Atenção");
const QString kNaoAberto = QStringLiteral("Agendamento não esta em aberto!");
const QString kJaCancelado = QStringLiteral("Agendamento já cancelado anteriormente!");
constexpr int kMotivoMinimo = 10;

// What a column of the given length (0: none known) keeps of a text.
QString limited(const QString& text, int length) {
    return length > 0 ? text.left(length) : text;
}

} // namespace

AgendamentoLogic::AgendamentoLogic(QObject* parent)
    : SearchList({{QStringLiteral("SITUAÇÃO"), QStringLiteral("TIPOST")},
                  {QStringLiteral("DATA"), QStringLiteral("dtagendamento")},
                  {QStringLiteral("HORA"), QStringLiteral("HORA")},
                  {QStringLiteral("PEDIDO"), QStringLiteral("numped")},
                  {QStringLiteral("PLACA"), QStringLiteral("placa")},
                  {QStringLiteral("CÓDIGO"), QStringLiteral("codcli")},
                  {QStringLiteral("CLIENTE"), QStringLiteral("cliente")},
                  {QStringLiteral("SERVIÇO"), QStringLiteral("servico")},
                  {QStringLiteral("STATUS"), QStringLiteral("status")}},
                 0, parent) {}

void AgendamentoLogic::setDate(const QDate& date) {
    m_date = date;
    refresh();
}

QString AgendamentoLogic::contagem(qsizetype rows) {
    // Pads the count to at least two digits: 7 becomes "07", 123 stays "123".
    return QStringLiteral("%1").arg(rows, 2, 10, QLatin1Char('0'));
}

// Both parameters are ignored: every page is the whole list of m_date, ordered by hour and then by
// code, so rows at the same hour keep a fixed order.
db::Statement AgendamentoLogic::pageStatement(const QString&, const QSqlRecord*) const {
    // Any status other than 'A' or 'P', null included, is shown as CANCELADO.
    return {QStringLiteral("SELECT cadagenda.codcli, cadcliente.cliente,cadagenda.servico, "
                           "cadagenda.dtagendamento, cadagenda.placa, cadagenda.codagenda, "
                           "cadagenda.status, cadagenda.numped,cadagenda.hrservico,"
                           // The hour as the grid shows it.
                           "time_format(cadagenda.hrservico, '%H:%i') HORA,"
                           "CASE"
                           "    WHEN cadagenda.Status='A' THEN 'AGUARDANDO'"
                           "    WHEN cadagenda.Status='P' THEN 'CONFIRMADO'"
                           "    ELSE 'CANCELADO'"
                           " END"
                           " TIPOST"
                           " FROM cadagenda"
                           " left join cadcliente on cadagenda.codcli= cadcliente.codcli"
                           " where cadagenda.dtagendamento=?"
                           " order by cadagenda.hrservico, cadagenda.codagenda"),
            {m_date}};
}

bool AgendamentoLogic::confirmar(const QSqlRecord& row) {
    if (row.isEmpty())
        return false;
    // Only a waiting appointment may be confirmed; a confirmed or cancelled one gets the not-open
    // warning.
    if (row.value(QStringLiteral("status")).toString() != codes::agenda::Aguardando) {
        ui::interaction().message(kAtencao, kNaoAberto, ui::Icon::Warning);
        return false;
    }
    if (!ui::interaction().question(kAtencao,
                                    QStringLiteral("Tem certeza que deseja CONFIRMAR esse agendamento?")))
        return false;
    const db::Action action(QStringLiteral("Confirmar agendamento"));
    // Only a waiting appointment is confirmed: one cancelled meanwhile stays cancelled.
    const QSqlQuery update = db::exec(
        QStringLiteral("update cadagenda set Status = ? "
                       "where codagenda = ? and Status = ?"),
        {codes::agenda::Confirmado, row.value(QStringLiteral("codagenda")), codes::agenda::Aguardando});
    // Zero rows means the appointment was no longer waiting; the warning is shown, yet true is
    // still returned because the update ran.
    if (update.numRowsAffected() == 0)
        ui::interaction().message(kAtencao, kNaoAberto, ui::Icon::Warning);
    return true;
}

bool AgendamentoLogic::cancelar(const QSqlRecord& row) {
    if (row.isEmpty())
        return false;
    // Unlike confirmation, a confirmed appointment may still be cancelled; only one already
    // cancelled is refused here.
    if (row.value(QStringLiteral("status")).toString() == codes::agenda::Cancelado) {
        ui::interaction().message(kAtencao, kJaCancelado, ui::Icon::Warning);
        return false;
    }
    if (!ui::interaction().question(kAtencao,
                                    QStringLiteral("Tem certeza que deseja CANCELAR esse agendamento?")))
        return false;
    // A dismissed dialog gives an empty reason, which the length check below refuses.
    const QString motivo =
        ui::interaction()
            .inputText(QStringLiteral("Motivo do cancelamento"), QStringLiteral("Informar motivo"), QString())
            .value_or(QString())
            .trimmed();
    // The trimmed length counts: "   oleo   " is 4 characters and refused, "troca oleo" is exactly
    // 10 and accepted.
    if (motivo.size() < kMotivoMinimo) {
        ui::interaction().message(kAtencao, QStringLiteral("Por favor, informe um motivo para o cancelmento"),
                                  ui::Icon::Information);
        return false;
    }
    const db::Action action(QStringLiteral("Cancelar agendamento"));
    // An empty user code is written as null rather than converted to a number.
    const core::Session& session = core::session();
    // A column absent from the hash gives 0, so its text is kept whole.
    const QHash<QString, int> lengths = db::columnLengths(QStringLiteral("cadagenda"));
    // A second cancellation must not overwrite the first one's reason and user. What the columns
    // cannot keep of a long reason or login is left out rather than refused by the server.
    const QSqlQuery update = db::exec(
        QStringLiteral(
            "update cadagenda set Status = ?, dtCancelamento=current_date, hrCancelamento=current_time, "
            "codUsurCancel=?, UsurCancel=?, motivo=? "
            "where codagenda = ? and (Status is null or Status <> ?)"),
        {codes::agenda::Cancelado,
         session.CODUSUARIO.isEmpty() ? QVariant() : QVariant(session.CODUSUARIO.toLongLong()),
         limited(session.USUARIO, lengths.value(QStringLiteral("usurcancel"))),
         limited(ui::RetiraAcentuacao(motivo).toUpper(), lengths.value(QStringLiteral("motivo"))),
         row.value(QStringLiteral("codagenda")), codes::agenda::Cancelado});
    // The explicit "is null" test lets a row without status be cancelled, since "<>" alone would
    // not match it; zero rows means no uncancelled row with that code was found, reported as
    // already cancelled.
    if (update.numRowsAffected() == 0)
        ui::interaction().message(kAtencao, kJaCancelado, ui::Icon::Warning);
    return true;
}

} // namespace agenda
