/*
 * Prints the cancellation term of an order. A header repeated on every page shows the customer,
 * the order number and date, the page number, who printed it and when, and the column titles. Item
 * rows follow, then a footer with the total, the total in words and blank lines for the reason,
 * the requester and the signature. The order and its items are read once before printing. The
 * items use a left join, so an item whose product lacks a cadprod row still prints, with an empty
 * description. A missing order gives an empty record, whose named values read as invalid variants,
 * so the header fields are printed from those.
 */
#include "documents/CancellationTerm.h"

#include "core/Session.h"
#include "db/Clock.h"
#include "db/Database.h"
#include "documents/Format.h"
#include "documents/Letterhead.h"
#include "documents/PagePrinter.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace documents {

namespace {
// Also the page length given to PagePrinter, so body lines run up to and including 88.
constexpr int kLastLine = 88;
constexpr int kFirstBodyLine = 7;
// Dash line, total, words, then the reason seven lines lower, the requester three lower and the
// signature two lower.
constexpr int kFooterLines = 15;
} // namespace

void imprimirTermoCancelamento(qlonglong numped) {
    // Invoked at once, so the order record can be const and captured by the header callback.
    const QSqlRecord order = [numped] {
        QSqlQuery query =
            db::exec(QStringLiteral("select pedido.codcli, cadcliente.cliente, pedido.dtpedido, "
                                    "pedido.vlliquido from pedido left join cadcliente on "
                                    "cadcliente.codcli = pedido.codcli where pedido.numped = ?"),
                     {numped});
        return query.next() ? query.record() : QSqlRecord();
    }();
    const QList<QSqlRecord> items = db::rows(db::exec(
        QStringLiteral("select pedidoitens.codprod, cadprod.descricao, pedidoitens.qt, pedidoitens.punit, "
                       "pedidoitens.vlliq from pedidoitens left join cadprod on cadprod.codprod = "
                       "pedidoitens.codprod where pedidoitens.numped = ? order by pedidoitens.coditem"),
        {numped}));
    const core::Money total = core::Money::fromVariant(order.value(QStringLiteral("vlliquido")));
    // Formatted once, so every page's header shows the same print time.
    const QString printedAt = db::clock().workstationNow().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));

    PageSetup setup;
    setup.linesPerPage = kLastLine;
    setup.linesPerInch = 8;
    setup.pitch = 10;
    setup.title = QStringLiteral("TERMO DE CANCELAMENTO DE PEDIDO");
    PagePrinter printer(setup);
    // Captures by reference. This holds only while the printer lives in this function, which also
    // holds order and printedAt.
    printer.onPageHeader = [&](PagePrinter& p, int page) {
        p.printCentered(1, 48, QStringLiteral("TERMO DE CANCELAMENTO DE PEDIDO"), Style::C12);
        p.printCentered(2, 48,
                        QStringLiteral("Pedido de: ") + order.value(QStringLiteral("codcli")).toString() +
                            QStringLiteral(" - ") + order.value(QStringLiteral("cliente")).toString(),
                        Style::Bold | Style::C12);
        p.printCentered(
            3, 48,
            QStringLiteral("Número: ") + QString::number(numped) + QStringLiteral(" de ") +
                order.value(QStringLiteral("dtpedido")).toDate().toString(QStringLiteral("dd/MM/yyyy")),
            Style::C12);
        // "%1" takes this page's number; the "&page&" text is passed through as it stands.
        p.printRight(1, 96, QStringLiteral("   Página: %1 de &page&").arg(page), Style::C12);
        p.printRight(2, 96, QStringLiteral("   Impresso por: ") + core::session().USUARIO, Style::C20);
        p.printRight(3, 96, QStringLiteral("   Impresso em: ") + printedAt, Style::C20);
        const Styles titles = Style::Bold | Style::C17;
        p.print(5, 1, QStringLiteral("CODIGO"), titles);
        p.print(5, 10, QStringLiteral("DESCRIÇÃO"), titles);
        p.print(5, 70, QStringLiteral("QTDE"), titles);
        p.print(5, 80, QStringLiteral("PREÇO"), titles);
        p.print(5, 90, QStringLiteral("SUB-TOTAL"), titles);
        dashLine(p, 6);
    };
    printer.open();

    const QString money = QStringLiteral("##,##0.00");
    int line = kFirstBodyLine;
    for (const QSqlRecord& item : items) {
        printer.print(line, 1, item.value(QStringLiteral("codprod")).toString(), Style::C17);
        printer.print(line, 10, item.value(QStringLiteral("descricao")).toString().left(45), Style::C17);
        printer.print(line, 70, generalNumber(core::Money::fromVariant(item.value(QStringLiteral("qt")))),
                      Style::C17);
        printer.printValue(line, 80, money, core::Money::fromVariant(item.value(QStringLiteral("punit"))),
                           Style::C17);
        printer.printValue(line, 90, money, core::Money::fromVariant(item.value(QStringLiteral("vlliq"))),
                           Style::C17);
        if (++line > kLastLine) {
            printer.newPage();
            line = kFirstBodyLine;
        }
    }

    // The footer stays whole on one page: it goes to the next when it would run past this one.
    if (line + kFooterLines - 1 > kLastLine) {
        printer.newPage();
        line = kFirstBodyLine;
    }
    // The footer positions are all relative to this dash line: total at +1, words at +2, reason at
    // +9, requester at +12 and signature at +14.
    dashLine(printer, line);
    printer.print(line + 1, 1,
                  QStringLiteral("VALOR TOTAL: ") + formatFloat(QStringLiteral("R$ ##,##0.00"), total),
                  Style::Bold | Style::C12);
    printer.print(line + 2, 1, QStringLiteral("EXTENSO....: ") + valorPorExtenso(total),
                  Style::Italic | Style::C12);
    printer.print(line + 9, 1, QStringLiteral("MOTIVO.....:") + QString(84, u'_'), Style::C12);
    printer.print(line + 12, 1, QStringLiteral("SOLICITANTE:") + QString(51, u'_') + u' ', Style::C12);
    printer.print(line + 14, 1, QStringLiteral("ASSINATURA.:") + QString(51, u'_') + u' ', Style::C12);
    printer.close();
}

} // namespace documents
