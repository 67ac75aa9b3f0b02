/*
 * Builds the statements the warranty windows list, each returned as SQL text with its bound values
 * for a list to run. It also performs the few writes: linking a new order to an earlier one, and
 * recording a release. escolher and salvar report a refusal through ui::interaction and return it,
 * while text that is no number for the kilometres throws db::Error. liberacaoLivre is the single
 * test, used twice by TfrmRelGarantias::liberar, of whether an unused release exists.
 */
#include "warranty/WarrantyListLogic.h"

#include "core/Session.h"
#include "db/Database.h"
#include "ui/Interaction.h"

namespace warranty {

namespace {

// Caption of every warning shown here.
const QString kAtencao = QStringLiteral("Atenção");

} // namespace

// perdesc is the discount from the table price, rounded to two places: ptabela 200 and punit 150
// give (50 × 100) / 200 = 25.00. Lines come in coditem order.
db::Statement WarrantyListLogic::items(const QVariant& numped) {
    // Lines of an employee who left the registry are listed too.
    return {
        QStringLiteral("select pedidoitens.codprod, cadprod.referencia, cadprod.descricao, pedidoitens.qt, "
                       "pedidoitens.ptabela, round(((pedidoitens.ptabela - pedidoitens.punit) * 100) / "
                       "pedidoitens.ptabela, "
                       "2) perdesc, pedidoitens.punit, pedidoitens.vlliq, cadprod.revenda, "
                       "ifnull(cadfunc.nome, ' ') nome "
                       "from pedidoitens join cadprod on cadprod.codprod = pedidoitens.codprod "
                       "left join cadfunc on cadfunc.codfunc = pedidoitens.codfunc "
                       "where pedidoitens.numped = ? order by pedidoitens.coditem"),
        {numped}};
}

db::Statement WarrantyListLogic::defects(const QVariant& numped) {
    return {QStringLiteral("select descricao, UsurObs, ObsMecanico from problemaitens where numped=? "
                           "order by codproblema"),
            {numped}};
}

// Lists only requests with status 'R'. The left join keeps a request whose product is missing from
// cadprod, with a null description.
db::Statement WarrantyListLogic::refusedParts(const QVariant& numped) {
    return {QStringLiteral("select solicitacaoitens.codusur, solicitacaoitens.dtsolicitacao, "
                           "solicitacaoitens.hrsolicitacao, cadprod.descricao, solicitacaoitens.qt, "
                           "solicitacaoitens.ptabela, solicitacaoitens.obs from solicitacaoitens "
                           "left join cadprod on cadprod.codprod = solicitacaoitens.codprod "
                           "where solicitacaoitens.numped=? and solicitacaoitens.status='R' "
                           "order by solicitacaoitens.codsolicitacao"),
            {numped}};
}

// `tipo` is one of the staff codes "R", "T" or "O"; the names come sorted.
db::Statement WarrantyListLogic::staff(const QVariant& numped, const QString& tipo) {
    return {
        QStringLiteral("select cadfunc.nome from tecnicos join cadfunc on cadfunc.codfunc = tecnicos.codfunc "
                       "where tecnicos.numped=? and tecnicos.tipo=? order by cadfunc.nome"),
        {numped, tipo}};
}

WarrantyListLogic::Pick WarrantyListLogic::escolher(const QSqlRecord& anterior, const QString& kmNovo,
                                                    qlonglong numped) {
    // Days are checked before kilometres, so an order out of both shows only the days message.
    if (anterior.value(QStringLiteral("diferenca")).toLongLong() < 0) {
        ui::interaction().message(kAtencao, QStringLiteral("Dias de Garantia já ultrapassou o limite"),
                                  ui::Icon::Warning);
        return Pick::DaysExceeded;
    }
    bool number = false;
    // Blanks around the text are ignored, so " 12500 " reads as 12500. An empty text or "12.500"
    // fails to parse and throws.
    const qlonglong km = kmNovo.trimmed().toLongLong(&number);
    if (!number)
        throw db::Error(QStringLiteral("'%1' is not a valid integer value").arg(kmNovo));
    const qlonglong anteriorKm = anterior.value(QStringLiteral("kilometragem")).toLongLong();
    // With 40000 km on the earlier order, 50000 passes (a difference of exactly 10000) and 50001
    // is refused. A lower reading than before gives a negative difference and passes.
    if (km - anteriorKm > 10000) {
        ui::interaction().message(kAtencao, QStringLiteral("Kilometragem já ultrapassou a garantia"),
                                  ui::Icon::Warning);
        return Pick::KmExceeded;
    }
    // Stores the earlier order's number in the new order's PedidoGrarantia column.
    db::exec(QStringLiteral("update pedido set PedidoGrarantia=? where numped=?"),
             {anterior.value(QStringLiteral("numped")), numped});
    return Pick::Linked;
}

// True when at least one row for this customer and earlier order has no DtAproveitamento.
// db::scalar's result is only tested for validity, since "select 1" yields a row or nothing.
bool WarrantyListLogic::liberacaoLivre(qlonglong codcli, qlonglong pedido) {
    return db::scalar(
               QStringLiteral("select 1 from liberacoes where codcli=? and pedido=? and DtAproveitamento is "
                              "null limit 1"),
               {codcli, pedido})
        .isValid();
}

// The document column is the CNPJ when it has 18 characters, else the CPF. An unknown customer
// gives an empty record.
QSqlRecord ReleaseLogic::cliente(const QVariant& codcli) {
    QSqlQuery query = db::exec(
        QStringLiteral("select tel1, cliente, if(char_length(cnpj)=18, cnpj, cpf) cnpj, "
                       "concat(ENDERECO, ', ', NUMERO) ENDCLI, concat(CIDADE, ' - ', UF) CIDADECLI, bairro "
                       "from cadcliente where codcli=?"),
        {codcli});
    return query.next() ? query.record() : QSqlRecord();
}

// The justification is counted without surrounding blanks and needs at least five characters:
// "abcd" is refused, "abcde" accepted. It is stored cut to kJustificativa characters (150).
bool ReleaseLogic::salvar(const NovaLiberacao& liberacao, const QString& justificativa) {
    const QString texto = justificativa.trimmed();
    if (texto.size() <= 4) {
        ui::interaction().message(kAtencao, QStringLiteral("Por favor, informar uma justificativa válida"),
                                  ui::Icon::Warning);
        return false;
    }
    const db::Action action(QStringLiteral("Liberação de garantia"));
    // The logged-in user fills the Aproveitamento fields: an empty user code is stored as null,
    // and the login is cut to 100 characters by the SQL left().
    const core::Session& s = core::session();
    // Recorded as used at once, by whoever is logged in, for the new order.
    db::exec(QStringLiteral(
                 "insert into liberacoes set CodCli=?, Pedido=?, NumPedDestino=?, Data=current_date, "
                 "Hora=current_time, DtAproveitamento=current_date, HrAproveitamento=current_time, "
                 "CodUsuarioAproveitamento=?, UsuarioAproveitamento=left(?, 100), CodUsur=?, Usuario=?, "
                 "Justificativa=?"),
             {liberacao.codcli, liberacao.pedido, liberacao.numPedDestino,
              s.CODUSUARIO.isEmpty() ? QVariant() : QVariant(s.CODUSUARIO.toLongLong()), s.USUARIO,
              liberacao.quem.CODUSUARIOLIBERACAO, liberacao.quem.USUARIOLIBERACAO,
              texto.left(kJustificativa)});
    return true;
}

} // namespace warranty
