/*
 * Implements the employee registry over cadfunc. The fixed column list drives both the grid's
 * fields and its sort indices, and chosen() builds the shared filter and order from the choice,
 * the search text and the sort state. The list and imprimir() both read that filter, each with its
 * own fields. A save can be dropped or held back for a bad date. A delete runs inside one
 * transaction that locks the employee, checks every table that may name him, and then deletes him
 * or refuses.
 */
#include "registries/EmployeeLogic.h"

#include "registries/EmployeeListDocument.h"

#include "db/Clock.h"
#include "db/Database.h"
#include "db/Transaction.h"
#include "ui/Interaction.h"

namespace registries {

namespace {
const QString kAtencao = QStringLiteral("Atenção");

// What names an employee, checked before he is deleted, each with the reason the user reads.
struct Reference {
    const char* table;
    const char* message;
};
// Checked in this order; only the message of the first table found to name the employee is shown.
const Reference kReferences[] = {
    {"pedido", "Não posso excluir esse funcionário. Pedidos realizados no nome dele"},
    {"contaspagar", "Não posso excluir esse funcionário. Contas a pagar realizados no nome dele"},
    {"vale", "Não posso excluir esse funcionário. Vales no nome dele"},
    {"pedidoitens", "Não posso excluir esse funcionário. Itens de pedidos lançados no nome dele"},
    {"tecnicos", "Não posso excluir esse funcionário. Pedidos com ele como técnico"},
    {"cadusuario", "Não posso excluir esse funcionário. Usuários do sistema ligados a ele"},
};
} // namespace

// sortBy indices point into this list, so reordering it changes which field a given column sorts.
const QList<EmployeeLogic::Column>& EmployeeLogic::columns() {
    static const QList<Column> listed = {
        {"Código", "codfunc"},
        {"Nome", "nome"},
        {"Endereço", "endereco"},
        {"Bairro", "bairro"},
        {"Cidade", "cidade"},
        {"Cep", "cep"},
        {"Cpf", "cpf"},
        {"Identidade", "identidade"},
        {"CTPS", "ctps"},
        {"PIS", "pis"},
        {"Tíitulo de Eleitor", "titulo"},
        {"Reservista", "reservista"},
        {"SRO", "sro"},
        {"Dt. Nascimento", "dtnascimento"},
        {"Dt. Admissão", "dtadmissao"},
        {"Dt. Demissão", "dtdemissao"},
        {"Sexo", "sexo"},
        {"Função", "funcao"},
        {"Dt. Cadastro", "dtcadastro"},
    };
    return listed;
}

const QList<EmployeeLogic::Column>& EmployeeLogic::typedDates() {
    static const QList<Column> dates = {
        {"NASCIMENTO", "dtnascimento"}, {"ADMISSÃO", "dtadmissao"}, {"DEMISSÃO", "dtdemissao"}};
    return dates;
}

// The base is handed the table, its key and a callback that rebuilds the statement from the
// current search, choice and sort at each call.
EmployeeLogic::EmployeeLogic(QObject* parent)
    : RegistryLogic(
          QStringLiteral("cadfunc"), QStringLiteral("codfunc"), [this] { return listStatement(); }, parent) {}

db::Statement EmployeeLogic::listStatement() const {
    QStringList fields;
    for (const Column& column : columns())
        fields << db::quoted(QString::fromLatin1(column.field));
    return chosen(fields.join(QStringLiteral(", ")));
}

db::Statement EmployeeLogic::chosen(const QString& fields) const {
    QString where;
    switch (m_choice) {
    case Choice::Ativo:
        where = QStringLiteral("nome like concat('%', ?, '%') and ativo = 'S'");
        break;
    case Choice::Inativo:
        where = QStringLiteral("nome like concat(?, '%') and ativo = 'N'");
        break;
    case Choice::Todos:
        where = QStringLiteral("nome like concat(?, '%')");
        break;
    }
    // The sorted column comes from the fixed list above, never from typed text.
    const QString order = m_sortColumn < 0
                              ? QStringLiteral("nome")
                              : db::quoted(QString::fromLatin1(columns().at(m_sortColumn).field)) +
                                    (m_descending ? QStringLiteral(" desc") : QStringLiteral(" asc"));
    // codfunc breaks ties so the order is total. For example, column 1 sorted descending gives the
    // quoted nome desc, then codfunc.
    return {QStringLiteral("select %1 from cadfunc where %2 order by %3, codfunc").arg(fields, where, order),
            {db::likeText(m_search)}};
}

void EmployeeLogic::imprimir() {
    const db::Action action(QStringLiteral("Imprimir funcionários"));
    m_search = QStringLiteral("");
    const db::Statement statement = chosen(QStringLiteral(
        "nome, endereco, numero, bairro, cidade, uf, cpf, dtnascimento, ativo, identidade, tel1, tel2, tel3"));
    static const QString titles[] = {QStringLiteral("Somente Ativos"), QStringLiteral("Somente Inativos"),
                                     QStringLiteral("Todos os Funcionários")};
    imprimirFuncionarios(db::rows(db::exec(statement.sql, statement.values)), titles[int(m_choice)]);
}

void EmployeeLogic::sortBy(int column) {
    if (column < 0 || column >= columns().size())
        return;
    // Compared before m_sortColumn is updated. A first click on a column sorts ascending, a second
    // descending, and a third ascending again; clicking another column starts it ascending.
    m_descending = column == m_sortColumn && !m_descending;
    m_sortColumn = column;
}

void EmployeeLogic::novo() {
    // Set before the base starts the new row.
    setDefaults({{QStringLiteral("comissaoespecial"), 0},
                 {QStringLiteral("recebecomissao"), QStringLiteral("N")},
                 {QStringLiteral("dtcadastro"), db::clock().serverNow().date()},
                 {QStringLiteral("Motorista"), QStringLiteral("N")},
                 {QStringLiteral("ativo"), QStringLiteral("S")}});
    RegistryLogic::novo();
}

void EmployeeLogic::salvar() {
    // Only an inserted or edited row is saved.
    if (state() == State::Browsing)
        return;
    if (value(QStringLiteral("nome")).toString().trimmed().isEmpty()) {
        // An empty or blank name discards the edit rather than storing it.
        cancelar();
        return;
    }
    // A date field holds a date or nothing; anything else the user typed stays to be corrected.
    for (const Column& date : typedDates()) {
        // Stops at the first date refused, and the row stays in edit.
        if (!typedDateAccepted(QString::fromUtf8(date.header), QString::fromLatin1(date.field)))
            return;
    }
    if (value(QStringLiteral("recebecomissao")).toString().isEmpty())
        setValue(QStringLiteral("recebecomissao"), QStringLiteral("N"));
    RegistryLogic::salvar();
}

bool EmployeeLogic::excluir(bool ask) {
    // Without a loaded row nothing is deleted.
    if (!row().isLoaded())
        return false;
    if (ask && !ui::interaction().question(
                   kAtencao, QStringLiteral("Tem certeza que deseja excluir este funcionário?")))
        return false;
    // Taken before the transaction so it can still be reported after the row is cleared.
    const QVariant key = row().key();
    bool gone = false;
    QString refusal;
    {
        // The employee's row is locked and each reference read with a shared lock, so no order, line or
        // user can name him between the checks and the delete. Nothing is shown while they are held.
        db::Transaction transaction;
        // No row means another session already deleted the employee. The row is still cleared
        // below, and false is returned.
        if (!db::exec(QStringLiteral("select 1 from cadfunc where codfunc = ? for update"), {key}).next()) {
            gone = true;
        } else {
            for (const Reference& reference : kReferences) {
                if (db::exec(QStringLiteral("select 1 from %1 where codfunc = ? limit 1 lock in share mode")
                                 .arg(db::quoted(QString::fromLatin1(reference.table))),
                             {key})
                        .next()) {
                    refusal = QString::fromUtf8(reference.message);
                    break;
                }
            }
            if (refusal.isEmpty()) {
                // Runs only when no table named the employee; the commit follows inside the same
                // block.
                db::exec(QStringLiteral("delete from cadfunc where codfunc = ?"), {key});
                transaction.commit();
            }
        }
    }
    if (!refusal.isEmpty()) {
        ui::interaction().message(kAtencao, refusal, ui::Icon::Warning);
        return false;
    }
    // Reached both after a delete and when the row was already gone.
    row().clear();
    Q_EMIT changed();
    if (gone)
        reportGone(key);
    // True only when this call deleted the row.
    return !gone;
}

} // namespace registries
