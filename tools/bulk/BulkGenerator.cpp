/*
 * Fills a MariaDB workshop database with made-up customers, employees, products, vehicles, service
 * orders and their lines, technicians, appointments and checklists, using server-side INSERT …
 * SELECT statements rather than rows built in C++. Each statement draws its row numbers from a
 * Sequence-engine table and derives every column from crc32 hashes of the row's code with a salt.
 * The same codes therefore give the same rows, and a column only changes when its salt or
 * expression changes. The anonymous helpers compose SQL text from fixed word lists, and `fill`
 * splices those fragments into statement templates. `BulkGenerator::Run` does one generation: it
 * validates the size, switches off foreign key checks, builds numbered temporary tables that
 * hashes index into, and then inserts each registry in dependency order, chunk by chunk, reporting
 * progress as it goes.
 */
#include "bulk/BulkGenerator.h"

#include "db/Database.h"

#include <QDate>
#include <QList>
#include <QSqlQuery>
#include <QStringList>
#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace bulk {

namespace {

// ---- Building blocks of the generated SQL -------------------------------------------
// Every text below is one of our own constants or a number we computed, never input.

QString lit(const QString& text) {
    // Doubling backslashes keeps them literal under the server's default escaping, and doubling
    // quotes closes no string early. For example, JARDIM D'ABRIL becomes 'JARDIM D''ABRIL' and
    // BOMBA D'ÁGUA becomes 'BOMBA D''ÁGUA'.
    QString escaped = text;
    escaped.replace(u'\\', QLatin1String("\\\\"));
    escaped.replace(u'\'', QLatin1String("''"));
    return u'\'' + escaped + u'\'';
}

// Decimal text for splicing computed counts, bases and weights straight into the SQL.
QString num(qint64 value) {
    return QString::number(value);
}

// A deterministic 32-bit hash of an expression; the salt makes independent draws
// from the same row number.
QString hashOf(const char* salt, const QString& expression) {
    // The result is crc32 over the salt followed by the expression's text, an unsigned value from
    // 0 to 4294967295. The expression may itself be a comma list such as "o.numped, '/', k.seq",
    // which simply becomes more concat arguments, so one order can yield a separate draw per
    // defect or line.
    return QStringLiteral("crc32(concat('%1', %2))").arg(QLatin1String(salt), expression);
}

// One of the values, chosen by an integer expression. Repeating a value weights it.
QString pick(const QStringList& values, const QString& index) {
    // Every value becomes a quoted literal through lit, so names with apostrophes survive inside
    // the elt list.
    QStringList literals;
    for (const QString& value : values)
        literals << lit(value);
    // Builds elt(1 + (index) mod n, 'a', 'b', …), where the parentheses make an index like "x.h2
    // div 100" bind before mod. With three values and an index of 7, 1 + 7 mod 3 = 2 picks the
    // second value. Four LTDA entries out of eight suffixes make LTDA half of all picks.
    return QStringLiteral("elt(1 + (%1) mod %2, %3)").arg(index).arg(values.size()).arg(literals.join(u','));
}

// "{name}" placeholders of a statement template.
QString fill(QString sql, const QList<std::pair<const char*, QString>>& values) {
    // Replacements run in list order, so a value may itself contain a placeholder that a later
    // pair fills. The hash fragments carry "{base}" and are listed before "base", and updateTotals
    // lists "net", which holds "{discount}", before "discount". Reordering such pairs would leave
    // braces in the SQL.
    for (const auto& [name, value] : values)
        sql.replace(u'{' + QLatin1String(name) + u'}', value);
    // Any placeholder that has no pair stays in the text as it is.
    return sql;
}

// The server's sequence table of from..to (MariaDB's Sequence engine).
QString seq(qint64 from, qint64 to) {
    // The name of the Sequence engine's virtual table, inclusive at both ends: seq(1001, 2000)
    // gives seq_1001_to_2000, a thousand rows in column seq.
    return QStringLiteral("seq_%1_to_%2").arg(from).arg(to);
}

// The digit at a 1-based position of a text of digits.
QString digit(const QString& digits, int position) {
    // The SQL substr is 1-based, so position 1 is the first digit of the text the expression
    // yields.
    return QStringLiteral("substr(%1, %2, 1)").arg(digits).arg(position);
}

// Modulo-11 check digit of CPF and CNPJ: the weighted sum's remainder r gives 11 - r,
// and 0 when that is 10 or 11.
QString mod11Digit(const QString& digits, const QList<int>& weights, const QString& extraTerm = {}) {
    // Each weight multiplies the digit at the same position, so the weight list's length fixes how
    // many digits take part.
    QStringList terms;
    for (int i = 0; i < weights.size(); ++i)
        terms << digit(digits, i + 1) + u'*' + num(weights[i]);
    // The second check digit passes the first one's expression, times 2, as this extra term. The
    // first digit's SQL is thus embedded and evaluated again inside the second.
    if (!extraTerm.isEmpty())
        terms << extraTerm;
    // The chained mods give the rule in one expression. A remainder of 0 gives 11 mod 11 = 0, a
    // remainder of 1 gives 10 mod 11 mod 10 = 0, and a remainder of 2 gives 9.
    return QStringLiteral("((11 - (%1) mod 11) mod 11 mod 10)").arg(terms.join(u'+'));
}

// "529.982.247-25" from nine digits.
QString cpfText(const QString& nine) {
    // Traced on 529982247: the weighted sum 295 leaves 9 mod 11, so the first digit is 2.
    const QString d1 = mod11Digit(nine, {10, 9, 8, 7, 6, 5, 4, 3, 2});
    // Traced on the same digits: the sum 343 plus 2×2 gives 347, which leaves 6 mod 11, so the
    // second digit is 5. The result is 529.982.247-25.
    const QString d2 = mod11Digit(nine, {11, 10, 9, 8, 7, 6, 5, 4, 3}, d1 + QStringLiteral("*2"));
    return QStringLiteral("concat(substr(%1,1,3),'.',substr(%1,4,3),'.',substr(%1,7,3),'-',%2,%3)")
        .arg(nine, d1, d2);
}

// "12.345.678/0001-95" from twelve digits.
QString cnpjText(const QString& twelve) {
    // Traced on 123456780001: the sum 222 leaves 2 mod 11, so the first digit is 9.
    const QString d1 = mod11Digit(twelve, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
    // Traced on the same digits: 219 plus 9×2 gives 237, which leaves 6 mod 11, so the second
    // digit is 5. The result is 12.345.678/0001-95.
    const QString d2 = mod11Digit(twelve, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3}, d1 + QStringLiteral("*2"));
    return QStringLiteral(
               "concat(substr(%1,1,2),'.',substr(%1,3,3),'.',substr(%1,6,3),'/',substr(%1,9,4),'-',%2,%3)")
        .arg(twelve, d1, d2);
}

// EAN-13 from twelve digits: weights 1 and 3 alternate, the check completes a multiple of 10.
QString ean13Text(const QString& twelve) {
    QStringList terms;
    // Even 0-based indexes (positions 1, 3, 5 …) take weight 1 and odd ones take weight 3.
    for (int i = 0; i < 12; ++i)
        terms << digit(twelve, i + 1) + (i % 2 ? QStringLiteral("*3") : QStringLiteral("*1"));
    // The outer mod 10 turns a sum that is already a multiple of 10 into check digit 0 rather than
    // 10.
    return QStringLiteral("concat(%1, (10 - (%2) mod 10) mod 10)").arg(twelve, terms.join(u'+'));
}

// Zero-padded decimal digits of a hash, a fixed count wide, so later substr positions always find
// a digit. With a count of 9 the modulus is 1000000000, and a hash of 12345 gives '000012345'.
QString digits(const QString& hash, int count) {
    qint64 modulus = 1;
    // The count stays small (8 or 9 here), so the power of ten fits qint64.
    for (int i = 0; i < count; ++i)
        modulus *= 10;
    return QStringLiteral("lpad((%1) mod %2, %3, '0')").arg(hash).arg(modulus).arg(count);
}

QString stripAccents(const QString& text) {
    // Canonical decomposition splits É into E plus a combining acute accent and Ç into C plus a
    // cedilla, so dropping the non-spacing marks leaves the plain letters.
    QString plain = text.normalized(QString::NormalizationForm_D);
    plain.removeIf([](QChar c) { return c.category() == QChar::Mark_NonSpacing; });
    return plain;
}

// The result keeps the input's order and length, so one index picks the accented name and its
// plain twin at the same position.
QStringList stripAccents(const QStringList& texts) {
    QStringList result;
    for (const QString& text : texts)
        result << stripAccents(text);
    return result;
}

// ---- What the rows are made of ---------------------------------------------------------

const QStringList kMaleNames = {
    u"JOSÉ"_s,      u"JOÃO"_s,    u"ANTÔNIO"_s,  u"FRANCISCO"_s, u"CARLOS"_s,   u"PAULO"_s,    u"PEDRO"_s,
    u"LUCAS"_s,     u"LUIZ"_s,    u"MARCOS"_s,   u"LUÍS"_s,      u"GABRIEL"_s,  u"RAFAEL"_s,   u"DANIEL"_s,
    u"MARCELO"_s,   u"BRUNO"_s,   u"EDUARDO"_s,  u"FELIPE"_s,    u"RAIMUNDO"_s, u"RODRIGO"_s,  u"MANOEL"_s,
    u"MATEUS"_s,    u"ANDRÉ"_s,   u"FERNANDO"_s, u"FÁBIO"_s,     u"LEONARDO"_s, u"GUSTAVO"_s,  u"GUILHERME"_s,
    u"LEANDRO"_s,   u"TIAGO"_s,   u"ANDERSON"_s, u"RICARDO"_s,   u"MÁRCIO"_s,   u"JORGE"_s,    u"SEBASTIÃO"_s,
    u"ALEXANDRE"_s, u"ROBERTO"_s, u"EDSON"_s,    u"DIEGO"_s,     u"VITOR"_s,    u"SÉRGIO"_s,   u"CLÁUDIO"_s,
    u"GERALDO"_s,   u"ADRIANO"_s, u"LUCIANO"_s,  u"JÚLIO"_s,     u"RENATO"_s,   u"VINÍCIUS"_s, u"ROGÉRIO"_s,
    u"SAMUEL"_s,    u"RONALDO"_s, u"MÁRIO"_s,    u"FLÁVIO"_s,    u"DOUGLAS"_s,  u"DAVI"_s,     u"WAGNER"_s};

// Only these female names and the male list feed personColumns, split by the sex draw.
const QStringList kFemaleNames = {
    u"MARIA"_s,    u"ANA"_s,      u"FRANCISCA"_s, u"ANTÔNIA"_s,   u"ADRIANA"_s, u"JULIANA"_s,  u"MÁRCIA"_s,
    u"FERNANDA"_s, u"PATRÍCIA"_s, u"ALINE"_s,     u"SANDRA"_s,    u"CAMILA"_s,  u"AMANDA"_s,   u"BRUNA"_s,
    u"JÉSSICA"_s,  u"LETÍCIA"_s,  u"JÚLIA"_s,     u"LUCIANA"_s,   u"VANESSA"_s, u"MARIANA"_s,  u"GABRIELA"_s,
    u"VERA"_s,     u"VITÓRIA"_s,  u"LARISSA"_s,   u"CLÁUDIA"_s,   u"BEATRIZ"_s, u"RITA"_s,     u"LUANA"_s,
    u"SÔNIA"_s,    u"RENATA"_s,   u"ELIANE"_s,    u"JOSEFA"_s,    u"SIMONE"_s,  u"NATÁLIA"_s,  u"CRISTIANE"_s,
    u"CARLA"_s,    u"DÉBORA"_s,   u"ROSÂNGELA"_s, u"JAQUELINE"_s, u"ROSANA"_s,  u"DANIELA"_s,  u"APARECIDA"_s,
    u"TATIANE"_s,  u"LÚCIA"_s,    u"RAQUEL"_s,    u"PRISCILA"_s,  u"KARINA"_s,  u"CAROLINA"_s, u"ISABELA"_s};

// Two surnames are drawn per person from this list with different derivations of one hash.
const QStringList kSurnames = {u"SILVA"_s,    u"SANTOS"_s,   u"OLIVEIRA"_s,   u"SOUZA"_s,      u"RODRIGUES"_s,
                               u"FERREIRA"_s, u"ALVES"_s,    u"PEREIRA"_s,    u"LIMA"_s,       u"GOMES"_s,
                               u"COSTA"_s,    u"RIBEIRO"_s,  u"MARTINS"_s,    u"CARVALHO"_s,   u"ALMEIDA"_s,
                               u"LOPES"_s,    u"SOUSA"_s,    u"FERNANDES"_s,  u"VIEIRA"_s,     u"BARBOSA"_s,
                               u"ROCHA"_s,    u"DIAS"_s,     u"NASCIMENTO"_s, u"ANDRADE"_s,    u"MOREIRA"_s,
                               u"NUNES"_s,    u"MARQUES"_s,  u"MACHADO"_s,    u"MENDES"_s,     u"FREITAS"_s,
                               u"CARDOSO"_s,  u"RAMOS"_s,    u"GONÇALVES"_s,  u"SANTANA"_s,    u"TEIXEIRA"_s,
                               u"ARAÚJO"_s,   u"PINTO"_s,    u"MOURA"_s,      u"CAVALCANTI"_s, u"CORREIA"_s,
                               u"CAMPOS"_s,   u"MONTEIRO"_s, u"BATISTA"_s,    u"REIS"_s,       u"MIRANDA"_s,
                               u"CASTRO"_s,   u"MELO"_s,     u"BORGES"_s,     u"AZEVEDO"_s,    u"XAVIER"_s};

// Company names join a kind, the first surname and a suffix.
const QStringList kCompanyKinds = {
    u"TRANSPORTES"_s, u"AUTO PEÇAS"_s,  u"CONSTRUTORA"_s,  u"COMERCIAL"_s,      u"DISTRIBUIDORA"_s,
    u"LOCADORA"_s,    u"AUTO ESCOLA"_s, u"SUPERMERCADO"_s, u"PADARIA"_s,        u"FARMÁCIA"_s,
    u"LOGÍSTICA"_s,   u"MADEIREIRA"_s,  u"SERRALHERIA"_s,  u"TRANSPORTADORA"_s, u"MATERIAIS ELÉTRICOS"_s};
// Repetition weights the draw: LTDA fills four of eight slots, so half of all generated companies
// get it.
const QStringList kCompanySuffixes = {u"LTDA"_s, u"LTDA"_s,   u"LTDA"_s, u"LTDA"_s,
                                      u"ME"_s,   u"EIRELI"_s, u"S/A"_s,  u"EPP"_s};

// Picked for both employees and customers, with a different hash slice for each.
const QStringList kStreets = {
    u"RUA DAS PALMEIRAS"_s,    u"RUA SÃO JORGE"_s,        u"AV. BRASIL"_s,
    u"RUA XV DE NOVEMBRO"_s,   u"RUA SETE DE SETEMBRO"_s, u"RUA TIRADENTES"_s,
    u"AV. SANTOS DUMONT"_s,    u"RUA DOM PEDRO II"_s,     u"RUA JOSÉ BONIFÁCIO"_s,
    u"RUA MARECHAL DEODORO"_s, u"AV. GETÚLIO VARGAS"_s,   u"RUA BARÃO DO RIO BRANCO"_s,
    u"RUA RUI BARBOSA"_s,      u"RUA DAS ACÁCIAS"_s,      u"RUA DOS IPÊS"_s,
    u"RUA CASTRO ALVES"_s,     u"RUA MONTEIRO LOBATO"_s,  u"AV. DOS AUTONOMISTAS"_s,
    u"RUA DA ESTAÇÃO"_s,       u"AV. INDUSTRIAL"_s,       u"RUA DAS FLORES"_s,
    u"TRAVESSA DO COMÉRCIO"_s, u"ALAMEDA DOS ANJOS"_s,    u"RUA PRINCESA ISABEL"_s};

// CENTRO appears twice, so it is drawn twice as often as any other district.
const QStringList kDistricts = {u"CENTRO"_s,
                                u"CENTRO"_s,
                                u"VILA YARA"_s,
                                u"JARDIM D'ABRIL"_s,
                                u"PRESIDENTE ALTINO"_s,
                                u"BELA VISTA"_s,
                                u"JARDIM DAS FLORES"_s,
                                u"VILA MARIA"_s,
                                u"PARQUE CONTINENTAL"_s,
                                u"JARDIM ROBERTO"_s,
                                u"ROCHDALE"_s,
                                u"VILA OSASCO"_s,
                                u"JARDIM SANTO ANTÔNIO"_s,
                                u"ALPHAVILLE"_s,
                                u"JARDIM MUTINGA"_s,
                                u"VILA SÃO JOSÉ"_s,
                                u"PIRATININGA"_s,
                                u"VILA NOVA"_s,
                                u"JARDIM IRACEMA"_s,
                                u"PARQUE IMPERIAL"_s};

// Only customers draw a complement, and only in two cases out of ten.
const QStringList kComplements = {u"APTO 12"_s, u"APTO 34"_s, u"CASA 2"_s,  u"BLOCO B"_s,
                                  u"FUNDOS"_s,  u"SALA 3"_s,  u"GALPÃO 1"_s};
// The e-mail local part also carries the customer code, so two customers sharing a name and domain
// still get different addresses.
const QStringList kMailDomains = {u"gmail.com"_s,    u"gmail.com"_s,  u"hotmail.com"_s, u"outlook.com"_s,
                                  u"yahoo.com.br"_s, u"uol.com.br"_s, u"terra.com.br"_s};
// How the customer came: the registry's fixed list, the usual answers more often.
const QStringList kCaptacao = {u"INDICAÇÃO"_s, u"INDICAÇÃO"_s, u"INDICAÇÃO"_s,       u"WHATSAPP"_s,
                               u"WHATSAPP"_s,  u"INSTAGRAM"_s, u"INTERNET"_s,        u"INTERNET"_s,
                               u"FACEBOOK"_s,  u"OUTROS"_s,    u"PANFLETO"_s,        u"OUTDOOR"_s,
                               u"RÁDIO"_s,     u"YOUTUBE"_s,   u"VENDEDOR EXTERNO"_s};

// PRATA and BRANCO take three slots each out of seventeen, so each is drawn with a weight of 3/17.
const QStringList kColours = {u"PRATA"_s, u"PRATA"_s, u"PRATA"_s, u"BRANCO"_s, u"BRANCO"_s,   u"BRANCO"_s,
                              u"PRETO"_s, u"PRETO"_s, u"CINZA"_s, u"CINZA"_s,  u"VERMELHO"_s, u"VERMELHO"_s,
                              u"AZUL"_s,  u"BEGE"_s,  u"VERDE"_s, u"MARROM"_s, u"AMARELO"_s};

// Drawn both for the order's defect text and for each defect row, with different hashes.
const QStringList kDefects = {u"BARULHO NA SUSPENSÃO DIANTEIRA"_s,
                              u"FREIO RANGENDO"_s,
                              u"PEDAL DO FREIO BAIXO"_s,
                              u"LUZ DA INJEÇÃO ACESA"_s,
                              u"MOTOR FALHANDO EM MARCHA LENTA"_s,
                              u"SUPERAQUECIMENTO DO MOTOR"_s,
                              u"VAZAMENTO DE ÓLEO"_s,
                              u"FUMAÇA AZUL NO ESCAPAMENTO"_s,
                              u"REVISÃO DOS 10.000 KM"_s,
                              u"REVISÃO DOS 40.000 KM"_s,
                              u"TROCA DE ÓLEO E FILTROS"_s,
                              u"CARRO PUXANDO PARA A DIREITA"_s,
                              u"VOLANTE TREMENDO ACIMA DE 80 KM/H"_s,
                              u"AR-CONDICIONADO NÃO GELA"_s,
                              u"BATERIA DESCARREGANDO"_s,
                              u"EMBREAGEM PATINANDO"_s,
                              u"DIFICULDADE NA PARTIDA"_s,
                              u"BARULHO NO MOTOR AO ACELERAR"_s,
                              u"CONSUMO ALTO DE COMBUSTÍVEL"_s,
                              u"RETÍFICA DO MOTOR"_s,
                              u"VAZAMENTO DE ÁGUA NO RADIADOR"_s,
                              u"CÂMBIO ARRANHANDO"_s,
                              u"LUZ DO ÓLEO ACESA"_s,
                              u"FAROL QUEIMADO"_s,
                              u"BARULHO NA TRASEIRA EM BURACOS"_s,
                              u"MOTOR BATENDO"_s,
                              u"PERDA DE POTÊNCIA NA SUBIDA"_s};

// A note goes only to defects of finished orders (status R, E or F), in four cases out of ten.
const QStringList kMechanicNotes = {u"PEÇA SUBSTITUÍDA E TESTADA"_s, u"CLIENTE AUTORIZOU POR TELEFONE"_s,
                                    u"VERIFICADO, SEM DEFEITO APARENTE"_s, u"TESTE DE RODAGEM OK"_s,
                                    u"AGUARDOU PEÇA DO FORNECEDOR"_s};
// Attached to three service orders in ten.
const QStringList kAccessories = {u"ESTEPE, MACACO E TRIÂNGULO"_s, u"RÁDIO"_s, u"TAPETES"_s,
                                  u"ESTEPE E TAPETES"_s, u"CHAVE DE RODA"_s};
// Attached to 8% of all orders.
const QStringList kOrderNotes = {u"CLIENTE AGUARDA NA LOJA"_s, u"LIGAR ANTES DE EXECUTAR"_s,
                                 u"DEVOLVER PEÇAS TROCADAS NO PORTA-MALAS"_s, u"ORÇAMENTO POR WHATSAPP"_s};
// The service text of each generated appointment.
const QStringList kBookedServices = {u"REVISÃO PROGRAMADA"_s,           u"TROCA DE ÓLEO E FILTROS"_s,
                                     u"ALINHAMENTO E BALANCEAMENTO"_s,  u"RETORNO PARA AVALIAÇÃO"_s,
                                     u"TROCA DAS PASTILHAS DE FREIO"_s, u"REVISÃO DO AR-CONDICIONADO"_s};
// The motive recorded on cancelled appointments (status F).
const QStringList kCancelReasons = {u"CLIENTE DESISTIU"_s, u"CLIENTE VIAJOU"_s, u"REAGENDADO POR TELEFONE"_s,
                                    u"VEICULO VENDIDO"_s, u"NAO COMPARECEU"_s};
// MECÂNICO fills six of fifteen slots. Only the first four trades in this list get a bay in
// employees().
const QStringList kJobs = {u"MECÂNICO"_s,          u"MECÂNICO"_s,    u"MECÂNICO"_s,    u"MECÂNICO"_s,
                           u"MECÂNICO"_s,          u"MECÂNICO"_s,    u"ELETRICISTA"_s, u"ELETRICISTA"_s,
                           u"ALINHADOR"_s,         u"RETIFICADOR"_s, u"RETIFICADOR"_s, u"CONSULTOR TÉCNICO"_s,
                           u"CONSULTOR TÉCNICO"_s, u"ATENDENTE"_s,   u"GERENTE"_s};
// Appended to part descriptions as the maker.
const QStringList kPartMakers = {u"TECNOPAR"_s,  u"PROMAX"_s,    u"AUTOLINE"_s, u"MECPAR"_s,
                                 u"RODAFORTE"_s, u"BRASPEÇAS"_s, u"UNIPARTS"_s, u"DURAFLEX"_s};
// Appended to service descriptions in place of a vehicle model.
const QStringList kVehicleClasses = {u"LEVE"_s,   u"LEVE"_s,       u"LEVE"_s,     u"SUV"_s,
                                     u"PICAPE"_s, u"UTILITÁRIO"_s, u"IMPORTADO"_s};
// Inserted only when cadespecialidade is empty. New bays take these specialties in turn.
const QStringList kSpecialties = {u"MECÂNICA GERAL"_s, u"ELÉTRICA"_s, u"SUSPENSÃO E FREIOS"_s,
                                  u"ALINHAMENTO"_s,    u"RETÍFICA"_s, u"INJEÇÃO ELETRÔNICA"_s,
                                  u"AR-CONDICIONADO"_s};

// A city row of lookupTables, written to bulk_cidade once per unit of weight.
struct City {
    // UTF-16 text because the names carry accents. It is read with QString::fromUtf16.
    const char16_t* name;
    const char* uf;
    // The area code used to build both phone numbers.
    int ddd;
    // A CEP is this prefix, two hashed digits, a dash and three hashed digits: 060 + 12 + -345
    // gives 06012-345.
    const char* cep; // first three digits
    // The weights add up to 51, so bulk_cidade has 51 rows and OSASCO is drawn in 12 of 51 cases.
    int weight;
};
// Hashes index bulk_cidade modulo its row count, so a city's weight is its share of drawn
// addresses.
const City kCities[] = {
    {u"OSASCO", "SP", 11, "060", 12},         {u"SÃO PAULO", "SP", 11, "053", 8},
    {u"CARAPICUÍBA", "SP", 11, "063", 6},     {u"BARUERI", "SP", 11, "064", 5},
    {u"COTIA", "SP", 11, "067", 3},           {u"JANDIRA", "SP", 11, "066", 2},
    {u"ITAPEVI", "SP", 11, "066", 2},         {u"SANTANA DE PARNAÍBA", "SP", 11, "065", 2},
    {u"TABOÃO DA SERRA", "SP", 11, "067", 2}, {u"EMBU DAS ARTES", "SP", 11, "068", 1},
    {u"GUARULHOS", "SP", 11, "070", 1},       {u"SANTO ANDRÉ", "SP", 11, "090", 1},
    {u"CAMPINAS", "SP", 19, "130", 1},        {u"SOROCABA", "SP", 15, "180", 1},
    {u"JUNDIAÍ", "SP", 11, "132", 1},         {u"RIO DE JANEIRO", "RJ", 21, "220", 1},
    {u"BELO HORIZONTE", "MG", 31, "301", 1},  {u"CURITIBA", "PR", 41, "800", 1},
};

// One model row of bulk_modelo. Its brand code is filled in later from cadmarcas.
struct VehicleModel {
    const char* brand;
    const char* model;
    // Placed at the start of the generated 17-character chassis number.
    const char* wmi; // the maker's world identifier, first three characters of the chassis
};
// Each entry becomes one bulk_modelo row numbered from 0. Products and vehicles pick a model with
// a hash modulo the row count.
const VehicleModel kModels[] = {
    {"VOLKSWAGEN", "GOL", "9BW"},    {"VOLKSWAGEN", "VOYAGE", "9BW"},  {"VOLKSWAGEN", "POLO", "9BW"},
    {"VOLKSWAGEN", "FOX", "9BW"},    {"VOLKSWAGEN", "SAVEIRO", "9BW"}, {"VOLKSWAGEN", "T-CROSS", "9BW"},
    {"VOLKSWAGEN", "AMAROK", "WV1"}, {"FIAT", "UNO", "9BD"},           {"FIAT", "PALIO", "9BD"},
    {"FIAT", "STRADA", "9BD"},       {"FIAT", "ARGO", "9BD"},          {"FIAT", "MOBI", "9BD"},
    {"FIAT", "TORO", "988"},         {"FIAT", "SIENA", "9BD"},         {"CHEVROLET", "ONIX", "9BG"},
    {"CHEVROLET", "PRISMA", "9BG"},  {"CHEVROLET", "CELTA", "9BG"},    {"CHEVROLET", "CORSA", "9BG"},
    {"CHEVROLET", "S10", "9BG"},     {"CHEVROLET", "SPIN", "9BG"},     {"CHEVROLET", "TRACKER", "9BG"},
    {"FORD", "KA", "9BF"},           {"FORD", "FIESTA", "9BF"},        {"FORD", "ECOSPORT", "9BF"},
    {"FORD", "RANGER", "8AF"},       {"RENAULT", "SANDERO", "93Y"},    {"RENAULT", "LOGAN", "93Y"},
    {"RENAULT", "DUSTER", "93Y"},    {"RENAULT", "KWID", "93Y"},       {"TOYOTA", "COROLLA", "9BR"},
    {"TOYOTA", "HILUX", "8AJ"},      {"TOYOTA", "ETIOS", "9BR"},       {"HYUNDAI", "HB20", "9BH"},
    {"HYUNDAI", "CRETA", "9BH"},     {"HONDA", "CIVIC", "93H"},        {"HONDA", "FIT", "93H"},
    {"HONDA", "HR-V", "93H"},        {"JEEP", "RENEGADE", "988"},      {"JEEP", "COMPASS", "988"},
    {"NISSAN", "KICKS", "94D"},      {"NISSAN", "VERSA", "94D"},       {"NISSAN", "FRONTIER", "94D"},
};

// A kind of catalog item. Parts: the range is the cost; services: the price.
struct CatalogKind {
    // Copied into bulk_tipo.nome and used as the start of a product's description.
    const char16_t* name;
    // LT marks oil, which is sold in litre quantities on order lines.
    const char* unit;
    // Whole currency units. The drawn value lies between low and high in steps of one cent.
    int low;
    int high;
    // Only ALINHAMENTO and CAMBAGEM E CASTER set it, which writes 'S' into cadprod.Alinhamento.
    bool alignment;
};
// These become bulk_tipo rows 0 to m_partKinds - 1, with revenda 'S'.
const CatalogKind kParts[] = {
    {u"ÓLEO MOTOR 5W30 SINTÉTICO", "LT", 25, 45, false},
    {u"ÓLEO MOTOR 15W40", "LT", 15, 28, false},
    {u"FILTRO DE ÓLEO", "UN", 12, 40, false},
    {u"FILTRO DE AR", "UN", 18, 60, false},
    {u"FILTRO DE COMBUSTÍVEL", "UN", 15, 50, false},
    {u"FILTRO DE CABINE", "UN", 15, 45, false},
    {u"PASTILHA DE FREIO DIANT.", "JG", 60, 180, false},
    {u"PASTILHA DE FREIO TRAS.", "JG", 55, 160, false},
    {u"DISCO DE FREIO DIANT.", "UN", 90, 320, false},
    {u"LONA DE FREIO", "JG", 45, 120, false},
    {u"FLUIDO DE FREIO DOT4", "UN", 15, 35, false},
    {u"AMORTECEDOR DIANT.", "UN", 120, 450, false},
    {u"AMORTECEDOR TRAS.", "UN", 100, 380, false},
    {u"KIT BATENTE AMORTECEDOR", "JG", 30, 90, false},
    {u"BIELETA", "UN", 20, 70, false},
    {u"PIVÔ DE SUSPENSÃO", "UN", 35, 120, false},
    {u"BUCHA DA BANDEJA", "UN", 12, 45, false},
    {u"BANDEJA DIANT.", "UN", 110, 350, false},
    {u"TERMINAL DE DIREÇÃO", "UN", 30, 95, false},
    {u"CORREIA DENTADA", "UN", 40, 160, false},
    {u"KIT CORREIA DENTADA C/ TENSOR", "JG", 150, 480, false},
    {u"CORREIA DO ALTERNADOR", "UN", 25, 80, false},
    {u"VELA DE IGNIÇÃO", "UN", 12, 55, false},
    {u"CABO DE VELA", "JG", 60, 190, false},
    {u"BOBINA DE IGNIÇÃO", "UN", 110, 390, false},
    {u"BATERIA 60AH", "UN", 280, 520, false},
    {u"LÂMPADA H4", "UN", 8, 30, false},
    {u"PALHETA LIMPADOR", "JG", 25, 80, false},
    {u"BOMBA D'ÁGUA", "UN", 90, 280, false},
    {u"ADITIVO RADIADOR", "LT", 12, 30, false},
    {u"VÁLVULA TERMOSTÁTICA", "UN", 40, 140, false},
    {u"RADIADOR", "UN", 280, 900, false},
    {u"KIT EMBREAGEM", "JG", 380, 1200, false},
    {u"ROLAMENTO DE RODA", "UN", 60, 220, false},
    {u"JUNTA HOMOCINÉTICA", "UN", 120, 380, false},
    {u"COXIM DO MOTOR", "UN", 60, 220, false},
    {u"SENSOR DE OXIGÊNIO", "UN", 150, 480, false},
    {u"BICO INJETOR", "UN", 120, 420, false},
    {u"PNEU 175/70 R14", "UN", 250, 420, false},
    {u"PNEU 205/55 R16", "UN", 380, 700, false},
    {u"JUNTA DO CABEÇOTE", "UN", 45, 160, false},
    {u"JOGO DE PISTÕES", "JG", 300, 900, false},
    {u"JOGO DE ANÉIS", "JG", 90, 300, false},
    {u"BRONZINA DE BIELA", "JG", 60, 200, false},
    {u"BRONZINA DE MANCAL", "JG", 70, 220, false},
    {u"RETENTOR DO VIRABREQUIM", "UN", 15, 60, false},
    {u"JOGO DE JUNTAS DO MOTOR", "JG", 120, 400, false},
    {u"BOMBA DE ÓLEO", "UN", 150, 450, false},
    {u"VÁLVULA DE ADMISSÃO", "UN", 30, 90, false},
    {u"TUCHO HIDRÁULICO", "UN", 30, 110, false},
    {u"GRAXA PARA ROLAMENTO", "KG", 20, 60, false},
};
// These follow the parts in bulk_tipo, with revenda 'N' and unit SV or HR.
const CatalogKind kServices[] = {
    {u"TROCA DE ÓLEO E FILTRO", "SV", 40, 90, false},
    {u"ALINHAMENTO", "SV", 60, 140, true},
    {u"BALANCEAMENTO 4 RODAS", "SV", 50, 120, false},
    {u"CAMBAGEM E CASTER", "SV", 80, 180, true},
    {u"REVISÃO COMPLETA", "SV", 250, 700, false},
    {u"DIAGNÓSTICO ELETRÔNICO", "SV", 90, 220, false},
    {u"TROCA DE PASTILHAS", "SV", 60, 150, false},
    {u"TROCA DE DISCOS E PASTILHAS", "SV", 120, 260, false},
    {u"TROCA DE AMORTECEDORES", "SV", 150, 400, false},
    {u"TROCA DA CORREIA DENTADA", "SV", 180, 450, false},
    {u"TROCA DA EMBREAGEM", "SV", 350, 800, false},
    {u"LIMPEZA DE BICOS INJETORES", "SV", 120, 260, false},
    {u"HIGIENIZAÇÃO DO AR-CONDICIONADO", "SV", 90, 200, false},
    {u"CARGA DE GÁS DO AR-CONDICIONADO", "SV", 150, 350, false},
    {u"RETÍFICA DE CABEÇOTE", "SV", 600, 1600, false},
    {u"RETÍFICA DE MOTOR COMPLETA", "SV", 2500, 7000, false},
    {u"PLAINA DO CABEÇOTE", "SV", 150, 400, false},
    {u"TROCA DA JUNTA DO CABEÇOTE", "SV", 350, 900, false},
    {u"REGULAGEM DE VÁLVULAS", "SV", 150, 350, false},
    {u"TROCA DO RADIADOR", "SV", 150, 350, false},
    {u"SANGRIA DO SISTEMA DE FREIO", "SV", 60, 140, false},
    {u"MÃO DE OBRA ELÉTRICA (HORA)", "HR", 90, 180, false},
    {u"MÃO DE OBRA MECÂNICA (HORA)", "HR", 100, 200, false},
    {u"TROCA DA BOMBA D'ÁGUA", "SV", 150, 380, false},
};

} // namespace

