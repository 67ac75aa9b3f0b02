#include "warranty/WarrantyReportLogic.h"

namespace warranty {

WarrantyReportLogic::WarrantyReportLogic(QObject* parent)
    : ui::PeriodSearchList({{QStringLiteral("DATA"), QStringLiteral("dtpedido")},
                            {QStringLiteral("PLACA"), QStringLiteral("placa")},
                            {QStringLiteral("KM"), QStringLiteral("kilometragem")},
                            {QStringLiteral("MODELO"), QStringLiteral("modelo")},
                            {QStringLiteral("CHASSI"), QStringLiteral("numchassi")},
                            {QStringLiteral("FABRIC."), QStringLiteral("AnoFabticacao")},
                            {QStringLiteral("ANO"), QStringLiteral("ano")},
                            {QStringLiteral("COR"), QStringLiteral("Cor")},
                            {QStringLiteral("O.S."), QStringLiteral("numped")},
                            {QStringLiteral("CÓDIGO"), QStringLiteral("codcli")},
                            {QStringLiteral("FONE"), QStringLiteral("tel1")},
                            {QStringLiteral("CLIENTE"), QStringLiteral("cliente")},
                            {QStringLiteral("CNPJ/CPF"), QStringLiteral("cnpj")},
                            {QStringLiteral("ENDEREÇO"), QStringLiteral("ENDCLI")},
                            {QStringLiteral("CIDADE"), QStringLiteral("CIDADECLI")},
                            {QStringLiteral("BAIRRO"), QStringLiteral("bairro")}},
                           parent, kPage) {
    search(QString());
}

db::Statement WarrantyReportLogic::pageStatement(const QString& text, const QSqlRecord* after) const {
    // Pages end with a whole day: the last day of the page is the day of its hundredth order, so the
    // orders of one day are always sorted by customer together, and the next page starts the day after.
    // Years of warranty orders are never read, joined and sorted for the first lines on the screen.
    const QString start = after ? QStringLiteral("> ?") : QStringLiteral(">= ?");
    const QVariant from = after ? after->value(QStringLiteral("dtpedido")) : QVariant(this->from());
    const QString like = db::likeText(text);
    // A company's document is the CNPJ when it is whole (18 characters with its marks), else the CPF.
    return {
        QStringLiteral(
            "select pedido.placa, pedido.modelo, pedido.kilometragem, pedido.numchassi, "
            "pedido.AnoFabticacao, "
            "pedido.ano, pedido.Cor, pedido.dtpedido, pedido.numped, cadcliente.codcli, cadcliente.tel1, "
            "cadcliente.cliente, if(char_length(cadcliente.cnpj)=18, cadcliente.cnpj, cadcliente.cpf) cnpj, "
            "concat(cadcliente.ENDERECO, ', ', cadcliente.NUMERO) ENDCLI, "
            "concat(cadcliente.CIDADE, ' - ', cadcliente.UF) CIDADECLI, bairro "
            "from (select ifnull((select p.dtpedido from pedido p join cadcliente c on c.codcli = p.codcli "
            "where p.osgarantia='S' and p.dtpedido %1 and p.dtpedido <= ? "
            "and c.cliente like concat('%', ?, '%') order by p.dtpedido limit 1 offset %2), ?) ate) limite "
            "straight_join pedido join cadcliente on pedido.codcli = cadcliente.codcli "
            "where pedido.osgarantia='S' and pedido.dtpedido %1 and pedido.dtpedido <= limite.ate "
            "and cadcliente.cliente like concat('%', ?, '%') "
            "order by pedido.dtpedido, cadcliente.cliente, pedido.numped")
            .arg(start)
            .arg(kPage - 1),
        {from, to(), like, to(), from, like}};
}

db::Statement WarrantyReportLogic::items(const QVariant& numped) {
    return {
        QStringLiteral("select pedidoitens.numped, pedidoitens.qt, cadprod.descricao, pedidoitens.codprod, "
                       "cadprod.und from pedidoitens, cadprod where pedidoitens.codprod = cadprod.codprod "
                       "and pedidoitens.numped=? order by pedidoitens.coditem"),
        {numped}};
}

db::Statement WarrantyReportLogic::releases(const QVariant& numped) {
    return {
        QStringLiteral("select Usuario, Data, Hora, Justificativa, UsuarioAproveitamento, DtAproveitamento, "
                       "HrAproveitamento from liberacoes where NumPedDestino=? order by CodLib"),
        {numped}};
}

} // namespace warranty
