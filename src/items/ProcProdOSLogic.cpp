/*
 * Lists the products that are not deleted and match the search, ordered by description, and maps a
 * chosen grid row to its product code.
 */
#include "items/ProcProdOSLogic.h"

#include "db/Columns.h"

namespace items {

db::Statement ProcProdOSLogic::pageStatement(const QString& text, const QSqlRecord*) const {
    db::Statement statement = searchedIn(
        QStringLiteral("select cadprod.codprod, cadprod.codfabricante, cadprod.descricao, cadprod.qtestoque,"
                       " cadprod.punit, cadprod.revenda from cadprod"),
        text);
    statement.sql += QStringLiteral(" and cadprod.excluido='N' order by cadprod.descricao");
    return statement;
}

std::optional<qlonglong> ProcProdOSLogic::escolha(int row) const {
    // -1 from a grid without a current row gives nothing.
    if (row < 0 || row >= rows().size())
        return std::nullopt;
    return rows().at(row).value(db::col::cadprod::codprod).toLongLong();
}

} // namespace items
