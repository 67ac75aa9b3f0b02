#pragma once

#include "registries/RegistryLogic.h"

#include <QStringList>

namespace registries {

// The employees of cadfunc: technicians, salespeople, supervisors and drivers. Listed by name,
// active, inactive or all of them, sorted by any listed column; a save with an empty name is
// dropped; an employee anything else names is never deleted.
class EmployeeLogic : public RegistryLogic {
    Q_OBJECT
public:
    enum class Choice { Ativo, Inativo, Todos };
    struct Column {
        const char* header;
        const char* field;
    };
    // The listed columns, in the grid's order. The seller's password is never among them.
    static const QList<Column>& columns();
    // The date columns the user types, with the caption of their field.
    static const QList<Column>& typedDates();

    explicit EmployeeLogic(QObject* parent = nullptr);

    void setSearch(const QString& text) { m_search = text; }
    void setChoice(Choice choice) { m_choice = choice; }
    Choice choice() const { return m_choice; }
    // A click on a column's title: ascending, or descending when that column is already ascending.
    void sortBy(int column);
    // The column sorted by (-1: by name, as listed at first) and whether it goes down.
    int sortColumn() const { return m_sortColumn; }
    bool sortDescending() const { return m_descending; }

    void novo() override;
    // An empty name drops the row silently; a date that is no date keeps the row being edited.
    void salvar() override;
    // Refused while orders, their lines, payables, advances, order technicians or users name the
    // employee; the checks and the delete stand in one transaction.
    bool excluir(bool ask) override;
    // Prints every employee of the choice, whatever the search text (the window empties it too).
    void imprimir();

private:
    db::Statement listStatement() const;
    // The chosen employees with those columns, in the list's order.
    db::Statement chosen(const QString& fields) const;

    QString m_search = QStringLiteral(""); // empty, never null: a null text is bound as NULL
    Choice m_choice = Choice::Ativo;
    int m_sortColumn = -1;
    bool m_descending = false;
};

} // namespace registries
