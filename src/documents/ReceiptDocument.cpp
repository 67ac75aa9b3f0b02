#include "documents/ReceiptDocument.h"

#include "core/Session.h"
#include "db/Database.h"
#include "documents/Format.h"
#include "documents/Letterhead.h"
#include "documents/PagePrinter.h"
#include "ui/Interaction.h"
#include "ui/TextHelpers.h"

#include <QDate>
#include <QLocale>
#include <QSqlQuery>
#include <QSqlRecord>

namespace documents {

namespace {

// Both the page length given to the printer and the last line an item or footer line may use.
constexpr int kLastLine = 88;
constexpr int kFirstBodyLine = 7;
constexpr int kFirstItemLine = 22;
// The footer: date and signature, user, blank, warranty and its remark.
constexpr int kFooterGap = 5;
// The footer prints at line, line+1, line+3 and line+4 after the gap, so it spans gap+1 through
// gap+5 past the last item: five lines.
constexpr int kFooterLines = 5;

// Item prices and totals use this mask, without the "R$ " that the amount line adds.
const QString kMoney = QStringLiteral("##,##0.00");

// "SEGUNDA-FEIRA , 02 DE MARCO DE 2026" with its leading blank, as the receipt dates itself.
QString dateInWords(const QDate& date) {
    // The locale is fixed, so day and month names come out in Portuguese whatever the machine's
    // locale is.
    const QLocale locale(QLocale::Portuguese, QLocale::Brazil);
    // The day is zero-padded to two digits, so the 2nd of a month prints as "02".
    const QString text = QStringLiteral(" %1 , %2 de %3 de %4")
                             .arg(locale.dayName(date.dayOfWeek(), QLocale::LongFormat))
                             .arg(date.day(), 2, 10, QChar(u'0'))
                             .arg(locale.monthName(date.month(), QLocale::LongFormat))
                             .arg(date.year());
    // Upper-cases first, then strips accents, which turns "março" into "MARCO" as in the example.
    return ui::RetiraAcentuacao(text.toUpper());
}

// Shows the warning and returns false, so a caller can write "return refused(...)" and end the
// print in one step.
bool refused(const QString& text) {
    ui::interaction().message(QStringLiteral("Atenção"), text, ui::Icon::Warning);
    return false;
}

} // namespace

// Returns false when the order is gone or refused. Returns true only after the printer is closed.
bool imprimirRecibo(qlonglong numped) {
    QSqlQuery order = db::exec(
        QStringLiteral("select pedido.tipopedido, pedido.osgarantia, pedido.dtfatura, pedido.dtpedido, "
                       "pedido.codGarantia, pedido.Marca, pedido.modelo, pedido.kilometragem, pedido.placa, "
                       "cadcliente.cliente, cadcliente.endereco, cadcliente.bairro, cadcliente.cidade, "
                       "cadcliente.uf, cadgarantia.Dias, cadgarantia.Kilometragem as garantiaKm "
                       "from pedido left join cadcliente on cadcliente.codcli = pedido.codcli "
                       "left join cadgarantia on cadgarantia.CodGarantia = pedido.codGarantia "
                       "where pedido.numped = ?"),
        {numped});
    // An order deleted meanwhile has nothing to acknowledge; the list shows it gone at its refresh.
    if (!order.next())
        return false;
    // Reads a column as text. A null column, such as a client missing from the left join, becomes
    // an empty string.
    const auto text = [&order](const char* column) { return order.value(QLatin1String(column)).toString(); };

    // An order of type "O" is refused as a budget; the message is the only thing that tells why.
    if (text("tipopedido") == u"O")
        return refused(QStringLiteral("OS em Orçamento"));
    if (text("osgarantia") == u"S")
        return refused(QStringLiteral("OS em Garantia de Serviço"));
    // Kept as a date so the warranty expiry can be computed from it at the footer.
    const QDate invoiced = order.value(QStringLiteral("dtfatura")).toDate();
    // Any dtfatura whose text is shorter than six characters, an empty or null one included,
    // counts as not yet through the cash desk.
    if (text("dtfatura").size() < 6)
        return refused(
            QStringLiteral("Esta \"OS\" ainda não passou pelo caixa. Só posso emitir um recibo quando "
                           "já tiver passado pelo caixa"));

    // A null or zero codGarantia means no warranty, and the footer then says so.
    const bool hasWarranty = order.value(QStringLiteral("codGarantia")).toLongLong() != 0;
    // Dias is null when the left join found no cadgarantia row. The warranty then defaults to 90
    // days and 10000 km, even when codGarantia is set.
    const bool warrantyRow = !order.value(QStringLiteral("Dias")).isNull();
    const int days = warrantyRow ? order.value(QStringLiteral("Dias")).toInt() : 90;
    const qint64 km = warrantyRow ? order.value(QStringLiteral("garantiaKm")).toLongLong() : 10000;
    // The amount is what the receivables for this order add up to, which can differ from the sum
    // of the item totals printed below.
    const core::Money amount = core::Money::fromVariant(
        db::scalar(QStringLiteral("select sum(vlliq) from contasreceber where numped = ?"), {numped}));
    // Items come in coditem order. A product missing from cadprod still prints, with an empty
    // description.
    const QList<QSqlRecord> items = db::rows(db::exec(
        QStringLiteral("select pedidoitens.codprod, cadprod.descricao, pedidoitens.qt, pedidoitens.punit, "
                       "pedidoitens.vlliq from pedidoitens left join cadprod on cadprod.codprod = "
                       "pedidoitens.codprod where pedidoitens.numped = ? order by pedidoitens.coditem"),
        {numped}));

    // 88 lines at 8 lines per inch, 12 pitch. kLastLine is reused by the item loop, so the two
    // stay in step.
    PageSetup setup;
    setup.linesPerPage = kLastLine;
    setup.linesPerInch = 8;
    setup.pitch = 12;
    setup.title = QStringLiteral("Recibo");
    PagePrinter printer(setup);
    const QString number = QString::number(numped);
    printer.onPageHeader = [&number](PagePrinter& p, int) {
        printLetterhead(p, 2);
        p.printRight(2, 96, QStringLiteral("RECIBO"), Style::Bold | Style::C12);
        p.printRight(3, 96, number, Style::Bold | Style::C12);
        dashLine(p, 6);
    };
    // Must come before any print call.
    printer.open();

    // The label "RECEBEMOS DO(A) SR(A): " is 23 characters wide. The address label is padded and
    // the city line indented by 23 blanks so all three values line up.
    printer.print(9, 1, QStringLiteral("RECEBEMOS DO(A) SR(A): ") + text("cliente"), Style::C17);
    printer.printRight(10, 96, QStringLiteral("NÚMERO DA \"OS\": ") + number, Style::Bold | Style::C12);
    printer.print(10, 1, QStringLiteral("ENDEREÇO:              ") + text("endereco") + u' ' + text("bairro"),
                  Style::C17);
    printer.print(11, 1, QString(23, u' ') + text("cidade") + QStringLiteral(" - ") + text("uf"), Style::C17);
    // The figure uses the "R$ " mask. The words come from valorPorExtenso with accents removed,
    // wrapped in parentheses.
    printer.print(13, 1,
                  QStringLiteral("A IMPORTÂNCIA DE: ") + formatFloat(QStringLiteral("R$ ##,##0.00"), amount) +
                      QStringLiteral("  (") + ui::RetiraAcentuacao(valorPorExtenso(amount)) + u')',
                  Style::Bold | Style::C17);

    // Each label is printed bold, then the value is printed at the same column, led by blanks one
    // wider than the label, so the value falls just after it.
    printer.print(16, 1, QStringLiteral("MODELO:"), Style::Bold | Style::C12);
    printer.print(16, 1, QString(8, u' ') + text("modelo"), Style::C12);
    printer.print(16, 50, QStringLiteral("MARCA:"), Style::Bold);
    printer.print(16, 50, QString(7, u' ') + text("Marca"), Style::C12);
    printer.print(17, 1, QStringLiteral("KM....:"), Style::Bold | Style::C12);
    printer.print(17, 1, QString(8, u' ') + text("kilometragem"), Style::C12);
    printer.print(17, 50, QStringLiteral("PLACA:"), Style::Bold | Style::C12);
    printer.print(17, 50, QString(7, u' ') + text("placa"), Style::C12);

    printer.print(20, 1, QStringLiteral("DESCRIÇÃO:"), Style::Bold | Style::Italic);
    const Styles titles = Style::Bold | Style::C15;
    printer.print(21, 1, QStringLiteral("CÓDIGO"), titles);
    printer.print(21, 15, QStringLiteral("PRODUTO/SERVIÇO"), titles);
    printer.print(21, 50, QStringLiteral("PR.UNIT"), titles);
    printer.print(21, 60, QStringLiteral("QTDE"), titles);
    printer.print(21, 70, QStringLiteral("TOTAL"), titles);

    // Tracks the next free line across pages.
    int line = kFirstItemLine;
    for (const QSqlRecord& item : items) {
        if (line > kLastLine) {
            printer.newPage();
            line = kFirstBodyLine;
        }
        printer.print(line, 1, item.value(QStringLiteral("codprod")).toString(), Style::C17);
        // Cut to 45 characters so it ends before the price column at 50.
        printer.print(line, 15, item.value(QStringLiteral("descricao")).toString().left(45), Style::C17);
        // Right-aligned at column 56 after padding to 16 characters.
        printer.printRight(
            line, 56,
            padLeft(formatFloat(kMoney, core::Money::fromVariant(item.value(QStringLiteral("punit")))), 16),
            Style::C17);
        // The quantity is printed as a general number, with no money mask.
        printer.printRight(
            line, 63, generalNumber(core::Money::fromVariant(item.value(QStringLiteral("qt")))), Style::C17);
        printer.printRight(
            line, 74,
            padLeft(formatFloat(kMoney, core::Money::fromVariant(item.value(QStringLiteral("vlliq")))), 16),
            Style::C17);
        ++line;
    }

    // The footer stays whole on one page: it goes to the next when it would run past this one.
    if (line + kFooterGap + kFooterLines - 1 > kLastLine) {
        printer.newPage();
        line = kFirstBodyLine;
    }
    // Leaves blank lines between the last item and the date line.
    line += kFooterGap;
    // The city is the company's, from the session, not the client's.
    const QString city = core::session().qryEmpresa.value(QStringLiteral("cidade")).toString();
    // The receipt is dated with the order date dtpedido, not with the invoice date.
    printer.print(line, 1,
                  city + QStringLiteral(", ") +
                      dateInWords(order.value(QStringLiteral("dtpedido")).toDate()) + u'.',
                  Style::C17);
    printer.printRight(line, 96, QStringLiteral("ASSINATURA DO EMITENTE: _____________________________"),
                       Style::C17);
    // The logged-in user's name goes right under the signature line.
    printer.printRight(line + 1, 96, core::session().USUARIO, Style::Bold);
    // Expiry is the invoice date plus the days, 90 when no warranty row was found. The km goes
    // through the "##,##" mask.
    if (hasWarranty)
        printer.printCentered(
            line + 3, 48,
            QStringLiteral("GARANTIA ATÉ ") + invoiced.addDays(days).toString(QStringLiteral("dd/MM/yyyy")) +
                QStringLiteral(" OU ") + formatFloat(QStringLiteral("##,##"), core::Money::whole(km)) +
                QStringLiteral(" KM"),
            Style::Bold);
    // The remark line is always printed; only its text depends on the warranty.
    printer.printCentered(line + 4, 48,
                          hasWarranty
                              ? QStringLiteral("OBSERVAÇÃO: SOMENTE GARANTIMOS O QUE ESTÁ DESCRITO NO CAMPO "
                                               "\"PRODUTOS/SERVIÇO\"")
                              : QStringLiteral("OBSERVAÇÃO: SEM GARANTIA"),
                          Style::Bold);
    // Ends the document. The preview counts as shown, so true is returned.
    printer.close();
    return true;
}

} // namespace documents
