/*
 * Inserts the company, customer and catalog rows that printed documents read, and keeps the
 * company row in the session as well.
 */
#include "DocumentRows.h"

#include "core/Session.h"
#include "db/Database.h"

namespace testing {

void addDocumentRows() {
    db::exec(QStringLiteral(
        "insert into cadempresa (codempresa, cnpj, ie, telefone, fax, cidade) values "
        "(1, '12.345.678/0001-90', '123.456.789', '(11) 3333-4444', '(11) 99999-8888', 'CAMPINAS')"));
    // The company row is read back with select *, so the session's record has every column of the
    // table, not just the six inserted; next() moves onto that single row before record() is
    // taken.
    QSqlQuery empresa = db::exec(QStringLiteral("select * from cadempresa"));
    empresa.next();
    core::session().qryEmpresa = empresa.record();
    db::exec(
        QStringLiteral("insert into cadcliente (codcli, cliente, endereco, bairro, cidade, uf, cep, tel1) "
                       "values (12, 'MARIA SOUZA', 'RUA DAS FLORES 10', 'CENTRO', 'CAMPINAS', 'SP', "
                       "'13000-000', '(19) 3232-1010')"));
    // One insert with two value lists; the revenda flag is 'S' for part 101 and 'N' for service
    // 201.
    db::exec(QStringLiteral(
        "insert into cadprod (codprod, descricao, und, revenda) values "
        "(101, 'PASTILHA DE FREIO DIANTEIRA', 'JG', 'S'), (201, 'MÃO DE OBRA FREIO', 'UN', 'N')"));
}

} // namespace testing
