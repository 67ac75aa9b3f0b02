/*
 * Fills drop-down lists from queries of two columns, the code and the text shown. Each function
 * fixes its own statement. All but supervisores add a code-0 "none" row through a union with the
 * table's rows.
 */
#include "registries/Lists.h"

#include "db/Database.h"

#include <QSqlQuery>

namespace registries {

// Column 0 becomes the item's value and column 1 its text; the third member is left empty.
QList<ui::ListItem> listItems(const QString& sql) {
    QList<ui::ListItem> result;
    QSqlQuery query = db::exec(sql);
    while (query.next())
        result << ui::ListItem{query.value(0), query.value(1).toString(), {}};
    return result;
}

QList<ui::ListItem> boxes() {
    // The order by sorts the union as a whole, so the "none" row is placed by its text among the
    // descriptions.
    return listItems(QStringLiteral("select 0 CodBox,'<< NENHUM >>' Descricao union select CodBox, Descricao "
                                    "from cadbox order by Descricao"));
}

QList<ui::ListItem> especialidades() {
    return listItems(
        QStringLiteral("select 0 codespecialidade,'<< NENHUMA >>' especialidade union select "
                       "codespecialidade, especialidade from cadespecialidade order by especialidade"));
}

QList<ui::ListItem> equipes() {
    return listItems(
        QStringLiteral("select 0 codequipe,'<< NENHUMA >>' equipe union select codequipe, equipe "
                       "from cadequipe order by equipe"));
}

QList<ui::ListItem> tabelasPrecoTablet() {
    // The leading space keeps "none" above every table's name.
    return listItems(
        QStringLiteral("select 0 CodTab,' << NENHUMA >> ' Descricao union select CodTab, Descricao "
                       "from cadtabprecos where Ativo = '1' order by Descricao"));
}

QList<ui::ListItem> supervisores() {
    // ifnull shows the nickname when there is one and the name when it is null; the list is
    // ordered by the text shown.
    return listItems(
        QStringLiteral("select codfunc, ifnull(Apelido, nome) shown from cadfunc where supervisor = 'S' "
                       "order by shown"));
}

} // namespace registries
