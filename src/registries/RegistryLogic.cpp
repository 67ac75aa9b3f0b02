/*
 * Holds the state of a registry window apart from its widgets: a State of Browsing, Inserting or
 * Editing, a RowBuffer for the loaded row, and a hash of lower-case column names for the row being
 * inserted. value and setValue pick the hash or the buffer by state, and every state change or
 * load emits changed so the window can refresh. novo copies the defaults into the hash, and salvar
 * then inserts the hash or posts the buffer's edits and returns to Browsing.
 */
#include "registries/RegistryLogic.h"

#include "db/Database.h"
#include "ui/Interaction.h"

namespace registries {

namespace {
const QString kAtencao = QStringLiteral("Atenção");
} // namespace

void RegistryLogic::reportGone(const QVariant& key) {
    ui::interaction().message(
        kAtencao,
        QStringLiteral("O registro %1 não foi encontrado; ele pode ter sido excluído em "
                       "outra estação.")
            .arg(key.toString()),
        ui::Icon::Warning);
}

// An empty field, read as null, is accepted; a value of any other type than QDate is shown back
// with the caption for correction.
bool RegistryLogic::typedDateAccepted(const QString& caption, const QString& column) {
    const QVariant typed = value(column);
    if (typed.isNull() || typed.typeId() == QMetaType::QDate)
        return true;
    ui::interaction().message(kAtencao,
                              QStringLiteral("A data de %1 não é válida: %2").arg(caption, typed.toString()),
                              ui::Icon::Warning);
    return false;
}

RegistryLogic::RegistryLogic(QString table, QString keyColumn, std::function<db::Statement()> list,
                             QObject* parent)
    : QObject(parent), m_list(std::move(list)), m_row(std::move(table), std::move(keyColumn)) {}

// Novo and Sair are enabled only while browsing; Salvar and Cancelar only while inserting or
// editing; Editar and Excluir also need a loaded row.
bool RegistryLogic::isEnabled(Button button) const {
    const bool browsing = m_state == State::Browsing;
    switch (button) {
    case Button::Novo:
    case Button::Sair:
        return browsing;
    case Button::Salvar:
    case Button::Cancelar:
        return !browsing;
    case Button::Editar:
    case Button::Excluir:
        return browsing && m_row.isLoaded();
    }
    // Reached only for a value outside the enum.
    return false;
}

bool RegistryLogic::hasRow() const {
    return m_state == State::Inserting || m_row.isLoaded();
}

QVariant RegistryLogic::value(const QString& column) const {
    // Keys are lower-cased here and in novo, so "TabPreco" and "tabpreco" read the same entry.
    if (m_state == State::Inserting)
        return m_new.value(column.toLower());
    return m_row.isLoaded() ? m_row.value(column) : QVariant();
}

void RegistryLogic::setValue(const QString& column, const QVariant& value) {
    // In Browsing the call does nothing, so fields cannot change the loaded row without Editar.
    if (m_state == State::Inserting)
        m_new.insert(column.toLower(), value);
    else if (m_state == State::Editing)
        m_row.setValue(column, value);
}

QList<QSqlRecord> RegistryLogic::list() const {
    // Registries searched in the background pass no list function and get an empty list here.
    if (!m_list)
        return {};
    const db::Statement statement = m_list();
    return db::rows(db::exec(statement.sql, statement.values));
}

bool RegistryLogic::open(const QVariant& key) {
    // changed is emitted whether or not the row was found, so the window clears or refreshes its
    // fields either way.
    const bool found = m_row.load(key);
    if (!found)
        reportGone(key);
    Q_EMIT changed();
    return found;
}

void RegistryLogic::novo() {
    m_new.clear();
    for (auto it = m_defaults.cbegin(); it != m_defaults.cend(); ++it)
        m_new.insert(it.key().toLower(), it.value());
    setState(State::Inserting);
}

void RegistryLogic::editar() {
    if (m_row.isLoaded())
        setState(State::Editing);
}

void RegistryLogic::salvar() {
    if (m_state == State::Inserting) {
        // The hash is cleared only after the insert returns; if the insert throws, the state stays
        // Inserting with the typed values.
        m_row.insert(m_new);
        m_new.clear();
    } else if (m_state == State::Editing) {
        m_row.post();
    }
    setState(State::Browsing);
}

void RegistryLogic::cancelar() {
    m_new.clear();
    m_row.cancel();
    setState(State::Browsing);
}

// changed is emitted after remove in both outcomes, so the window reflects whatever the buffer now
// holds.
bool RegistryLogic::excluir(bool ask) {
    if (!m_row.isLoaded())
        return false;
    if (ask && !ui::interaction().question(kAtencao, QStringLiteral("Deseja excluir este registro?")))
        return false;
    const QVariant key = m_row.key();
    const bool deleted = m_row.remove();
    Q_EMIT changed();
    if (!deleted) {
        reportGone(key);
        return false;
    }
    return true;
}

void RegistryLogic::setState(State state) {
    m_state = state;
    Q_EMIT changed();
}

} // namespace registries