// ---- One run ---------------------------------------------------------------------------

class BulkGenerator::Run {
public:
    // The progress callback is kept by reference, so it must outlive the Run. BulkGenerator::run
    // guarantees this by destroying the Run at the end of its own statement.
    Run(QSqlDatabase database, const Progress& progress, const BulkSize& size)
        : m_db(std::move(database)), m_progress(progress), m_size(size) {}

    BulkCounts go() {
        // Validation runs before the session changes, so a refused size leaves nothing written and
        // no settings altered.
        validate();
        prepareSession();
        // Session settings and temporary tables are restored on both the failure path and the
        // normal path. The error is then rethrown unchanged.
        try {
            generate();
        } catch (...) {
            restoreSession();
            throw;
        }
        restoreSession();
        return m_counts;
    }

private:
    // Every statement of the run goes through the one connection, because the temporary tables and
    // session settings belong to that connection.
    QSqlQuery exec(const QString& sql, const QVariantList& values = {}) {
        return db::exec(sql, values, m_db);
    }
    // The count of inserted rows, which accumulates into m_counts.
    qint64 affected(const QString& sql) { return exec(sql).numRowsAffected(); }
    // The first column of the first row, read as a 64-bit integer.
    qint64 value(const QString& sql) { return db::scalar(sql, {}, m_db).toLongLong(); }
    // ifnull turns an empty table into base 0, so generated codes then start at 1. Each generator
    // adds its row number to this base, so codes continue after the existing ones.
    qint64 maxOf(const char* table, const char* column) {
        return value(QStringLiteral("select ifnull(max(%1), 0) from %2")
                         .arg(QLatin1String(column), QLatin1String(table)));
    }
    void report(const QString& message) {
        // Progress is reported only when a callback is set.
        if (m_progress)
            m_progress(message);
    }

