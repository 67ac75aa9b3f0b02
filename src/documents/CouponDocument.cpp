/*
 * Builds an order's coupon in two forms: a buffer of lines with formatting tags for the receipt
 * printer, with prices, discounts and totals, and a plain text document without values for the
 * counter check. Both get the order, its item lines, its customer and its attendant from read().
 * read() refuses an order with no items, and refuses budget orders for the version without values,
 * warning the user before returning nullopt. Both forms then share the sale type, customer,
 * vehicle and remarks blocks. imprimirCupom builds the valued buffer, makes sure the thermal
 * printer is active and prints it, showing any print error.
 */
#include "documents/CouponDocument.h"

#include "core/Session.h"
#include "db/Clock.h"
#include "db/Codes.h"
#include "db/Database.h"
#include "documents/Format.h"
#include "documents/TextLayout.h"
#include "documents/ThermalPrinter.h"
#include "ui/Interaction.h"

namespace documents {

using core::Money;

namespace {

const QString kAtencao = QStringLiteral("Atenção");
const QString kLinha = QStringLiteral("</Linha_Simples>");
// Width in characters of the receipt printer's line. The coupon without values keeps it unless the
// print parameters give a positive column count.
constexpr int kColunasCupom = 47;

// One order line as printed. Product data comes from the product register through a left join, so
// it is empty for a product no longer registered. Quantity and prices come from the order line,
// and perdesc is the discount percentage worked out in read().
struct Item {
    QVariant codprod;
    QString und;
    QString descricao;
    bool servico = false;
    QString codfabricante;
    QString ean13;
    Money qt;
    Money punit;
    Money ptabela;
    Money vlliq;
    Money perdesc;
};

// Everything a coupon prints, read fresh for the order.
struct Coupon {
    qlonglong numped = 0;
    QSqlRecord pedido;
    QSqlRecord cliente;
    QList<Item> itens;
    QString atendente;
};

// A field of the record as text. A record without that field, such as the empty one kept when the
// order or customer row is missing, gives an empty string.
QString str(const QSqlRecord& record, const char* name) {
    return record.value(QLatin1String(name)).toString();
}

// refuseBudget turns away a budget order, while an order with no item lines is always turned away.
// Either refusal shows a warning before nullopt, so callers only have to return.
std::optional<Coupon> read(qlonglong numped, bool refuseBudget) {
    Coupon c;
    c.numped = numped;
    QSqlQuery pedido = db::exec(QStringLiteral("select * from pedido where numped=?"), {numped});
    // A missing order leaves pedido empty, so every field read from it is empty text.
    if (pedido.next())
        c.pedido = pedido.record();
    if (refuseBudget && str(c.pedido, "tipopedido") == codes::tipopedido::Orcamento) {
        ui::interaction().message(kAtencao, QStringLiteral("OS em orçamento"), ui::Icon::Warning);
        return std::nullopt;
    }
    // Every line of the order, also those of an employee or product no longer registered, so the
    // printed lines always add up to the printed total.
    QSqlQuery itens =
        db::exec(QStringLiteral("select i.codprod, p.und, p.descricao, p.revenda, p.codfabricante, "
                                "p.ean13, i.qt, i.punit, i.ptabela, i.vlliq "
                                "from pedidoitens i left join cadprod p on p.codprod=i.codprod "
                                "where i.numped=? order by i.coditem"),
                 {numped});
    while (itens.next()) {
        const QSqlRecord r = itens.record();
        Item item;
        item.codprod = r.value(QStringLiteral("codprod"));
        item.und = str(r, "und");
        item.descricao = str(r, "descricao");
        // Products flagged as not for resale count as services; their net values add up in the
        // services total of the coupon with values.
        item.servico = str(r, "revenda") == codes::Nao;
        item.codfabricante = str(r, "codfabricante");
        item.ean13 = str(r, "ean13");
        item.qt = Money::fromVariant(r.value(QStringLiteral("qt")));
        item.punit = Money::fromVariant(r.value(QStringLiteral("punit")));
        item.ptabela = Money::fromVariant(r.value(QStringLiteral("ptabela")));
        item.vlliq = Money::fromVariant(r.value(QStringLiteral("vlliq")));
        // A line without a list price has no discount to show.
        if (item.ptabela != Money())
            item.perdesc = Money::mulDiv(item.ptabela - item.punit, Money::whole(100), item.ptabela)
                               .rounded(2, core::Rounding::HalfAwayFromZero);
        // With list price 50.00 and unit price 45.00, perdesc is (50.00 − 45.00) × 100 / 50.00 =
        // 10.00. A unit price above the list price gives a negative value, which prints as no
        // discount.
        c.itens << item;
    }
    if (c.itens.isEmpty()) {
        ui::interaction().message(kAtencao, QStringLiteral("Esta \"OS\" está sem itens informado"),
                                  ui::Icon::Warning);
        return std::nullopt;
    }
    // The customer is found by the order's codcli. Without a match, cliente stays empty and the
    // customer block prints only its labels and separators.
    QSqlQuery cliente = db::exec(QStringLiteral("select * from cadcliente where codcli=?"),
                                 {c.pedido.value(QStringLiteral("codcli"))});
    if (cliente.next())
        c.cliente = cliente.record();
    // The attendant is the employee named in the order row, read in one query by the order number.
    c.atendente = db::scalar(QStringLiteral("select nome from cadfunc where codfunc in "
                                            "(select codfunc from pedido where numped=?)"),
                             {numped})
                      .toString();
    return c;
}

QString impressoEm() {
    return db::clock().workstationNow().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

// Zero-padded to at least four digits: 7 prints as 0007, while 12345 keeps all five.
QString numeroPedido(qlonglong numped) {
    return QStringLiteral("%1").arg(numped, 4, 10, QChar(u'0'));
}

// Any tipovenda other than T or R, an empty one included, prints as direct sale.
QString tipoDeVenda(const Coupon& c) {
    const QString tipo = str(c.cliente, "tipovenda");
    if (tipo == QLatin1String("T"))
        return QStringLiteral("TIPO DE VENDA: TAXISTA");
    if (tipo == QLatin1String("R"))
        return QStringLiteral("TIPO DE VENDA: REVENDA");
    return QStringLiteral("TIPO DE VENDA: VENDA DIRETA");
}

// The customer's documents, name, address and phones, ending before the separator line.
QStringList clienteBlock(const Coupon& c, int q) {
    const QSqlRecord& k = c.cliente;
    QStringList lines;
    if (text::hasNumber(str(k, "cpf")))
        lines << QStringLiteral("CPF: ") + str(k, "cpf");
    if (text::hasNumber(str(k, "cnpj")))
        lines << QStringLiteral("CNPJ: ") + str(k, "cnpj");
    // The name is cut to q characters. The address, district and city lines print even when their
    // fields are empty.
    lines << str(k, "cliente").trimmed().left(q)
          << str(k, "endereco") + QStringLiteral(", ") + str(k, "numero") << str(k, "bairro")
          << str(k, "cidade") + QStringLiteral(" - ") + str(k, "uf");
    if (!str(k, "complemento").trimmed().isEmpty())
        lines << str(k, "complemento");
    // A blank line of q characters parts the address from the phones. Only phones that pass the
    // same number check as the documents are listed.
    lines << text::blanks(q) << QStringLiteral("TELEFONES:");
    for (const char* tel : {"tel1", "tel2", "tel3"})
        if (text::hasNumber(str(k, tel)))
            lines << QStringLiteral(" * ") + str(k, tel);
    return lines;
}

QStringList veiculoBlock(const Coupon& c, int q) {
    const QSqlRecord& p = c.pedido;
    // The title is indented by q/2 − 8 blanks, truncated: 47 columns gives int(15.5) = 15.
    return {text::blanks(int(q / 2.0 - 8)) + QStringLiteral("DADOS DO VEICULO"),
            QStringLiteral("PLACA.......: ") + str(p, "placa"),
            QStringLiteral("CHASSI......: ") + str(p, "numchassi"),
            QStringLiteral("FABRICANTE..: ") + str(p, "Marca"),
            QStringLiteral("MODELO......: ") + str(p, "modelo"),
            QStringLiteral("ANO.........: ") + str(p, "ano"),
            QStringLiteral("COR.........: ") + str(p, "Cor"),
            QStringLiteral("KILOMETRAGEM: ") + str(p, "kilometragem")};
}

// The remarks whole, q characters a line; a second line (empty when the text has no more) once
// the text is longer than 41 characters, as the counter has always read it.
QStringList observacao(const Coupon& c, int q) {
    const QString obs = str(c.pedido, "obs1").trimmed();
    if (obs.isEmpty())
        return {};
    // With q = 47, a 50-character remark gives the first 47 characters and a second line with the
    // last 3. One of 45 characters gives the whole text and then an empty line, since mid starts
    // past its end. One of 30 gives a single line.
    QStringList lines{QStringLiteral("OBSERVAÇÃO:"), obs.left(q)};
    if (obs.size() > 41) {
        qsizetype from = q;
        do {
            lines << obs.mid(from, q);
            from += q;
        } while (from < obs.size());
    }
    // A blank line closes the block. Empty remarks give no lines at all, not even this one.
    lines << text::blanks(q);
    return lines;
}

Money valorDoPedido(const Coupon& c) {
    return Money::fromVariant(c.pedido.value(QStringLiteral("vlliquido")));
}

} // namespace

std::optional<QStringList> couponWithValues(qlonglong numped) {
    // Budget orders are accepted here; only the coupon without values refuses them.
    const std::optional<Coupon> coupon = read(numped, false);
    if (!coupon)
        return std::nullopt;
    const Coupon& c = *coupon;
    const int q = kColunasCupom;
    const QSqlRecord& empresa = core::session().qryEmpresa;
    // Company fields are trimmed, except the trade name, which prints as stored.
    auto e = [&empresa](const char* name) { return str(empresa, name).trimmed(); };

    QStringList b{QStringLiteral("</zera>"),
                  kLinha,
                  QStringLiteral("</N></ce>") + str(empresa, "fantasia"),
                  e("endereco") + QStringLiteral(", ") + e("numero"),
                  e("cidade") + QStringLiteral(", ") + e("uf"),
                  e("telefone"),
                  kLinha,
                  QStringLiteral("COMANDA SIMPLES CONFERENCIA"),
                  kLinha,
                  QStringLiteral("</fn></ae>IMPRESSO POR: ") + core::session().USUARIO,
                  QStringLiteral("</fn></ae>IMPRESSO EM.: ") + impressoEm(),
                  kLinha,
                  QStringLiteral("</fn></ae>PEDIDO.......: ") + numeroPedido(numped),
                  tipoDeVenda(c),
                  kLinha};
    b << clienteBlock(c, q) << kLinha << veiculoBlock(c, q) << kLinha;
    b << QStringLiteral("</N></ce>DOCUMENTO AUXILIAR DE VENDA") << QStringLiteral("NAO TEM VALOR FISCAL")
      << kLinha << QStringLiteral("</fn></ae>CODIGO UND DESCRICAO")
      << QStringLiteral(" QTDE       PRECO      %DESC.   P.UINT. SUBTOTAL") << kLinha;

    Money produtos;
    Money servicos;
    for (const Item& item : c.itens) {
        // The printed subtotal is unit price times quantity, not the line's vlliq. The product and
        // service totals below add vlliq instead.
        const Money subtotal = Money::mulDiv(item.punit, item.qt, Money::whole(1));
        const QString qt = padLeft(text::quantity(item.qt), 3) + QStringLiteral(" x ");
        b << text::itemLine(item.codprod, item.und, item.descricao, 48);
        // A line with a positive discount shows list price, percentage and unit price. Any other
        // line shows the unit price in both price columns, with blanks where the percentage would
        // be.
        if (item.perdesc > Money())
            b << qt + padLeft(text::money(item.ptabela), 12) +
                     padLeft(formatFloat(QStringLiteral("0.00%"), item.perdesc), 11) +
                     padLeft(text::money(item.punit), 9) + padLeft(text::money(subtotal), 10);
        else
            b << qt + padLeft(text::money(item.punit), 12) + padLeft(text::money(item.punit), 20) +
                     padLeft(text::money(subtotal), 10);
        b << QStringLiteral(" ");
        (item.servico ? servicos : produtos) += item.vlliq;
    }
    b << observacao(c, q) << kLinha;

    const Money bruto = produtos + servicos;
    // The amount to receive is the order's own vlliquido, not a sum of the lines. The discount is
    // its difference from the gross: a gross of 100.00 and a vlliquido of 90.00 print a discount
    // of −10.00.
    const Money liquido = valorDoPedido(c);
    const QString forma =
        db::scalar(QStringLiteral("select Descricao from cadformapagamento where CodForma=?"),
                   {c.pedido.value(QStringLiteral("CodForma"))})
            .toString();
    const QString moeda = db::scalar(QStringLiteral("select moeda from cadmoeda where codmoeda=?"),
                                     {c.pedido.value(QStringLiteral("CodMoeda"))})
                              .toString();
    b << text::blanks(48) << QStringLiteral("<N>PAGAMENTO: ") + forma
      << text::blanks(11) + moeda + QStringLiteral("</N>");
    // Each total is a bold line, with the label and the value joined by dots across q columns.
    auto total = [q](const QString& label, Money value) {
        return QStringLiteral("<N>") + text::dotted(label, text::money(value), q) + QStringLiteral("</N>");
    };
    b << total(QStringLiteral("VALOR DOS PRODUTOS"), produtos)
      << total(QStringLiteral("VALOR DOS SERVICOS"), servicos) << QStringLiteral(" ")
      << total(QStringLiteral("VALOR BRUTO"), bruto)
      << total(QStringLiteral("VALOR DESCONTO"), liquido - bruto) << QStringLiteral("  ")
      << total(QStringLiteral("VALOR A RECEBER"), liquido) << text::blanks(q);

    b << QStringLiteral("ATENDENTE: ") + c.atendente << QStringLiteral("</fn></ce>")
      << QStringLiteral("OBRIGADO PELA PREFERENCIA") << QStringLiteral("</fn></ce>") << kLinha;
    // Four blank centred lines feed paper before the closing cut tag.
    for (int i = 0; i < 4; ++i)
        b << QStringLiteral("</fn></ce>");
    b << QStringLiteral("</corte_total>");
    return b;
}

std::optional<TextDocument> couponWithoutValues(qlonglong numped) {
    // Budget orders are refused here with a warning.
    const std::optional<Coupon> coupon = read(numped, true);
    if (!coupon)
        return std::nullopt;
    const Coupon& c = *coupon;
    TextDocument doc;
    int q = kColunasCupom;
    // Without a parameter row (or with an empty one) the coupon keeps the receipt printer's width.
    QSqlQuery parametros =
        db::exec(QStringLiteral("select QtColunasImpressao, TamanhoFonte FROM cadparametros"));
    // Only the first parameter row counts, and only positive values replace the defaults. A column
    // count of 0 keeps 47, and a font size of 0 keeps the document's default.
    if (parametros.next()) {
        if (parametros.value(0).toInt() > 0)
            q = parametros.value(0).toInt();
        if (parametros.value(1).toInt() > 0)
            doc.fontSize = parametros.value(1).toInt();
    }
    const QString traco = text::dashes(q);
    QStringList& l = doc.lines;
    const QStringList empresa = text::letterhead(core::session().qryEmpresa, q);
    l << traco << empresa << traco << centred(QStringLiteral("COMANDA SIMPLES CONFERENCIA"), q) << traco
      << QStringLiteral("IMPRESSO POR: ") + core::session().USUARIO
      << QStringLiteral("IMPRESSO EM.: ") + impressoEm() << traco
      << QStringLiteral("PEDIDO.......: ") + numeroPedido(numped) << tipoDeVenda(c) << traco;
    l << clienteBlock(c, q) << traco << veiculoBlock(c, q) << traco << text::blanks(q)
      << centred(QStringLiteral("DOCUMENTO AUXILIAR DE VENDA"), q)
      << centred(QStringLiteral("NAO TEM VALOR FISCAL"), q) << text::blanks(q) << traco;
    l << QStringLiteral("CÓDIGO UND DESCRIÇÃO")
      << QStringLiteral(" QTDE       COD.FABRICANTE            COD.BARRAS") << traco;
    // For each item, the quantity with the manufacturer code and the barcode, right-aligned, in
    // place of prices.
    for (const Item& item : c.itens) {
        l << text::itemLine(item.codprod, item.und, item.descricao, 48)
          << padLeft(text::quantity(item.qt), 3) + QStringLiteral(" x ") + padLeft(item.codfabricante, 12) +
                 padLeft(item.ean13, 30)
          << QStringLiteral(" ");
    }
    l << observacao(c, q) << traco << QStringLiteral("ATENDENTE: ") + c.atendente << traco;
    return doc;
}

void imprimirCupom(qlonglong numped) {
    const std::optional<QStringList> buffer = couponWithValues(numped);
    // The printer check comes only after the buffer was built, so a refused order never asks for
    // the printer. A printer that can't be made active ends the call without printing.
    if (!buffer || !ensureThermalActive())
        return;
    QString error;
    // The printer's error text is shown as a warning; a successful print shows nothing.
    if (!thermalPrinter().print(*buffer, &error))
        ui::interaction().message(QStringLiteral("Atenção"), error, ui::Icon::Warning);
}

} // namespace documents
