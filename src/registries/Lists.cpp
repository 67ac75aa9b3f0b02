#include "registries/Lists.h"

#include "db/Database.h"

#include <QSqlQuery>

namespace registries {

namespace {
// Each row of a statement of two columns: the code and the text shown.
QList<ui::ListItem> items(const QString& sql) {
    QList<ui::ListItem> result;
    QSqlQuery query = db::exec(sql);
    while (query.next())
        result << ui::ListItem{query.value(0), query.value(1).toString(), {}};
    return result;
}
} // namespace

QList<ui::ListItem> boxes() {
    return items(QStringLiteral("select 0 CodBox,'<< NENHUM >>' Descricao union select CodBox, Descricao "
                                "from cadbox order by Descricao"));
}

QList<ui::ListItem> especialidades() {
    return items(
        QStringLiteral("select 0 codespecialidade,'<< NENHUMA >>' especialidade union select "
                       "codespecialidade, especialidade from cadespecialidade order by especialidade"));
}

QList<ui::ListItem> equipes() {
    return items(QStringLiteral("select 0 codequipe,'<< NENHUMA >>' equipe union select codequipe, equipe "
                                "from cadequipe order by equipe"));
}

QList<ui::ListItem> tabelasPrecoTablet() {
    // The leading space keeps "none" above every table's name.
    return items(QStringLiteral("select 0 CodTab,' << NENHUMA >> ' Descricao union select CodTab, Descricao "
                                "from cadtabprecos where Ativo = '1' order by Descricao"));
}

QList<ui::ListItem> supervisores() {
    return items(
        QStringLiteral("select codfunc, ifnull(Apelido, nome) shown from cadfunc where supervisor = 'S' "
                       "order by shown"));
}

} // namespace registries
