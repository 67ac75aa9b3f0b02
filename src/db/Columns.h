/*
 * Gives every table column the program uses a single spelled name, as a QString constant grouped
 * in a namespace per table under db::col, so statements and record lookups cannot drift apart.
 * Each is an inline const, so every file that includes the header shares one object instead of
 * building its own string. Only pedido and problemaitens also carry a table constant; the other
 * tables' names are written where they are used. A name can repeat across tables (codcli, codprod,
 * status), and each table keeps its own constant for it.
 */
#pragma once

#include <QString>

// Column names of the tables the logic reads and writes, one constant each, so a name is
// spelled in one place. Names keep the letter case of the schema; the server ignores it.
namespace db::col {

// pedido: the service order (and budget) row.
namespace pedido {
// The table name itself; when spliced into statement text, db::quoted wraps it in backticks and
// doubles any backtick inside.
inline const QString table = QStringLiteral("pedido");
inline const QString ano = QStringLiteral("ano");
inline const QString AnoFabticacao = QStringLiteral("AnoFabticacao");
// Spelled like cadcliente::codcli, but kept separate so each table's columns stay in their own
// namespace.
inline const QString codcli = QStringLiteral("codcli");
inline const QString CodForma = QStringLiteral("CodForma");
// Written codfunc here and CodFunc in cadusuario: the case follows each schema, and the server
// treats both alike.
inline const QString codfunc = QStringLiteral("codfunc");
inline const QString codGarantia = QStringLiteral("codGarantia");
inline const QString CodMoeda = QStringLiteral("CodMoeda");
inline const QString coo = QStringLiteral("coo");
inline const QString Cor = QStringLiteral("Cor");
inline const QString dtfatura = QStringLiteral("dtfatura");
inline const QString dtpedido = QStringLiteral("dtpedido");
inline const QString dtprevisao = QStringLiteral("dtprevisao");
inline const QString HrPedido = QStringLiteral("HrPedido");
inline const QString HrPrevEntrega = QStringLiteral("HrPrevEntrega");
inline const QString kilometragem = QStringLiteral("kilometragem");
inline const QString Marca = QStringLiteral("Marca");
inline const QString modelo = QStringLiteral("modelo");
inline const QString numchassi = QStringLiteral("numchassi");
inline const QString numped = QStringLiteral("numped");
inline const QString obs1 = QStringLiteral("obs1");
inline const QString obsinterna = QStringLiteral("obsinterna");
inline const QString osgarantia = QStringLiteral("osgarantia");
inline const QString PercComiss = QStringLiteral("PercComiss");
inline const QString percdesconto = QStringLiteral("percdesconto");
inline const QString perlucro = QStringLiteral("perlucro");
inline const QString perlucroreal = QStringLiteral("perlucroreal");
inline const QString placa = QStringLiteral("placa");
inline const QString Sequencia = QStringLiteral("Sequencia");
// Holds one of the codes::status letters; GarantiaVencida counts as closed.
inline const QString status = QStringLiteral("status");
inline const QString tecnico = QStringLiteral("tecnico");
// Holds one of the codes::atendimento letters.
inline const QString tipoatendimento = QStringLiteral("tipoatendimento");
// Holds one of the codes::tipopedido letters; an order marked Cancelado is never listed.
inline const QString tipopedido = QStringLiteral("tipopedido");
inline const QString vlcomissao = QStringLiteral("vlcomissao");
inline const QString vlcusto = QStringLiteral("vlcusto");
inline const QString vldesconto = QStringLiteral("vldesconto");
inline const QString vlliquido = QStringLiteral("vlliquido");
inline const QString vlpcustovenda = QStringLiteral("vlpcustovenda");
inline const QString vlpcustovendareal = QStringLiteral("vlpcustovendareal");
inline const QString vltotal = QStringLiteral("vltotal");
} // namespace pedido

// pedidoitens: the lines of an order.
namespace pedidoitens {
// Lower case here, CodBox in problemaitens: a lookup by exact string must use the constant of the
// table it reads.
inline const QString codbox = QStringLiteral("codbox");
inline const QString coditem = QStringLiteral("coditem");
inline const QString codprod = QStringLiteral("codprod");
inline const QString impresso = QStringLiteral("impresso");
inline const QString ptabela = QStringLiteral("ptabela");
inline const QString punit = QStringLiteral("punit");
inline const QString qt = QStringLiteral("qt");
inline const QString vlliq = QStringLiteral("vlliq");
} // namespace pedidoitens

// cadcliente: customers.
namespace cadcliente {
inline const QString apelido = QStringLiteral("apelido");
inline const QString bairro = QStringLiteral("bairro");
inline const QString cidade = QStringLiteral("cidade");
inline const QString cliente = QStringLiteral("cliente");
inline const QString cnpj = QStringLiteral("cnpj");
inline const QString codcli = QStringLiteral("codcli");
inline const QString cpf = QStringLiteral("cpf");
inline const QString dtultvisita = QStringLiteral("dtultvisita");
inline const QString endereco = QStringLiteral("endereco");
inline const QString fantasia = QStringLiteral("fantasia");
inline const QString tel1 = QStringLiteral("tel1");
inline const QString tel2 = QStringLiteral("tel2");
inline const QString tipovenda = QStringLiteral("tipovenda");
inline const QString uf = QStringLiteral("uf");
} // namespace cadcliente

// cadprod: products and services.
namespace cadprod {
inline const QString aplicacao = QStringLiteral("aplicacao");
inline const QString codfabricante = QStringLiteral("codfabricante");
inline const QString codprod = QStringLiteral("codprod");
inline const QString descricao = QStringLiteral("descricao");
inline const QString ean13 = QStringLiteral("ean13");
inline const QString pcusto = QStringLiteral("pcusto");
inline const QString Promocional = QStringLiteral("Promocional");
inline const QString punit = QStringLiteral("punit");
inline const QString qtestoque = QStringLiteral("qtestoque");
inline const QString Referencia = QStringLiteral("Referencia");
// Holds a codes::produto letter; only Mercadoria rows have stock in qtestoque.
inline const QString revenda = QStringLiteral("revenda");
inline const QString und = QStringLiteral("und");
inline const QString vlmenorpreco = QStringLiteral("vlmenorpreco");
} // namespace cadprod

// cadfunc: employees.
namespace cadfunc {
inline const QString codfunc = QStringLiteral("codfunc");
inline const QString nome = QStringLiteral("nome");
} // namespace cadfunc

// problemaitens: the reported problems of an order.
namespace problemaitens {
inline const QString table = QStringLiteral("problemaitens");
// db::columnLengths keys char and varchar lengths by lower-cased column name, so a mixed-case
// constant such as this one needs toLower() before a lookup in its result.
inline const QString CodBox = QStringLiteral("CodBox");
inline const QString codespecialidade = QStringLiteral("codespecialidade");
inline const QString codproblema = QStringLiteral("codproblema");
inline const QString descricao = QStringLiteral("descricao");
inline const QString ObsMecanico = QStringLiteral("ObsMecanico");
// Holds one of the codes::problema letters, from Digitando through Liberado and EmReparo to
// Finalizado.
inline const QString status = QStringLiteral("status");
inline const QString UsurObs = QStringLiteral("UsurObs");
} // namespace problemaitens

// cadparametos: the branch parameters.
namespace cadparametos {
// Read from the branch's parameter row, like the two settings below.
inline const QString MaxDescPed = QStringLiteral("MaxDescPed");
inline const QString qtdediasentregaservico = QStringLiteral("qtdediasentregaservico");
inline const QString UsaTabDesconto = QStringLiteral("UsaTabDesconto");
} // namespace cadparametos

// cadusuario: users.
namespace cadusuario {
inline const QString codcaixa = QStringLiteral("codcaixa");
// Same column name as cadfunc::codfunc in another case; the server ignores the difference.
inline const QString CodFunc = QStringLiteral("CodFunc");
inline const QString codusur = QStringLiteral("codusur");
inline const QString depto = QStringLiteral("depto");
inline const QString ExcluiItemPedido = QStringLiteral("ExcluiItemPedido");
inline const QString login = QStringLiteral("login");
inline const QString perfil = QStringLiteral("perfil");
inline const QString senha = QStringLiteral("senha");
inline const QString status = QStringLiteral("status");
} // namespace cadusuario

// tecnicos: technicians and estimators of an order.
namespace tecnicos {
// The only tecnicos column named here; its tipo letters are the codes::tecnico values.
inline const QString id = QStringLiteral("id");
} // namespace tecnicos

} // namespace db::col
