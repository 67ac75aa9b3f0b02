#pragma once

#include "db/RowBuffer.h"
#include "db/Statement.h"

#include <QObject>
#include <QSqlRecord>
#include <QVariantHash>
#include <functional>

namespace registries {

// The life of a registry window without its widgets: the list, one row loaded by its key for the
// details, a new row started with its defaults, editing, saving, cancelling and deleting, and which
// buttons each moment allows.
class RegistryLogic : public QObject {
    Q_OBJECT
public:
    enum class State { Browsing, Inserting, Editing };
    enum class Button { Novo, Editar, Salvar, Cancelar, Excluir, Sair };

    // list gives the list's statement as the window's options stand; a registry whose window
    // searches its list in the background has none.
    RegistryLogic(QString table, QString keyColumn, std::function<db::Statement()> list,
                  QObject* parent = nullptr);
    ~RegistryLogic() override = default;

    State state() const { return m_state; }
    bool isEnabled(Button button) const;
    // The row the details show: loaded, or being inserted.
    bool hasRow() const;
    QVariant value(const QString& column) const;
    void setValue(const QString& column, const QVariant& value);
    // The characters a text column of the table holds (0: no limit of its own).
    int maxLength(const QString& column) const { return m_row.maxLength(column); }
    QVariant key() const { return m_row.key(); }

    // Throws db::Error.
    QList<QSqlRecord> list() const;
    // Loads a listed row for the details; a row deleted meanwhile is reported and nothing is loaded.
    bool open(const QVariant& key);
    // The values a new row starts with.
    void setDefaults(QVariantHash defaults) { m_defaults = std::move(defaults); }
    // Registries with rules of their own (codes, checks before a save or a delete) override these.
    virtual void novo();
    virtual void editar();
    // Stores the row (an insert or an update of what changed) and keeps it loaded. Throws db::Error.
    virtual void salvar();
    virtual void cancelar();
    // With ask, the user confirms first; false when nothing was deleted. Throws db::Error.
    virtual bool excluir(bool ask);

Q_SIGNALS:
    // The state or the row changed: the window refreshes its buttons and fields.
    void changed();

protected:
    void setState(State state);
    db::RowBuffer& row() { return m_row; }
    // The values of the row being inserted, by lower-case column name.
    QVariantHash& newValues() { return m_new; }
    // The message for a row another workstation deleted meanwhile.
    static void reportGone(const QVariant& key);
    // A date field holds a date or nothing: what else the user typed is refused with its message,
    // to be corrected; false then.
    bool typedDateAccepted(const QString& caption, const QString& column);

private:
    std::function<db::Statement()> m_list;
    db::RowBuffer m_row;
    QVariantHash m_defaults;
    QVariantHash m_new; // the values of the row being inserted, by lower-case column name
    State m_state = State::Browsing;
};

} // namespace registries