    // Splits 1..total into ranges of the chunk size.
    template <typename F> void chunked(qint64 total, F&& body) {
        // With a total of 2500 and a chunk of 1000, the bodies get (1, 1000), (1001, 2000) and
        // (2001, 2500). A total of 0 makes no call.
        for (qint64 from = 1; from <= total; from += m_size.chunk)
            body(from, std::min(total, from + m_size.chunk - 1));
    }

    // One multi-row statement with bound values for a small lookup table.
    void insertRows(const QString& table, int columns, const QList<QVariantList>& rows) {
        // "insert … values" with no rows would be a syntax error, so an empty list writes nothing.
        if (rows.isEmpty())
            return;
        // One placeholder group per row: with 5 columns it reads (?,?,?,?,?).
        const QString one = u'(' + QStringList(columns, QStringLiteral("?")).join(u',') + u')';
        // The values are flattened row after row, in the same order as the placeholder groups.
        QVariantList values;
        for (const QVariantList& row : rows)
            values += row;
        // The table text may include a column list, as registries() passes "cadespecialidade
        // (codespecialidade, especialidade)".
        exec(QStringLiteral("insert into %1 values %2").arg(table, QStringList(rows.size(), one).join(u',')),
             values);
    }

    void validate() {
        const BulkSize& s = m_size;
        // An appointments value of -1 means automatic (a twenty-fifth of the orders).
        // linesPerOrder of at least 1 keeps maxLines positive, and chunk of at least 1 lets
        // chunked advance.
        if (s.orders < 0 || s.customers < 0 || s.products < 0 || s.employees < 0 || s.bays < 0 ||
            s.appointments < -1 || s.linesPerOrder < 1 || s.years < 1 || s.chunk < 1)
            throw db::Error(QStringLiteral("Tamanho inválido para a geração em massa."));
        try {
            // Every generator reads seq_from_to_N tables, so a missing Sequence engine is reported
            // here, with the server's message, before anything is written.
            exec(QStringLiteral("select count(*) from seq_1_to_10"));
        } catch (const db::Error& error) {
            throw db::Error(QStringLiteral("O servidor não tem o motor Sequence do MariaDB (seq_1_to_N): %1")
                                .arg(error.message()));
        }
        // Orders draw from these registries: refuse before writing anything. The first
        // generated employee is always active.
        if (s.orders > 0) {
            // The same exclusion of customer 1 as bulk_cli in pools(), so the answer matches what
            // orders can actually pick.
            if (s.customers == 0 &&
                value(QStringLiteral("select count(*) from cadcliente where codcli <> 1")) == 0)
                throw db::Error(QStringLiteral("Não há clientes para os pedidos gerados."));
            // Matches bulk_prod's filter: rows flagged excluido = 'S' do not count.
            if (s.products == 0 &&
                value(QStringLiteral("select count(*) from cadprod where ifnull(excluido, 'N') <> 'S'")) == 0)
                throw db::Error(QStringLiteral("Não há produtos para os itens gerados."));
            if (s.employees == 0 &&
                value(QStringLiteral("select count(*) from cadfunc where ativo = 'S'")) == 0)
                throw db::Error(QStringLiteral("Não há funcionários ativos para os pedidos gerados."));
        }
    }

