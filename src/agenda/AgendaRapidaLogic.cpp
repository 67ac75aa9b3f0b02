/*
 * Drives the quick-booking window for one customer and plate: create reads the customer and opens
 * a new appointment, then novo, editar, salvar and cancelar move it between Browse, Insert and
 * Edit. m_fields holds what the form shows and m_row holds the stored cadagenda row, which showRow
 * copies back into the fields. Each change of mode or fields ends by emitting changed.
 */
#include "agenda/AgendaRapidaLogic.h"

#include "db/Clock.h"
#include "db/Codes.h"
#include "db/Database.h"

namespace agenda {

namespace {
const QString kTable = QStringLiteral("cadagenda");
const QString kCodigo = QStringLiteral("codagenda");
const QString kCodcli = QStringLiteral("codcli");
const QString kPlaca = QStringLiteral("placa");
const QString kServico = QStringLiteral("servico");
const QString kData = QStringLiteral("dtagendamento");
const QString kHora = QStringLiteral("hrservico");
const QString kStatus = QStringLiteral("status");
} // namespace

QDate proposedDate(const QDate& today) {
    // Thirty days is four weeks and two days, so from a Friday the proposal lands on a Sunday and
    // moves to Monday, 31 days on.
    const QDate date = today.addDays(30);
    return date.dayOfWeek() == Qt::Sunday ? date.addDays(1) : date;
}

AgendaRapidaLogic::AgendaRapidaLogic(qlonglong codcli, QString placa, QObject* parent)
    : QObject(parent), m_codcli(codcli), m_placa(std::move(placa)), m_row(kTable, kCodigo) {}

void AgendaRapidaLogic::create() {
    const db::Action action(QStringLiteral("Agenda Rápida"));
    QSqlQuery query = db::exec(QStringLiteral("select * from cadcliente where codcli=?"), {m_codcli});
    // A code with no cadcliente row leaves an empty record rather than failing.
    m_customer = query.next() ? query.record() : QSqlRecord();
    novo();
}

bool AgendaRapidaLogic::isEnabled(Button button) const {
    switch (button) {
    case Button::Novo:
    case Button::Sair:
        return m_mode == Mode::Browse;
    case Button::Editar:
        // With nothing stored there is nothing to edit.
        return m_mode == Mode::Browse && m_row.isLoaded();
    case Button::Salvar:
    case Button::Cancelar:
        return m_mode != Mode::Browse;
    }
    return false;
}

QVariant AgendaRapidaLogic::codigo() const {
    // In Insert mode the form shows an unstored appointment, so no code is given even while an
    // earlier row is still loaded.
    return m_mode != Mode::Insert && m_row.isLoaded() ? m_row.value(kCodigo) : QVariant();
}

void AgendaRapidaLogic::novo() {
    // The proposal is a workstation's view: the user sees and may change it before storing.
    const QDateTime now = db::clock().workstationNow();
    m_fields = {
        proposedDate(now.date()), QTime(now.time().hour(), now.time().minute()), m_placa.toUpper(), {}};
    m_mode = Mode::Insert;
    Q_EMIT changed();
}

void AgendaRapidaLogic::editar() {
    if (!isEnabled(Button::Editar))
        return;
    m_mode = Mode::Edit;
    Q_EMIT changed();
}

void AgendaRapidaLogic::salvar(const Fields& typed) {
    if (m_mode == Mode::Browse)
        return;
    const db::Action action(QStringLiteral("Agenda Rápida"));
    // The typed fields are kept first and m_mode changes only after the store, so a throw leaves
    // the typed values and the editing mode in place.
    m_fields = typed;
    m_fields.placa = typed.placa.toUpper();
    // The memo has no length of its own: what the column cannot keep is left out.
    if (const int limit = m_row.maxLength(kServico); limit > 0)
        m_fields.servico.truncate(limit);
    // A new appointment starts as Aguardando; an edit changes only plate, service, day and hour,
    // leaving customer and status as stored.
    if (m_mode == Mode::Insert) {
        m_row.insert({{kCodcli, m_codcli},
                      {kPlaca, m_fields.placa},
                      {kServico, m_fields.servico},
                      {kData, m_fields.data},
                      {kHora, m_fields.hora},
                      {kStatus, codes::agenda::Aguardando}});
    } else {
        m_row.setValue(kPlaca, m_fields.placa);
        m_row.setValue(kServico, m_fields.servico);
        m_row.setValue(kData, m_fields.data);
        m_row.setValue(kHora, m_fields.hora);
        m_row.post();
    }
    m_mode = Mode::Browse;
    showRow();
}

void AgendaRapidaLogic::cancelar() {
    if (m_mode == Mode::Browse)
        return;
    if (m_mode == Mode::Insert)
        m_row.clear();
    else
        m_row.cancel();
    m_mode = Mode::Browse;
    showRow();
}

void AgendaRapidaLogic::showRow() {
    // With no row loaded the form is emptied rather than left showing the discarded input.
    if (m_row.isLoaded())
        m_fields = {m_row.value(kData).toDate(), m_row.value(kHora).toTime(), m_row.text(kPlaca),
                    m_row.text(kServico)};
    else
        m_fields = {};
    Q_EMIT changed();
}

} // namespace agenda
