#include "registries/Lists.h"

#include "db/Database.h"

#include <QSqlQuery>

namespace registries {

QList<ui::ListItem> boxes() {
    QList<ui::ListItem> result;
    QSqlQuery query =
        db::exec(QStringLiteral("select 0 CodBox,'<< NENHUM >>' Descricao union select CodBox, Descricao "
                                "from cadbox order by Descricao"));
    while (query.next())
        result << ui::ListItem{query.value(0), query.value(1).toString(), {}};
    return result;
}

QList<ui::ListItem> especialidades() {
    QList<ui::ListItem> result;
    QSqlQuery query = db::exec(
        QStringLiteral("select 0 codespecialidade,'<< NENHUMA >>' especialidade union select "
                       "codespecialidade, especialidade from cadespecialidade order by especialidade"));
    while (query.next())
        result << ui::ListItem{query.value(0), query.value(1).toString(), {}};
    return result;
}

} // namespace registries