    // The run's own connection settings: the keys are ours, so nothing is lost by skipping the
    // foreign key checks. Unique checks stay: the search triggers skip the fragments already
    // stored by their key, and with both checks off the server loads an empty table in bulk
    // and drops every row of the statement at the first fragment it skips.
    void prepareSession() {
        // Unique checks are left as they are, for the reason given above.
        exec(QStringLiteral("set session foreign_key_checks = 0"));
        // Clears any temporary tables left on this connection by an earlier run, so the create
        // statements that follow do not fail.
        dropTemporaryTables();
    }
    // Called once after success and once on failure before rethrowing.
    void restoreSession() {
        // Any db::Error here is swallowed, so the error that made go() fail is the one that
        // propagates.
        try {
            dropTemporaryTables();
            exec(QStringLiteral("set session unique_checks = 1, foreign_key_checks = 1"));
        } catch (const db::Error&) {
            // the connection is gone; the settings went with it
        }
    }
    void dropTemporaryTables() {
        // Lists all ten temporary tables the run creates. A new temporary table must be added here
        // too.
        exec(QStringLiteral("drop temporary table if exists bulk_cidade, bulk_modelo, bulk_tipo, bulk_esp, "
                            "bulk_box, bulk_cli, bulk_prod, bulk_func, bulk_veic, bulk_ord"));
    }

    void generate() {
        // The end date comes from the server's own clock, so every derived date is relative to the
        // database's today.
        const QDate today = db::scalar(QStringLiteral("select curdate()"), {}, m_db).toDate();
        // Rendered as date'YYYY-MM-DD', a literal the templates subtract day intervals from.
        m_end = QStringLiteral("date'%1'").arg(today.toString(Qt::ISODate));
        // For 5 years this is 1825 days, so lastDay, the day index of the period's first day, is
        // 1824.
        m_days = qint64(m_size.years) * 365;
        // The order matters. The lookups and bays must exist before employees join them, and
        // customers and products before pools() numbers them. Vehicles need bulk_cli, orders need
        // vehicles, and the last three steps read the pedido rows that orders() wrote.
        lookupTables();
        registries();
        employees();
        customers();
        products();
        pools();
        if (m_size.orders > 0) {
            vehicles();
            orders();
            appointments();
            visits();
            checklists();
        }
    }

    void lookupTables() {
        // Column k is the draw index 0…50: a hash modulo m_cities selects one row by primary key.
        exec(QStringLiteral("create temporary table bulk_cidade (k int primary key, cidade varchar(30), "
                            "uf varchar(2), ddd int, cep varchar(3))"));
        QList<QVariantList> rows;
        for (const City& city : kCities)
            for (int w = 0; w < city.weight; ++w)
                rows.append({qsizetype(rows.size()), QString::fromUtf16(city.name),
                             QString::fromLatin1(city.uf), city.ddd, QString::fromLatin1(city.cep)});
        insertRows(QStringLiteral("bulk_cidade"), 5, rows);
        // Equals the sum of the weights, and serves as the modulus for every city draw.
        m_cities = rows.size();

        exec(QStringLiteral("create temporary table bulk_modelo (k int primary key, marca varchar(30), "
                            "modelo varchar(30), wmi varchar(3), codmarca int)"));
        rows.clear();
        for (const VehicleModel& model : kModels)
            rows.append({qsizetype(rows.size()), QString::fromLatin1(model.brand),
                         QString::fromLatin1(model.model), QString::fromLatin1(model.wmi), QVariant()});
        insertRows(QStringLiteral("bulk_modelo"), 5, rows);
        m_models = rows.size();

        // Parts first, then services: an item's kind is k < parts or k >= parts.
        exec(
            QStringLiteral("create temporary table bulk_tipo (k int primary key, revenda varchar(1), "
                           "nome varchar(40), und varchar(5), baixo int, alto int, alinhamento varchar(1))"));
        rows.clear();
        for (const CatalogKind& kind : kParts)
            rows.append({qsizetype(rows.size()), QStringLiteral("S"), QString::fromUtf16(kind.name),
                         QString::fromLatin1(kind.unit), kind.low, kind.high, QStringLiteral("N")});
        // Recorded between the loops: service kinds start at key m_partKinds.
        m_partKinds = rows.size();
        for (const CatalogKind& kind : kServices)
            rows.append({qsizetype(rows.size()), QStringLiteral("N"), QString::fromUtf16(kind.name),
                         QString::fromLatin1(kind.unit), kind.low, kind.high,
                         kind.alignment ? QStringLiteral("S") : QStringLiteral("N")});
        m_serviceKinds = rows.size() - m_partKinds;
        insertRows(QStringLiteral("bulk_tipo"), 7, rows);
    }

    // Specialties, bays and vehicle brands: only what the workshop lacks.
    void registries() {
        // Specialties are created only when the table has none. Existing ones are kept as they
        // are.
        if (value(QStringLiteral("select count(*) from cadespecialidade")) == 0) {
            const qint64 base = maxOf("cadespecialidade", "codespecialidade");
            QList<QVariantList> rows;
            for (const QString& name : kSpecialties)
                rows.append({base + rows.size() + 1, name});
            insertRows(QStringLiteral("cadespecialidade (codespecialidade, especialidade)"), 2, rows);
        }
        // Renumbers the specialties 0…n-1 by code, so (seq - 1) mod n hands them out in turn,
        // whatever gaps the codes have.
        exec(QStringLiteral(
            "create temporary table bulk_esp (i int primary key, codesp int, nome varchar(30)) "
            "select row_number() over (order by codespecialidade) - 1 i, codespecialidade codesp, "
            "especialidade nome from cadespecialidade"));
        const qint64 specialties = value(QStringLiteral("select count(*) from bulk_esp"));

        const qint64 active = value(QStringLiteral("select count(*) from cadbox where Ativo = 'S'"));
        // Adds only the shortfall, and only when there is a specialty to assign. For example, with
        // 3 active bays, 5 bays in all and 8 requested, five bays get codes after the highest and
        // are described BOX 06 to BOX 10.
        if (active < m_size.bays && specialties > 0) {
            const qint64 all = value(QStringLiteral("select count(*) from cadbox"));
            m_counts.bays = affected(
                fill(uR"(insert into cadbox (CodBox, Descricao, Ativo, CODESPECIALIDADE, Especialidade)
select {base} + s.seq, concat('BOX ', lpad({all} + s.seq, 2, '0')), 'S', e.codesp, e.nome
from {seq} s join bulk_esp e on e.i = (s.seq - 1) mod {specialties})"_s,
                     {{"base", num(maxOf("cadbox", "CodBox"))},
                      {"all", num(all)},
                      {"seq", seq(1, m_size.bays - active)},
                      {"specialties", num(specialties)}}));
        }
        // Only active bays are numbered. Lines, defects and employees pick among these.
        exec(QStringLiteral("create temporary table bulk_box (i int primary key, codbox int, codesp int) "
                            "select row_number() over (order by CodBox) - 1 i, CodBox codbox, "
                            "CODESPECIALIDADE codesp from cadbox where Ativo = 'S'"));
        m_boxes = value(QStringLiteral("select count(*) from bulk_box"));
        // Every join on bulk_box needs a matching row and a non-zero modulus, so an empty table
        // gets this placeholder row.
        if (m_boxes == 0) {
            // no bay at all: lines and defects carry bay 0, "none"
            exec(QStringLiteral("insert into bulk_box values (0, 0, 0)"));
            m_boxes = 1;
        }

