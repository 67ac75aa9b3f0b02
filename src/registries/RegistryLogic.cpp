#include "registries/RegistryLogic.h"

#include "db/Database.h"
#include "ui/Interaction.h"

#include <QSqlQuery>

namespace registries {

namespace {
const QString kAtencao = QStringLiteral("Atenção");

void reportGone(const QVariant& key) {
    ui::interaction().message(
        kAtencao,
        QStringLiteral("O registro %1 não foi encontrado; ele pode ter sido excluído em "
                       "outra estação.")
            .arg(key.toString()),
        ui::Icon::Warning);
}

QString quoted(const QString& identifier) {
    return u'`' + QString(identifier).replace(u'`', QStringLiteral("``")) + u'`';
}
} // namespace

RegistryLogic::RegistryLogic(QString table, QString keyColumn, std::function<db::Statement()> list,
                             QObject* parent)
    : QObject(parent), m_table(table), m_keyColumn(keyColumn), m_list(std::move(list)),
      m_row(std::move(table), std::move(keyColumn)) {}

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
    return false;
}

bool RegistryLogic::hasRow() const {
    return m_state == State::Inserting || m_row.isLoaded();
}

QVariant RegistryLogic::value(const QString& column) const {
    if (m_state == State::Inserting)
        return m_new.value(column.toLower());
    return m_row.isLoaded() ? m_row.value(column) : QVariant();
}

void RegistryLogic::setValue(const QString& column, const QVariant& value) {
    if (m_state == State::Inserting)
        m_new.insert(column.toLower(), value);
    else if (m_state == State::Editing)
        m_row.setValue(column, value);
}

QList<QSqlRecord> RegistryLogic::list() const {
    const db::Statement statement = m_list();
    return db::rows(db::exec(statement.sql, statement.values));
}

bool RegistryLogic::open(const QVariant& key) {
    const bool found = m_row.load(key);
    if (!found)
        reportGone(key);
    Q_EMIT changed();
    return found;
}

void RegistryLogic::novo(const QVariantHash& defaults) {
    m_new.clear();
    for (auto it = defaults.cbegin(); it != defaults.cend(); ++it)
        m_new.insert(it.key().toLower(), it.value());
    setState(State::Inserting);
}

void RegistryLogic::editar() {
    if (m_row.isLoaded())
        setState(State::Editing);
}

void RegistryLogic::salvar() {
    if (m_state == State::Inserting) {
        // Column names come from the window's bindings; the table's own record spells them.
        const QSqlRecord columns = db::connection().record(m_table);
        QStringList names;
        QStringList marks;
        QVariantList values;
        for (auto it = m_new.cbegin(); it != m_new.cend(); ++it) {
            const int index = columns.indexOf(it.key());
            if (index < 0)
                throw db::Error(QStringLiteral("%1: Campo '%2' não encontrado").arg(m_table, it.key()));
            names << quoted(columns.fieldName(index));
            marks << QStringLiteral("?");
            values << it.value();
        }
        const QSqlQuery insert = db::exec(
            QStringLiteral("insert into %1 (%2) values (%3)")
                .arg(quoted(m_table), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
            values);
        m_row.load(insert.lastInsertId());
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

bool RegistryLogic::excluir(bool ask) {
    if (!m_row.isLoaded())
        return false;
    if (ask && !ui::interaction().question(kAtencao, QStringLiteral("Deseja excluir este registro?")))
        return false;
    const QSqlQuery deletion =
        db::exec(QStringLiteral("delete from %1 where %2 = ?").arg(quoted(m_table), quoted(m_keyColumn)),
                 {m_row.key()});
    const QVariant key = m_row.key();
    m_row.clear();
    Q_EMIT changed();
    if (deletion.numRowsAffected() == 0) {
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
