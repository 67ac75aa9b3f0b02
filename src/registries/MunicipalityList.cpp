/*
 * Searches u_nfe_municipios for names containing the text, in pages of 300 ordered by name and
 * then id. Each later page continues after the last row of the previous one instead of using an
 * offset.
 */
#include "registries/MunicipalityList.h"

namespace registries {

MunicipalityList::MunicipalityList(QObject* parent)
    : ui::SearchList({{QStringLiteral("Código"), QStringLiteral("id")},
                      {QStringLiteral("Município"), QStringLiteral("nome")},
                      {QStringLiteral("UF"), QStringLiteral("uf")},
                      {QStringLiteral("CEP"), QStringLiteral("cepmu")}},
                     300, parent) {}

db::Statement MunicipalityList::pageStatement(const QString& text, const QSqlRecord* after) const {
    // Reads more columns than the grid shows, so a chosen row carries its whole municipality
    // record.
    db::Statement page{QStringLiteral("select id, iduf, nome, codpais, uf, pais, cepmu from u_nfe_municipios "
                                      "where nome like concat('%', ?, '%')"),
                       {db::likeText(text)}};
    // Continues after the previous page's last (nome, id) pair, which matches the order below.
    // Municipalities sharing a name are then neither repeated nor skipped at a page boundary.
    if (after) {
        const db::Statement next =
            ui::rowsAfter(QStringLiteral("nome"), QStringLiteral("id"), after->value(QStringLiteral("nome")),
                          after->value(QStringLiteral("id")));
        page.sql += next.sql;
        page.values += next.values;
    }
    page.sql += QStringLiteral(" order by nome, id limit %1").arg(pageSize());
    return page;
}

} // namespace registries