        // Brands from bulk_modelo that cadmarcas lacks get codes after the highest one, in
        // alphabetical order. Brands already present are not duplicated.
        exec(fill(uR"(insert into cadmarcas (codmarca, marca)
select {base} + row_number() over (order by m.marca), m.marca
from (select distinct marca from bulk_modelo) m
where not exists (select 1 from cadmarcas c where c.marca = m.marca))"_s,
                  {{"base", num(maxOf("cadmarcas", "codmarca"))}}));
        // min() settles on one code when cadmarcas holds the same brand name more than once.
        exec(QStringLiteral("update bulk_modelo b set codmarca = "
                            "(select min(c.codmarca) from cadmarcas c where c.marca = b.marca)"));
    }

    // A person's sex, first name (also without accents, for e-mails) and two surnames.
    static QString personColumns(const QString& hSex, int malePercent, const QString& hFirst,
                                 const QString& hSurname) {
        // All three sex tests use the same hash, so sex, first name and plain name agree. With
        // malePercent 55, a value of 60 mod 100 gives 'F' and a female name. The second surname
        // uses the surname hash divided by 64, which usually differs from the first pick but may
        // coincide.
        return fill(uR"(if({hs} mod 100 < {male}, 'M', 'F') sexo,
  if({hs} mod 100 < {male}, {male1}, {female1}) nome,
  if({hs} mod 100 < {male}, {male2}, {female2}) nomeplano,
  {sur1} sob1, {sur2} sob2)"_s,
                    {{"hs", hSex},
                     {"male", num(malePercent)},
                     {"male1", pick(kMaleNames, hFirst)},
                     {"female1", pick(kFemaleNames, hFirst)},
                     {"male2", pick(stripAccents(kMaleNames), hFirst)},
                     {"female2", pick(stripAccents(kFemaleNames), hFirst)},
                     {"sur1", pick(kSurnames, hSurname)},
                     {"sur2", pick(kSurnames, QStringLiteral("(%1) div 64").arg(hSurname))}});
    }

    // Codes continue after the highest existing codfunc. Progress is reported once, after every
    // chunk.
    void employees() {
        const qint64 base = maxOf("cadfunc", "codfunc");
        // Each chunk is one statement. Every column comes from hashes salted f1, f2, f3, fj, fc,
        // fs, fn and fo over the code, so the draws are independent of one another.
        chunked(m_size.employees, [&](qint64 from, qint64 to) {
            // Row n with n mod 10 = 0 is inactive, one employee in ten. Only the four trades get
            // their drawn bay, the others get 0. Birth lies 6600 to 18599 days before admission,
            // which is 30 to 4029 days before the end date. Both bulk_cidade and bulk_box are
            // inner-joined, so every row needs a city and a bay row.
            m_counts.employees += affected(fill(
                uR"(insert into cadfunc (codfunc, nome, Apelido, ativo, funcao, CodBox, recebecomissao,
  tipovendedor,
  sexo, endereco, Numero, bairro, cidade, Uf, cep, cpf, dtnascimento, dtadmissao, dtcadastro, tel1)
select x.codfunc, concat(x.nome, ' ', x.sob1, ' ', x.sob2), x.nome, if(x.n mod 10 = 0, 'N', 'S'), x.funcao,
  if(x.funcao in ('MECÂNICO', 'ELETRICISTA', 'ALINHADOR', 'RETIFICADOR'), b.codbox, 0),
  'S', 'I', x.sexo, {street}, x.h1 mod 2000 + 1, {district}, c.cidade, c.uf,
  concat(c.cep, lpad(x.h2 mod 100, 2, '0'), '-', lpad(x.h3 mod 1000, 3, '0')), {cpf},
  date_sub(x.admissao, interval (6600 + x.h2 mod 12000) day), x.admissao, x.admissao,
  concat('(', c.ddd, ') 9', lpad(x.h3 mod 10000, 4, '0'), '-', lpad(x.h1 mod 10000, 4, '0'))
from (select s.seq n, {base} + s.seq codfunc, {job} funcao,
    date_sub({end}, interval (30 + {h1} mod 4000) day) admissao,
    {h1} h1, {h2} h2, {h3} h3, {nine} nove, {person}
  from {seq} s) x
join bulk_cidade c on c.k = x.h2 mod {cities}
join bulk_box b on b.i = x.h3 mod {boxes})"_s,
                {{"street", pick(kStreets, QStringLiteral("x.h1"))},
                 {"district", pick(kDistricts, QStringLiteral("x.h3"))},
                 {"cpf", cpfText(QStringLiteral("x.nove"))},
                 {"job", pick(kJobs, hashOf("fj", QStringLiteral("{base} + s.seq")))},
                 {"h1", hashOf("f1", QStringLiteral("{base} + s.seq"))},
                 {"h2", hashOf("f2", QStringLiteral("{base} + s.seq"))},
                 {"h3", hashOf("f3", QStringLiteral("{base} + s.seq"))},
                 {"nine", digits(hashOf("fc", QStringLiteral("{base} + s.seq")), 9)},
                 {"person", personColumns(hashOf("fs", QStringLiteral("{base} + s.seq")), 85,
                                          hashOf("fn", QStringLiteral("{base} + s.seq")),
                                          hashOf("fo", QStringLiteral("{base} + s.seq")))},
                 {"end", m_end},
                 {"base", num(base)},
                 {"seq", seq(from, to)},
                 {"cities", num(m_cities)},
                 {"boxes", num(m_boxes)}}));
        });
        report(QStringLiteral("Funcionários: %1").arg(m_counts.employees));
    }

    // Every customer code continues after the highest existing codcli.
    void customers() {
        const qint64 base = maxOf("cadcliente", "codcli");
        const qint64 total = m_size.customers;
        // h1 fixes the kind: below 12 mod 100 is a company (12%), below 4 sells as 'R', 95 to 99
        // as 'T', and the rest as 'V'. Companies get a CNPJ built from eight digits plus branch
        // 0001, and a contact person, but no RG, birth date or sex.
        chunked(total, [&](qint64 from, qint64 to) {
            // Registration dates spread evenly over the period by row number. With a total of 1000
            // and 1825 days, row 1 is 1824 days before the end date and row 1000 is 1824 -
            // 999·1825 div 1000 = 1 day before it. The address complement is drawn in 2 cases of
            // 10, a second phone in 4 and an e-mail in 6.
            m_counts.customers += affected(fill(
                uR"(insert into cadcliente (codcli, cliente, apelido, fantasia, tipofj, cpf, cnpj, rg,
  endereco, numero,
  complemento, bairro, cidade, uf, cep, codpais, pais, ClienteExterior, tel1, tel2, email, contato, dtnascimento,
  sexo, dtcadastro, revenda, tipovenda, captacao)
select x.codcli,
  if(x.pj, concat({kind}, ' ', x.sob1, ' ', {suffix}), concat(x.nome, ' ', x.sob1, ' ', x.sob2)),
  if(x.pj, null, x.nome),
  if(x.pj, concat({kind}, ' ', x.sob1), null),
  if(x.pj, 'J', 'F'),
  if(x.pj, null, {cpf}),
  if(x.pj, {cnpj}, null),
  if(x.pj, null, concat(lpad(x.h4 mod 100, 2, '0'), '.', lpad(x.h5 mod 1000, 3, '0'), '.',
                        lpad(x.h1 mod 1000, 3, '0'), '-', x.h2 mod 10)),
  {street}, x.h1 mod 3000 + 1, if(x.h2 mod 10 < 2, {complement}, null), {district},
  c.cidade, c.uf, concat(c.cep, lpad(x.h2 mod 100, 2, '0'), '-', lpad(x.h3 mod 1000, 3, '0')),
  1058, 'BRASIL', 'N',
  concat('(', c.ddd, ') 9', lpad(x.h3 mod 10000, 4, '0'), '-', lpad(x.h4 mod 10000, 4, '0')),
  if(x.h5 mod 10 < 4,
     concat('(', c.ddd, ') 3', lpad(x.h1 mod 1000, 3, '0'), '-', lpad(x.h5 mod 10000, 4, '0')), null),
  if(x.h4 mod 10 < 6, lower(concat(if(x.pj, 'contato', x.nomeplano), '.', x.codcli, '@', {domain})), null),
  if(x.pj, concat(x.nome, ' ', x.sob2), null),
  if(x.pj, null, date_sub({end}, interval (6600 + x.h5 mod 18000) day)),
  if(x.pj, null, x.sexo),
  date_sub({end}, interval ({lastDay} - (x.n - 1) * {days} div {total}) day),
  if(x.venda = 'R', 'S', 'N'), x.venda, {captacao}
from (select s.seq n, {base} + s.seq codcli, {h1} mod 100 < 12 pj,
    case when {h1} mod 100 < 4 then 'R' when {h1} mod 100 >= 95 then 'T' else 'V' end venda,
    {h1} h1, {h2} h2, {h3} h3, {h4} h4, {h5} h5, {nine} nove, concat({eight}, '0001') doze, {person}
  from {seq} s) x
join bulk_cidade c on c.k = x.h2 mod {cities})"_s,
                {{"kind", pick(kCompanyKinds, QStringLiteral("x.h3"))},
                 {"suffix", pick(kCompanySuffixes, QStringLiteral("x.h4"))},
                 {"cpf", cpfText(QStringLiteral("x.nove"))},
                 {"cnpj", cnpjText(QStringLiteral("x.doze"))},
                 {"street", pick(kStreets, QStringLiteral("x.h2 div 100"))},
                 {"complement", pick(kComplements, QStringLiteral("x.h3 div 10"))},
                 {"district", pick(kDistricts, QStringLiteral("x.h4 div 10"))},
                 {"domain", pick(kMailDomains, QStringLiteral("x.h5 div 10"))},
                 {"captacao", pick(kCaptacao, QStringLiteral("x.h3 div 1000"))},
                 {"h1", hashOf("c1", QStringLiteral("{base} + s.seq"))},
                 {"h2", hashOf("c2", QStringLiteral("{base} + s.seq"))},
                 {"h3", hashOf("c3", QStringLiteral("{base} + s.seq"))},
                 {"h4", hashOf("c4", QStringLiteral("{base} + s.seq"))},
                 {"h5", hashOf("c5", QStringLiteral("{base} + s.seq"))},
                 {"nine", digits(hashOf("cc", QStringLiteral("{base} + s.seq")), 9)},
                 {"eight", digits(hashOf("cj", QStringLiteral("{base} + s.seq")), 8)},
                 {"person", personColumns(hashOf("cs", QStringLiteral("{base} + s.seq")), 55,
                                          hashOf("cn", QStringLiteral("{base} + s.seq")),
                                          hashOf("co", QStringLiteral("{base} + s.seq")))},
                 {"end", m_end},
                 {"lastDay", num(m_days - 1)},
                 {"days", num(m_days)},
                 {"total", num(total)},
                 {"base", num(base)},
                 {"seq", seq(from, to)},
                 {"cities", num(m_cities)}}));
            // Reported after each chunk with the running count.
            report(QStringLiteral("Clientes: %1 de %2").arg(m_counts.customers).arg(total));
        });
    }

    // One product in four is a service. Part prices carry a 45-110% margin and end in
    // ",90"; a service's cost is 35-50% of its price (the hour of labour).
    void products() {
        // Product codes continue after the highest existing codprod.
        const qint64 base = maxOf("cadprod", "codprod");
        const qint64 total = m_size.products;
        // Row n with n mod 4 = 0 joins a service kind at m_partKinds + h2 mod services, and the
        // others join a part kind. The kind's range gives valor in cents: a range of 12 to 40 with
        // h1 mod 2801 = 1537 gives 27.37.
        chunked(total, [&](qint64 from, qint64 to) {
            // For a part, valor is the cost, and valor 40 with a 150% factor gives 60 - 0.10 =
            // 59.90. For a service, valor 120.37 rounds to price 120, and a 35% factor gives cost
            // 42.00. vlmenorpreco is cost plus a third of the margin, 40 + 19.90/3 = 46.63. Only
            // parts get an EAN-13 from 789 plus nine digits, a last purchase 0 to 299 days after
            // registration, and stock 0 to 149.
            m_counts.products += affected(fill(
                uR"(insert into cadprod (codprod, descricao, revenda, und, Referencia, codfabricante,
  ean13, aplicacao,
  ImpOS, Alinhamento, Veiculo, excluido, foradelinha, Promocional, materiaprima, TabPreco, dtcadastro, dtultcompra,
  punit, prpadrao, vlmenorpreco, pcompra, pcusto, perlucro, vllucro, qtestoque, percomis, comissionado)
select z.codprod, z.descricao, z.revenda, z.und, z.referencia, if(z.revenda = 'S', z.referencia, null),
  if(z.revenda = 'S', {ean}, null), z.aplicacao, 'N', z.alinhamento, 'N', 'N', 'N', 'N', 'N', 'S', z.cadastro,
  if(z.revenda = 'S', date_add(z.cadastro, interval (z.h3 mod 300) day), null),
  z.preco, 0, round(z.custo + (z.preco - z.custo) / 3, 2), if(z.revenda = 'S', z.custo, 0), z.custo,
  round((z.preco - z.custo) * 100 / z.preco, 2), z.preco - z.custo,
  if(z.revenda = 'S', z.h3 mod 150, 0), if(z.revenda = 'S', 2, 10), 'S'
from (select y.*,
    if(y.revenda = 'S', round(y.valor * (145 + y.h2 mod 66) / 100) - 0.10, round(y.valor)) preco,
    if(y.revenda = 'S', y.valor, round(round(y.valor) * (35 + y.h2 mod 16) / 100, 2)) custo
  from (select x.*, t.revenda, t.und, t.alinhamento,
      left(if(t.revenda = 'S', concat(t.nome, ' ', m.modelo, ' ', {maker}), concat(t.nome, ' - ', {class})),
           50) descricao,
      if(t.revenda = 'S', concat(m.marca, ' ', m.modelo), null) aplicacao,
      concat({prefix}, '-', lpad(x.h3 mod 1000000, 6, '0')) referencia,
      t.baixo + (x.h1 mod ((t.alto - t.baixo) * 100 + 1)) / 100 valor
    from (select s.seq n, {base} + s.seq codprod, {h1} h1, {h2} h2, {h3} h3,
        date_sub({end}, interval ({lastDay} - (s.seq - 1) * {days} div {total}) day) cadastro
      from {seq} s) x
    join bulk_tipo t on t.k = if(x.n mod 4 = 0, {parts} + x.h2 mod {services}, x.h2 mod {parts})
    join bulk_modelo m on m.k = x.h3 mod {models}) y) z)"_s,
                {{"ean", ean13Text(QStringLiteral("concat('789', lpad(z.h1 mod 1000000000, 9, '0'))"))},
                 {"maker", pick(kPartMakers, QStringLiteral("x.h1 div 7"))},
                 {"class", pick(kVehicleClasses, QStringLiteral("x.h1 div 7"))},
                 {"prefix",
                  pick({u"TP"_s, u"PX"_s, u"AL"_s, u"MP"_s, u"RF"_s, u"BP"_s}, QStringLiteral("x.h2 div 7"))},
                 {"h1", hashOf("p1", QStringLiteral("{base} + s.seq"))},
                 {"h2", hashOf("p2", QStringLiteral("{base} + s.seq"))},
                 {"h3", hashOf("p3", QStringLiteral("{base} + s.seq"))},
                 {"end", m_end},
                 {"lastDay", num(m_days - 1)},
                 {"days", num(m_days)},
                 {"total", num(total)},
                 {"parts", num(m_partKinds)},
                 {"services", num(m_serviceKinds)},
                 {"models", num(m_models)},
                 {"base", num(base)},
                 {"seq", seq(from, to)}}));
            // Reported after each chunk with the running count.
            report(QStringLiteral("Produtos: %1 de %2").arg(m_counts.products).arg(total));
        });
    }

    // Numbered copies of the rows the orders draw from: a hash modulo the count picks one
    // with a primary-key lookup, whatever the gaps between the codes.
    void pools() {
        // Customer 1 is the walk-in customer, never the owner of a service order.
        exec(QStringLiteral(
            "create temporary table bulk_cli (i int primary key, codcli bigint) "
            "select row_number() over (order by codcli) - 1 i, codcli from cadcliente where codcli <> 1"));
        // Customer draws take a hash modulo this count, so it must be non-zero when orders are
        // made.
        m_customers = value(QStringLiteral("select count(*) from bulk_cli"));
        // Merchandise first, then services.
        exec(QStringLiteral(
            "create temporary table bulk_prod (i int primary key, codprod int, revenda varchar(1), "
            "und varchar(5), punit double, pcusto double, percomis double) "
            "select row_number() over (order by revenda = 'N', codprod) - 1 i, codprod, "
            "if(revenda = 'N', 'N', 'S') revenda, und, ifnull(punit, 0) punit, "
            "ifnull(pcusto, 0) pcusto, ifnull(percomis, 0) percomis "
            "from cadprod where ifnull(excluido, 'N') <> 'S'"));
        // bulk_prod sorts on revenda = 'N', so merchandise takes indexes 0…m_merchandise-1 and
        // services follow. insertLines relies on this layout. A revenda other than 'N', null
        // included, counts as merchandise.
        m_merchandise = value(QStringLiteral("select count(*) from bulk_prod where revenda = 'S'"));
        m_services = value(QStringLiteral("select count(*) from bulk_prod where revenda = 'N'"));
        // Only active employees can be salespeople or technicians on generated orders.
        exec(QStringLiteral("create temporary table bulk_func (i int primary key, codfunc int) "
                            "select row_number() over (order by codfunc) - 1 i, codfunc from cadfunc "
                            "where ativo = 'S'"));
        m_employees = value(QStringLiteral("select count(*) from bulk_func"));
        // Every order-side pick divides a hash by one of these counts, so an empty pool stops the
        // run before any vehicle or order is written.
        if (m_size.orders > 0 && (m_customers == 0 || m_merchandise + m_services == 0 || m_employees == 0))
            throw db::Error(
                QStringLiteral("Faltam clientes, produtos ou funcionários ativos para os pedidos gerados."));
    }

    // A vehicle comes back about three times in five years. Four in ten are known from
    // the first day; the others arrive one after another, so an order only picks among
    // the vehicles that have arrived by its date: a car is never older than its model
    // year and its odometer starts from what its age suggests.
    //
    // Plates are unique per vehicle: a permutation of its number gives three letters and
    // four digits; a third of them are Mercosul plates, whose second digit is a letter
    // (0 = A ... 9 = J).
    void vehicles() {
        // One vehicle per three orders, at least one. 40% of them, at least one, are present from
        // day 0.
        m_vehicles = std::max<qint64>(1, m_size.orders / 3);
        m_knownVehicles = std::max<qint64>(1, m_vehicles * 4 / 10);
        // The highest order number seeds the vehicle hashes and the chassis serial, so different
        // runs on a growing table draw different vehicles.
        m_vehicleBase = maxOf("pedido", "numped");
        exec(QStringLiteral(
            "create temporary table bulk_veic (i int primary key, placa varchar(8), antiga int, "
            "numchassi varchar(17), marca varchar(30), codmarca int, modelo varchar(30), ano int, "
            "anofab int, cor varchar(20), renavan varchar(20), codcli bigint, chegada int, km0 int, "
            "kmdia int)"));
        // The plate alphabet as an SQL literal, indexed with substr.
        const QString letters = QStringLiteral("'ABCDEFGHIJKLMNOPQRSTUVWXYZ'");
        // Plate: m = code × 1000003 mod 175760000 (26³ × 10000). Because 1000003 shares no factor
        // with 175760000, distinct codes give distinct m. Code 1 gives m = 1000003: 100 in base 26
        // reads A, D, W, and the rest gives 0003, so ADW0003, or ADW0A03 as Mercosul. Chassis:
        // WMI, six base-36 characters of h1 mod 36⁶ with I, O and Q replaced, a year code (2007 →
        // 7, 2010 → A), one character and six digits of the code, 17 in all.
        chunked(m_vehicles, [&](qint64 from, qint64 to) {
            // Arrival: known vehicles get day 0, the rest spread evenly up to lastDay. The model
            // year is the arrival year plus 1 minus 0 to 17, never before 2001. A third are made
            // one year earlier. Starting km is the years between model and arrival × 365 × 10 to
            // 69 km a day, plus up to 7999.
            exec(fill(
                uR"(insert into bulk_veic
select y.i,
  concat(substr({abc}, 1 + y.m div 10000 div 676, 1), substr({abc}, 1 + y.m div 10000 div 26 mod 26, 1),
         substr({abc}, 1 + y.m div 10000 mod 26, 1),
         if(y.mercosul, concat(y.m mod 10000 div 1000, substr({abc}, 1 + y.m mod 1000 div 100, 1),
                               lpad(y.m mod 100, 2, '0')),
            lpad(y.m mod 10000, 4, '0'))),
  not y.mercosul,
  concat(m.wmi,
         replace(replace(replace(upper(lpad(conv(y.h1 mod 2176782336, 10, 36), 6, '0')),
                                 'I', 'J'), 'O', '0'), 'Q', '9'),
         if(y.ano < 2010, y.ano - 2000, substr('ABCDEFGHJKLMNPRSTVWXY', y.ano - 2009, 1)),
         substr('0123456789ABCDEFGHJK', 1 + y.h2 mod 20, 1), lpad(y.g mod 1000000, 6, '0')),
  m.marca, m.codmarca, m.modelo, y.ano, y.ano - (y.h3 mod 3 = 0), {colour},
  concat(lpad(y.h4 mod 100000, 5, '0'), lpad(y.h5 mod 1000000, 6, '0')),
  c.codcli, y.chegada, greatest(0, y.anochegada - y.ano) * 365 * y.kmdia + y.h4 mod 8000, y.kmdia
from (select x.*, greatest(2001, x.anochegada + 1 - x.h2 div 20 mod 18) ano
  from (select s.seq - 1 i, {base} + s.seq g, ({base} + s.seq) * 1000003 mod 175760000 m,
      {h1} mod 100 < 35 mercosul, {arrival} chegada,
      year(date_sub({end}, interval ({lastDay} - {arrival}) day)) anochegada,
      10 + {h5} mod 60 kmdia,
      {h1} h1, {h2} h2, {h3} h3, {h4} h4, {h5} h5
    from {seq} s) x) y
join bulk_modelo m on m.k = y.h3 mod {models}
join bulk_cli c on c.i = y.h4 mod {customers})"_s,
                {{"abc", letters},
                 {"colour", pick(kColours, QStringLiteral("y.h5 div 7"))},
                 {"arrival",
                  QStringLiteral("if(s.seq - 1 < {known}, 0, (s.seq - 1 - {known}) * {lastDay} div {late})")},
                 {"h1", hashOf("v1", QStringLiteral("{base} + s.seq"))},
                 {"h2", hashOf("v2", QStringLiteral("{base} + s.seq"))},
                 {"h3", hashOf("v3", QStringLiteral("{base} + s.seq"))},
                 {"h4", hashOf("v4", QStringLiteral("{base} + s.seq"))},
                 {"h5", hashOf("v5", QStringLiteral("{base} + s.seq"))},
                 {"known", num(m_knownVehicles)},
                 {"late", num(std::max<qint64>(1, m_vehicles - m_knownVehicles))},
                 {"end", m_end},
                 {"lastDay", num(m_days - 1)},
                 {"models", num(m_models)},
                 {"customers", num(m_customers)},
                 {"base", num(m_vehicleBase)},
                 {"seq", seq(from, to)}}));
        });
        // The editor offers the known vehicles' plates.
        m_counts.vehicles =
            affected(QStringLiteral("insert into cadveiculo (placa) select placa from bulk_veic"));
        report(QStringLiteral("Veículos: %1").arg(m_counts.vehicles));
    }

    // Orders are written chunk by chunk through the bulk_ord plan. Each step of a chunk reads rows
    // the previous step wrote.
    void orders() {
        // Created once and emptied by each planOrders call, so it only ever holds the current
        // chunk.
        exec(
            QStringLiteral("create temporary table bulk_ord (n bigint primary key, numped bigint, dt date, "
                           "age int, hora int, tipo varchar(1), tipoos varchar(1), status varchar(1), vi "
                           "int, codcli bigint, "
                           "codfunc int, tecnico int, probs int, nlines int, ntec int, ntt int, pofs bigint, "
                           "lofs bigint, tofs bigint)"));
        // Read once for the whole run, so order n is always numbered base + n across chunks.
        // appointments, visits and checklists rely on this range.
        m_orderBase = maxOf("pedido", "numped");
        // Queue numbers for open orders continue after the highest existing Sequencia.
        m_queueBase = maxOf("pedido", "Sequencia");
        chunked(m_size.orders, [&](qint64 from, qint64 to) {
            planOrders(from, to);
            insertOrders();
            // Read again per chunk, because the previous chunk's defects raised it. Defect codes
            // are this base plus the chunk-local offsets.
            const qint64 problemBase = maxOf("problemaitens", "codproblema");
            insertProblems(problemBase);
            // Lines come after defects because each line records its defect's code.
            insertLines(problemBase);
            // Totals come after lines because they are sums over the chunk's pedidoitens rows.
            updateTotals(m_orderBase + from, m_orderBase + to);
            insertTechnicians();
            report(QStringLiteral("Pedidos: %1 de %2 (%3 itens)")
                       .arg(m_counts.orders)
                       .arg(m_size.orders)
                       .arg(m_counts.lines));
        });
    }

    // The chunk's orders and how many rows of each kind hang from them, with the running
    // offsets that number those rows without gaps.
    //
    // Dates grow with the order number over the whole period and end today. Types:
    // 2% cancelled, 7% budgets, 2% bonus, 1% external, the rest internal; 3% of the internal
    // ones are counter sales (not service orders, no vehicle). Old orders are mostly
    // delivered; the last three weeks hold the open ones.
    void planOrders(qint64 from, qint64 to) {
        // Clears the previous chunk's plan while keeping the table.
        exec(QStringLiteral("delete from bulk_ord"));
        // Line counts run from 1 to 2·linesPerOrder - 1 and average linesPerOrder. With 3 they
        // range from 1 to 5.
        const int maxLines = 2 * m_size.linesPerOrder - 1;
        // Defects: 1 in 50%, 2 in 35%, 3 in 15% of service orders. Half of the open (I) orders
        // have no lines. ntt is 1 or 2 technicians, and ntec adds an estimator to budgets and to 4
        // of 10 others. pofs, lofs and tofs are exclusive running sums, so defect counts of 2, 1
        // and 3 give offsets 0, 2 and 3. The vehicle modulus grows with the date: with 400 known
        // out of 1000 and lastDay 1824, age 1824 picks among 400 and age 0 among all 1000. 8% of
        // orders go to another customer than the vehicle's owner.
        exec(fill(
            uR"(insert into bulk_ord (n, numped, dt, age, hora, tipo, tipoos, status, vi, codcli,
  codfunc, tecnico,
  probs, nlines, ntec, ntt, pofs, lofs, tofs)
select z.n, z.numped, z.dt, z.age, z.hora, z.tipo, z.tipoos, z.status, z.vi, z.codcli, z.codfunc, z.tecnico,
  z.probs, z.nlines, z.ntec, z.ntt,
  sum(z.probs) over w - z.probs, sum(z.nlines) over w - z.nlines, sum(z.ntec) over w - z.ntec
from (select u.*, v.i vi, if(u.hc mod 100 < 8, c.codcli, v.codcli) codcli, f1.codfunc, f2.codfunc tecnico,
    if(u.tipoos = 'S', 1 + (u.h1 mod 20 >= 10) + (u.h1 mod 20 >= 17), 0) probs,
    if(u.status = 'I' and u.h2 mod 2 = 0, 0, 1 + u.h2 div 2 mod {maxLines}) nlines,
    if(u.tipoos = 'S', 1 + (u.h3 mod 10 < 3) + (u.tipo = 'O' or u.h3 div 10 mod 10 < 4), 0) ntec,
    if(u.tipoos = 'S', 1 + (u.h3 mod 10 < 3), 0) ntt
  from (select t.*,
      case
        when t.tipoos = 'N' then 'E'
        when t.tipo = 'O' then 'O'
        when t.age <= 2 then elt(1 + t.hs mod 6, 'I', 'I', 'O', 'A', 'P', 'R')
        when t.age <= 20 then elt(1 + t.hs mod 10, 'I', 'O', 'A', 'A', 'P', 'R', 'R', 'E', 'E', 'E')
        when t.hs mod 100 < 1 then 'I'
        when t.hs mod 100 < 2 then 'O'
        when t.hs mod 100 < 3 then 'A'
        when t.hs mod 100 < 4 then 'P'
        when t.hs mod 100 < 6 then 'R'
        when t.hs mod 100 < 18 and t.age > 90 then 'F'
        else 'E'
      end status
    from (select s.*,
        case when s.ht mod 100 < 2 then 'C' when s.ht mod 100 < 9 then 'O' when s.ht mod 100 < 11 then 'B'
             when s.ht mod 100 < 12 then 'E' else 'I' end tipo,
        if(s.ht mod 100 >= 12 and s.ht div 100 mod 100 < 3, 'N', 'S') tipoos
      from (select q.seq n, {base} + q.seq numped,
          {lastDay} - (q.seq - 1) * {days} div {total} age,
          date_sub({end}, interval ({lastDay} - (q.seq - 1) * {days} div {total}) day) dt,
          27000 + {hh} mod 36000 hora,
          {ht} ht, {hs} hs, {hv} hv, {hc} hc, {h1} h1, {h2} h2, {h3} h3, {hf} hf
        from {seq} q) s) t) u
  join bulk_veic v on v.i = u.hv mod ({known} + ({vehicles} - {known}) * ({lastDay} - u.age) div {lastDay})
  join bulk_cli c on c.i = u.hc div 100 mod {customers}
  join bulk_func f1 on f1.i = u.hf mod {employees}
  join bulk_func f2 on f2.i = u.hf div 1000 mod {employees}) z
window w as (order by z.n))"_s,
            {{"hh", hashOf("oh", QStringLiteral("{base} + q.seq"))},
             {"ht", hashOf("ot", QStringLiteral("{base} + q.seq"))},
             {"hs", hashOf("os", QStringLiteral("{base} + q.seq"))},
             {"hv", hashOf("ov", QStringLiteral("{base} + q.seq"))},
             {"hc", hashOf("oc", QStringLiteral("{base} + q.seq"))},
             {"h1", hashOf("o1", QStringLiteral("{base} + q.seq"))},
             {"h2", hashOf("o2", QStringLiteral("{base} + q.seq"))},
             {"h3", hashOf("o3", QStringLiteral("{base} + q.seq"))},
             {"hf", hashOf("of", QStringLiteral("{base} + q.seq"))},
             {"maxLines", num(maxLines)},
             {"end", m_end},
             {"lastDay", num(m_days - 1)},
             {"days", num(m_days)},
             {"total", num(m_size.orders)},
             {"vehicles", num(m_vehicles)},
             {"known", num(m_knownVehicles)},
             {"customers", num(m_customers)},
             {"employees", num(m_employees)},
             {"base", num(m_orderBase)},
             {"seq", seq(from, to)}}));
    }

    // About 1% of the plates keep the dash old orders were typed with: old-format plates
    // on orders from the first years.
    void insertOrders() {
        // The chunk's orders with totals at 0 until updateTotals. Closing: 0 to 2 days after
        // opening (0 for counter sales), delivery 0 or 1 day later, both capped at the end date.
        // Same-day times follow the opening hour by 30 min to 3.5 h. Open (A, P) service orders
        // get a queue number. The order's km is the starting km plus daily km × days since
        // arrival. Old-format plates on orders in the first 40% of the period get a dash in 4% of
        // cases. 15% get a 5 or 10% discount. Counter sales still join their planned vehicle, but
        // all its columns are null.
        m_counts.orders += affected(fill(
            uR"(insert into pedido (numped, tipopedido, TipoOS, status, StatusServico, osgarantia,
  codGarantia, Estatistica, Sequencia, coo, comanda, tipoatendimento, chamarcliente, dtpedido, HrPedido,
  dtprevisao, HrPrevEntrega, HrSaida, dtconclusaoos, DtEntrega, HrEntrega, entregausur, entregacodusur,
  dtfatura, faturado, codusur, codfunc, tecnico, codfuncTecnico, codfuncOrcamento, codusurcancel, usurcancel,
  dtcancel, hrcancel, obs1, defeito, acessorios, codcli, placa, numchassi, Marca, codmarca, modelo, ano,
  AnoFabticacao, Cor, kilometragem, renavan, CodForma, CodMoeda, percdesconto, vldesconto, vltotal,
  vlliquido, vlcusto, vlcomissao, PercComiss, perlucro, perlucroreal, vlpcustovenda, vlpcustovendareal)
select o.numped, o.tipo, o.tipoos, o.status,
  case when o.status in ('A', 'P') then if(o.h mod 4 = 0, 'P', 'A') when o.status in ('R', 'E', 'F') then 'C' end,
  if(o.tipoos = 'S' and o.h mod 50 = 7, 'S', 'N'), 0, if(o.tipo = 'C', 'N', 'S'),
  if(o.tipoos = 'S' and o.status in ('A', 'P') and o.tipo <> 'C', {queue} + o.n, 0),
  if(o.tipoos = 'S', 0, 1), 0,
  if(o.tipoos = 'S', elt(1 + o.h div 4 mod 20, 'E', 'D', 'E', 'I', 'I', 'I', 'I', 'I', 'I', 'I', 'I', 'I', 'I',
                         'I', 'I', 'I', 'I', 'I', 'I', 'I'), 'I'),
  o.status = 'R',
  o.dt, sec_to_time(o.hora), o.dt + interval 2 day, '18:00:00',
  if(o.dtconc is null, null, timestamp(o.dtconc, sec_to_time(o.saida))),
  o.dtconc, o.dtent, if(o.dtent is null, null, sec_to_time(o.entrega)),
  if(o.dtent is null, null, 'ADMIN'), if(o.dtent is null, null, 1),
  if(o.dtent is not null and o.tipo in ('I', 'E'), o.dtent, null),
  if(o.dtent is not null and o.tipo in ('I', 'E'), 'S', 'N'),
  if(o.h2 mod 3 = 0, '2', '1'), o.codfunc, o.tecnico, 0, 0,
  if(o.tipo = 'C', 1, null), if(o.tipo = 'C', 'ADMIN', null),
  if(o.tipo = 'C', least(o.dt + interval (o.h2 mod 5) day, {end}), null),
  if(o.tipo = 'C', sec_to_time(30600 + o.h2 div 11 mod 34200), null),
  if(o.h2 mod 100 < 8, {note}, null), if(o.tipoos = 'S', {defect}, null),
  if(o.tipoos = 'S' and o.h2 div 100 mod 10 < 3, {accessories}, null),
  o.codcli,
  if(o.tipoos = 'N', null,
     if(v.antiga and o.age > {oldAge} and o.h2 div 1000 mod 100 < 4,
        concat(left(v.placa, 3), '-', right(v.placa, 4)), v.placa)),
  if(o.tipoos = 'N', null, v.numchassi), if(o.tipoos = 'N', null, v.marca), if(o.tipoos = 'N', null, v.codmarca),
  if(o.tipoos = 'N', null, v.modelo), if(o.tipoos = 'N', null, v.ano), if(o.tipoos = 'N', null, v.anofab),
  if(o.tipoos = 'N', null, v.cor),
  if(o.tipoos = 'N', null, v.km0 + v.kmdia * ({lastDay} - o.age - v.chegada)),
  if(o.tipoos = 'N', null, v.renavan), 1, 1,
  if(o.h2 div 100000 mod 100 < 15, if(o.h2 mod 2 = 0, 5, 10), 0), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0
from (select d.*,
    if(d.dtconc = d.dt, least(d.hora + 1800 + d.h2 mod 10800, 86000), 30600 + d.h2 mod 34200) saida,
    if(d.dtent = d.dtconc, least(if(d.dtconc = d.dt, d.hora + 1800 + d.h2 mod 10800, 30600 + d.h2 mod 34200)
                                 + d.h2 div 7 mod 5400, 86300), 30600 + d.h2 div 7 mod 34200) entrega
  from (select b.*, {h} h, {h2} h2,
      if(b.status in ('R', 'E', 'F'),
         least(b.dt + interval if(b.tipoos = 'N', 0, {h} div 7 mod 3) day, {end}), null) dtconc,
      if(b.status in ('E', 'F'),
         least(b.dt + interval if(b.tipoos = 'N', 0, {h} div 7 mod 3 + {h} div 21 mod 2) day, {end}), null) dtent
    from bulk_ord b) d) o
join bulk_veic v on v.i = o.vi)"_s,
            {{"h", hashOf("ph", QStringLiteral("b.numped"))},
             {"h2", hashOf("pi", QStringLiteral("b.numped"))},
             {"note", pick(kOrderNotes, QStringLiteral("o.h2 div 10"))},
             {"defect", pick(kDefects, QStringLiteral("o.h div 1000"))},
             {"accessories", pick(kAccessories, QStringLiteral("o.h2 div 10000"))},
             {"queue", num(m_queueBase)},
             {"oldAge", num(m_days * 6 / 10)},
             {"lastDay", num(m_days - 1)},
             {"end", m_end}}));
    }

    // One to three defects per service order, each in a bay; their state follows the order's.
    void insertProblems(qint64 problemBase) {
        // Codes are the chunk's base plus the order's offset plus 1 to 3, so an order's defects
        // are consecutive. Each defect opens 5 minutes after the previous one, plus up to 5
        // minutes. Finished or cancelled orders close their defects (F). Open and budget orders
        // spread them between M, L and D, and a note goes to 4 of 10 finished defects.
        m_counts.problems += affected(fill(
            uR"(insert into problemaitens (codproblema, numped, codcli, dtproblema, hrproblema,
  descricao, CodBox,
  codespecialidade, status, ObsMecanico, UsurObs, codusurFim)
select {pbase} + o.pofs + k.seq, o.numped, o.codcli, o.dt,
  sec_to_time(least(o.hora + (k.seq - 1) * 300 + {h} mod 300, 86000)),
  {defect}, b.codbox, b.codesp,
  case when o.status in ('R', 'E', 'F') or o.tipo = 'C' then 'F'
       when o.status in ('A', 'P') then if({h} div 7 mod 3 = 0, 'M', 'L')
       when o.status = 'I' then if({h} div 7 mod 2 = 0, 'D', 'L')
       else 'D' end,
  if(o.status in ('R', 'E', 'F') and {h} div 21 mod 10 < 4, {note}, null),
  if(o.status in ('R', 'E', 'F') and {h} div 21 mod 10 < 4, 'OFICINA', null),
  if(o.status in ('R', 'E', 'F'), 1, null)
from bulk_ord o
join seq_1_to_3 k on k.seq <= o.probs
join bulk_box b on b.i = {box})"_s,
            {{"h", hashOf("dh", QStringLiteral("o.numped, '/', k.seq"))},
             {"defect", pick(kDefects, hashOf("dd", QStringLiteral("o.numped, '/', k.seq")))},
             {"note", pick(kMechanicNotes, hashOf("dn", QStringLiteral("o.numped, '/', k.seq")))},
             {"box", boxIndex(QStringLiteral("k.seq"))},
             {"pbase", num(problemBase)}}));
    }

    // The bay of an order's defect number `ordinal`; lines find their defect's bay the same way.
    QString boxIndex(const QString& ordinal) const {
        return hashOf("bx", QStringLiteral("o.numped, '/', ") + ordinal) + QStringLiteral(" mod ") +
               num(m_boxes);
    }

    // Lines: a third of a service order's lines are services (none on counter sales);
    // oil is sold by the litre. One line in eight has a negotiated price 5% below the
    // list. The n-th line belongs to defect ((n - 1) mod defects) + 1 of its order.
    void insertLines(qint64 problemBase) {
        // Line codes continue after the highest coditem, offset by each order's lofs.
        const qint64 lineBase = maxOf("pedidoitens", "coditem");
        const int maxLines = 2 * m_size.linesPerOrder - 1;
        // No merchandise gives 100, so every hl mod 100 falls below it and all lines are services.
        // No services gives 0. Otherwise 35 of 100 lines on service orders are services, and
        // counter sales have none.
        const QString serviceShare = m_merchandise == 0 ? QStringLiteral("100")
                                     : m_services == 0  ? QStringLiteral("0")
                                                        : QStringLiteral("if(o.tipoos = 'S', 35, 0)");
        // Services sit at index m_merchandise onward in bulk_prod. max(1, …) keeps the modulus in
        // the branch not taken from being zero.
        const QString productIndex =
            QStringLiteral("if({hl} mod 100 < %1, %2 + {hp} mod %3, {hp} mod %4)")
                .arg(serviceShare, num(m_merchandise), num(std::max<qint64>(1, m_services)),
                     num(std::max<qint64>(1, m_merchandise)));
        // Services are credited to the order's technician and merchandise to its salesperson. An
        // order without defects gets defect 0, and the box lookup on -1 finds nothing, so ifnull
        // gives bay 0. Quantities: services 1; oil 1, 3.5, 4 or 4.5 litres; other parts 1 in 5 of
        // 8 cases, 2 in 2 and 4 in 1. Price is 95% of the list in 1 of 8 cases. 6 of 10 lines on
        // service orders are marked printed.
        m_counts.lines += affected(fill(
            uR"(insert into pedidoitens (coditem, numped, codprod, codcli, codproblema, codfunc,
  codbox, qt, ptabela,
  punit, vldesc, vlbruto, vlliq, vlorigin, pcusto, vlcusto, vlcomissao, vllucro, perlucro, vllucroreal,
  perlucroreal, dtpedido, xUND, Estatistica, impresso, CodImpressora)
select {lbase} + y.lofs + y.j, y.numped, y.codprod, y.codcli, y.codproblema,
  if(y.revenda = 'N', y.tecnico, y.codfunc), y.codbox, y.qt, y.ptabela, y.punit,
  y.ptabela - y.punit, y.ptabela * y.qt, y.qt * y.punit, y.qt * y.punit, y.pcusto, y.pcusto * y.qt,
  round(y.qt * y.punit * y.percomis / 100, 2), y.punit - y.pcusto,
  if(y.punit > 0, truncate((y.punit - y.pcusto) * 100 / y.punit, 3), 0),
  y.qt * (y.punit - y.pcusto),
  if(y.punit > 0, truncate((y.punit - y.pcusto) * 100 / y.punit, 3), 0),
  y.dt, y.und, if(y.tipo = 'C', 'N', 'S'),
  if(y.tipoos = 'S' and y.hl div 100 mod 10 < 6, 'S', 'N'),
  if(y.tipoos = 'S' and y.hl div 100 mod 10 < 6, 1, null)
from (select o.numped, o.lofs, j.seq j, o.codcli, o.codfunc, o.tecnico, o.dt, o.tipo, o.tipoos, {hl} hl,
    p.codprod, p.revenda, p.und, p.pcusto, p.percomis, p.punit ptabela,
    if(o.probs = 0, 0, {pbase} + o.pofs + 1 + (j.seq - 1) mod o.probs) codproblema,
    ifnull(b.codbox, 0) codbox,
    case when p.revenda = 'N' then 1
         when p.und = 'LT' then elt(1 + {hl} div 1000 mod 4, 1, 3.5, 4, 4.5)
         else elt(1 + {hl} div 1000 mod 8, 1, 1, 1, 1, 1, 2, 2, 4) end qt,
    if({hl} div 10000 mod 8 = 0, round(p.punit * 0.95, 2), p.punit) punit
  from bulk_ord o
  join {seq} j on j.seq <= o.nlines
  join bulk_prod p on p.i = {product}
  left join bulk_box b on b.i = if(o.probs = 0, -1, {box})) y)"_s,
            {{"product", productIndex},
             {"box", boxIndex(QStringLiteral("1 + (j.seq - 1) mod o.probs"))},
             {"hl", hashOf("ll", QStringLiteral("o.numped, '/', j.seq"))},
             {"hp", hashOf("lp", QStringLiteral("o.numped, '/', j.seq"))},
             {"seq", seq(1, maxLines)},
             {"lbase", num(lineBase)},
             {"pbase", num(problemBase)}}));
    }

    // The order's totals as the editor stores them: gross = sum of the lines' net values,
    // net = gross - discount, cost = sum of the lines' cost. The range on pedido itself
    // matters: with the statistics of a growing table the optimizer otherwise scans it all.
    void updateTotals(qint64 firstOrder, qint64 lastOrder) {
        // Only orders with lines match the join. The others keep the zero totals insertOrders
        // wrote. With percdesconto 10 and lines worth 250, the discount is 25.00 and net 225.
        // These lines store vllucro as punit - pcusto, so s.v comes out as the sum of qt × pcusto.
        // The "net" pair must precede "discount" in the list because it contains {discount}.
        exec(fill(uR"(update pedido p
join (select numped, sum(vlliq) t, sum(vlcusto) c, sum(vlcomissao) k, sum(qt * (punit - vllucro)) v
      from pedidoitens where numped between {first} and {last} group by numped) s on s.numped = p.numped
set p.vltotal = s.t,
    p.vldesconto = {discount},
    p.vlliquido = {net},
    p.vlcusto = s.c,
    p.vlcomissao = s.k,
    p.PercComiss = if({net} > 0, s.k * 100 / ({net}), 0),
    p.perlucro = if(s.t > 0, truncate((s.t - s.v) * 100 / s.t, 3), 0),
    p.perlucroreal = if({net} > 0, ({net} - s.c) * 100 / ({net}), 0),
    p.vlpcustovenda = s.v,
    p.vlpcustovendareal = s.c
where p.numped between {first} and {last})"_s,
                  {{"net", QStringLiteral("s.t - {discount}")},
                   {"discount", QStringLiteral("round(s.t * p.percdesconto / 100, 2)")},
                   {"first", num(firstOrder)},
                   {"last", num(lastOrder)}}));
    }

    // One or two technicians on every service order, and an estimator on budgets and on
    // about four orders in ten. The first technician is the order's `tecnico`.
    void insertTechnicians() {
        // IDs continue after the highest tecnicos.id, plus each order's tofs, so an order's rows
        // are consecutive.
        const qint64 base = maxOf("tecnicos", "id");
        // Row 1 is always the planned technician. The following rows draw an active employee by
        // hash. Rows up to ntt are typed T, and a third row beyond them, where ntec exceeds ntt,
        // is O.
        m_counts.technicians += affected(fill(uR"(insert into tecnicos (id, codfunc, tipo, numped)
select {base} + o.tofs + r.seq, if(r.seq = 1, o.tecnico, f.codfunc), if(r.seq <= o.ntt, 'T', 'O'), o.numped
from bulk_ord o
join seq_1_to_3 r on r.seq <= o.ntec
join bulk_func f on f.i = {h} mod {employees})"_s,
                                              {{"h", hashOf("tf", QStringLiteral("o.numped, '/', r.seq"))},
                                               {"employees", num(m_employees)},
                                               {"base", num(base)}}));
    }

    // The next visit booked 30 days after an order (31 when that is a Sunday). Past ones
    // were mostly confirmed, some cancelled with a reason; future ones wait.
    void appointments() {
        // An appointments value of -1 gives a twenty-fifth of the orders, 400 for 10000. An
        // explicit number is capped at the order count.
        const qint64 total =
            std::min(m_size.orders, m_size.appointments < 0 ? m_size.orders / 25 : m_size.appointments);
        // Zero orders or zero appointments writes nothing and reports nothing.
        if (total <= 0)
            return;
        // Codes continue after the highest codagenda.
        const qint64 base = maxOf("cadagenda", "codagenda");
        chunked(total, [&](qint64 from, qint64 to) {
            // Appointment s points at order orderBase + 1 + (s-1)·orders div total, evenly spread:
            // 400 for 10000 orders hit orders 1, 26, 51 and so on. The day is 30 days after the
            // order, or 31 when that day is a Sunday (dayofweek 1). Future days wait (A 70%, P
            // 30%). Past ones are 15% cancelled, 5% still A and 80% done. The hour is a whole hour
            // from 08 to 17.
            m_counts.appointments += affected(fill(
                uR"(insert into cadagenda (codagenda, codcli, placa, servico, dtagendamento, hrservico,
  status, dtservico,
  dtrealizacao, hrrealizacao, dtCancelamento, hrCancelamento, codUsurCancel, UsurCancel, motivo)
select y.codagenda, y.codcli, y.placa, {service}, y.dia, y.hora, y.status, y.dia,
  if(y.status = 'P' and y.dia <= {end}, y.dia, null), if(y.status = 'P' and y.dia <= {end}, y.hora, null),
  if(y.status = 'F', least(y.dia - interval (y.h mod 3) day, {end}), null),
  if(y.status = 'F', sec_to_time(28800 + y.h mod 32400), null),
  if(y.status = 'F', 1, null), if(y.status = 'F', 'ADMIN', null), if(y.status = 'F', {reason}, null)
from (select x.*,
    case when x.dia > {end} then if(x.h mod 10 < 7, 'A', 'P')
         when x.h mod 100 < 15 then 'F' when x.h mod 100 < 20 then 'A' else 'P' end status
  from (select a.codagenda, a.h, p.codcli, p.placa,
      p.dtpedido + interval (30 + (dayofweek(p.dtpedido + interval 30 day) = 1)) day dia,
      sec_to_time(3600 * (8 + a.h div 7 mod 10)) hora
    from (select {base} + s.seq codagenda, {h} h,
        {orderBase} + 1 + (s.seq - 1) * {orders} div {total} numped
      from {seq} s) a
    join pedido p on p.numped = a.numped) x) y)"_s,
                {{"service", pick(kBookedServices, QStringLiteral("y.h div 100"))},
                 {"reason", pick(kCancelReasons, QStringLiteral("y.h div 1000"))},
                 {"h", hashOf("ah", QStringLiteral("{base} + s.seq"))},
                 {"end", m_end},
                 {"orderBase", num(m_orderBase)},
                 {"orders", num(m_size.orders)},
                 {"total", num(total)},
                 {"base", num(base)},
                 {"seq", seq(from, to)}}));
        });
        // Reported once, after every chunk.
        report(QStringLiteral("Agendamentos: %1").arg(m_counts.appointments));
    }

    // The customers' first and last visits, as saving their orders would have left them;
    // a customer is never registered after his first order.
    void visits() {
        // Chunks run over bulk_cli's 0-based index, hence from - 1 and to - 1 below.
        chunked(m_customers, [&](qint64 from, qint64 to) {
            // Only this run's orders (numped above m_orderBase) count, and cancelled ones are left
            // out. least and greatest keep an earlier first visit or a later last visit already
            // stored, and registration is moved back to the first order when that order is older.
            exec(fill(uR"(update cadcliente c
join (select p.codcli, min(p.dtpedido) primeiro, max(p.dtpedido) ultimo
      from bulk_cli b join pedido p on p.codcli = b.codcli
      where b.i between {from} and {to} and p.numped > {orderBase} and p.tipopedido <> 'C'
      group by p.codcli) s on s.codcli = c.codcli
set c.dtprimeiroservico = least(ifnull(c.dtprimeiroservico, s.primeiro), s.primeiro),
    c.dtultvisita = greatest(ifnull(c.dtultvisita, s.ultimo), s.ultimo),
    c.dtcadastro = least(ifnull(c.dtcadastro, s.primeiro), s.primeiro))"_s,
                      {{"from", num(from - 1)}, {"to", num(to - 1)}, {"orderBase", num(m_orderBase)}}));
        });
        // Reported once, after every chunk.
        report(QStringLiteral("Visitas dos clientes atualizadas"));
    }

    // The entry checklists: two service orders in five have one, made the day the order was opened,
    // with the fuel level and one damage marker.
    void checklists() {
        // Counted only for the progress message. The total is not stored in m_counts.
        qint64 made = 0;
        chunked(m_size.orders, [&](qint64 from, qint64 to) {
            // Covers this run's orders, in the same ranges as the order chunks. Two service orders
            // in five get a checklist, with a fuel level from 0 to 100 and a damage marker at x 40
            // to 339, y 30 to 309.
            made += affected(fill(
                uR"(insert into checklist (numped, dtchegada, hrchegada, codusur, usuario, NivelTanque,
  instalarProtecInterna, bancoDanos, radio, Obs1, ObsX1, ObsY1)
select p.numped, p.dtpedido, p.dtpedido, '1', 'ADMIN', {h} mod 101, 'S', '', 'S', 'A', 40 + {h} mod 300,
  30 + {h} div 300 mod 280
from pedido p where p.numped between {first} and {last} and p.TipoOS = 'S' and {h} mod 5 < 2)"_s,
                {{"h", hashOf("ck", QStringLiteral("p.numped"))},
                 {"first", num(m_orderBase + from)},
                 {"last", num(m_orderBase + to)}}));
        });
        report(QStringLiteral("Check lists: %1").arg(made));
    }

    // The connection every statement runs on. Temporary tables and session settings live on it.
    QSqlDatabase m_db;
    const Progress& m_progress;
    // Copied, because the run only reads it after validate() has checked it.
    BulkSize m_size;
    // Starts at zero and grows with the affected-row count of each insert. go() returns it.
    BulkCounts m_counts;

    QString m_end; // today, as an SQL literal
    // Length of the period in days. Every date spread divides by it, and lastDay is one less.
    qint64 m_days = 0;
    // Row counts of the lookup tables, used as moduli so a hash selects one row by key.
    qint64 m_cities = 0, m_models = 0, m_partKinds = 0, m_serviceKinds = 0;
    // Pool sizes set by registries() and pools(). Each is a modulus for an order-side draw and is
    // non-zero once orders are made.
    qint64 m_boxes = 0, m_customers = 0, m_merchandise = 0, m_services = 0, m_employees = 0;
    // Vehicle counts set by vehicles(), and bases read before the vehicles and orders are written,
    // so generated codes continue after existing ones.
    qint64 m_vehicles = 0, m_knownVehicles = 0, m_vehicleBase = 0, m_orderBase = 0, m_queueBase = 0;
};

BulkCounts BulkGenerator::run(const BulkSize& size) {
    // A fresh Run per call, so no counts, bases or pool sizes carry over between generations.
    return Run(m_database, m_progress, size).go();
}

} // namespace bulk
