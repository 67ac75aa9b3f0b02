/*
 * Prints the two budget documents of a service order through PagePrinter. imprimirOrcamento asks
 * the user first, then prints a 33-line sheet with the customer, the vehicle and blank rows for
 * the workshop to fill in; the page-end callback draws its title and order number.
 * imprimirOrcamentoComValor prints 88-line pages with the customer, the total in figures and
 * words, the vehicle and each item. On later pages the header callback redraws the letterhead, and
 * a footer is kept whole. Both read the order with readOrderWithCustomer and return without
 * printing when it is gone, each inside a db::Action named for the document.
 */
#include "documents/BudgetDocuments.h"

#include "core/Session.h"
#include "db/Clock.h"
#include "db/Codes.h"
#include "db/Database.h"
#include "documents/Format.h"
#include "documents/Letterhead.h"
#include "documents/OrderReading.h"
#include "documents/PagePrinter.h"
#include "ui/Interaction.h"
#include "ui/TextHelpers.h"

#include <QDateTime>

namespace documents {

namespace {

using core::Money;

const QString kCaption = QStringLiteral("Atenção");
const QString kMoney = QStringLiteral("##,##0.00");

// Both documents use 96 columns at pitch 12 with accents removed. They differ in page length: 33
// lines at 6 lpi (5.5 inches) for the sheet, and 88 lines at 8 lpi (11 inches) for the budget with
// values.
PageSetup pageSetup(int lines, int linesPerInch, const QString& title) {
    PageSetup setup;
    setup.linesPerPage = lines;
    setup.columns = 96;
    setup.linesPerInch = linesPerInch;
    setup.pitch = 12;
    setup.removeAccents = true;
    setup.title = title;
    return setup;
}

// Fixed layout by line number: customer on 5, vehicle on 7, remark on 9, print time on 10, the
// evaluation grid on 12 to 21, totals on 23 and 24, and the signature block on 26 to 30.
void printSheet(PagePrinter& p, const QSqlRecord& order) {
    const Styles c17 = Style::C17;
    p.print(5, 1, QStringLiteral("CLIENTE: ") + columnText(order, QStringLiteral("nomecliente")), c17);
    p.print(5, 40, QStringLiteral("BAIRRO: ") + columnText(order, QStringLiteral("bairro")), c17);
    p.print(5, 65, QStringLiteral("FONE: ") + columnText(order, QStringLiteral("tel1")), c17);
    p.printCentered(7, 1, QStringLiteral("DADOS DO VEÍCULO:"), Style::Bold | Style::C17);
    p.printCentered(7, 40, QStringLiteral("MODELO: ") + columnText(order, QStringLiteral("modelo")), c17);
    p.printCentered(7, 60, QStringLiteral("PLACA: ") + columnText(order, QStringLiteral("placa")), c17);
    p.printCentered(9, 60, QStringLiteral("Observação: ") + columnText(order, QStringLiteral("obs1")), c17);
    // The print time is taken from the workstation clock when the sheet is drawn, not from the
    // order.
    const QDateTime now = db::clock().workstationNow();
    p.print(10, 1,
            QStringLiteral("Impresso em: %1 às %2.")
                .arg(now.date().toString(QStringLiteral("dd/MM/yyyy")),
                     now.time().toString(QStringLiteral("HH:mm:ss"))),
            c17);

    p.print(12, 1,
            QStringLiteral("AVALIAÇÃO INTERNA DA OFICINA  :  TIPO   QTDE    DECRIÇÃO / CÓDIGO        VALOR"),
            Style::C12);
    for (int line = 13; line <= 21; ++line)
        p.print(line, 1,
                QStringLiteral(
                    "______________________________:_______-_______-_______________________-_________"));
    p.print(
        23, 1,
        QStringLiteral("      MÃO DE OBRA      :      MATERIAL      :      SERVIÇO      :      TOTAL    "));
    p.print(
        24, 1,
        QStringLiteral("_______________________:____________________:___________________:_______________"));
    p.print(26, 1, QStringLiteral("[____] X MINIMA     :  PREVISÃO [____] DIAS"));
    p.print(
        27, 1,
        QStringLiteral("[____] X MEDIA      :  TECNICO  [___________________]  _________________________"));
    p.print(
        28, 1,
        QStringLiteral("[____] X MAXIMA     :  RESPONS. [___________________]  ASSINATURA DO(A) CLIENTE"));
    p.print(
        30, 1,
        QStringLiteral("OBSERVAÇÃO DO SERVICO:__________________________________________________________"));
}

// The page header of the budget with values: letterhead and the document's name and number.
void valuesHeader(PagePrinter& p, qlonglong numped) {
    printLetterhead(p, 2);
    // Right-aligned at column 96, the last column of the 96-column setup, so the name and number
    // end at the right margin.
    p.printRight(2, 96, QStringLiteral("ORÇAMENTO DA \"OS\""), Style::Bold | Style::C12);
    p.printRight(3, 96, QString::number(numped), Style::Bold | Style::C12);
}

} // namespace

// The question comes before any database read, so a "no" costs nothing.
void imprimirOrcamento(qlonglong numped) {
    if (!ui::interaction().question(kCaption, QStringLiteral("Deseja imprimir o orçamento?")))
        return;
    const db::Action action(QStringLiteral("Imprimir orçamento"));
    const QSqlRecord order = readOrderWithCustomer(numped);
    // An order deleted meanwhile has nothing left to print.
    if (order.isEmpty())
        return;
    // Only the value codes::Sim in osgarantia selects the factory-warranty title; any other value,
    // empty included, prints "ORÇAMENTO".
    const QString title = columnText(order, QStringLiteral("osgarantia")) == codes::Sim
                              ? QStringLiteral("GARANTIA DE FÁBRICA")
                              : QStringLiteral("ORÇAMENTO");

    // Titled as the budget with values: the title is also the name of the PDF the user saves or sends.
    PagePrinter printer(pageSetup(33, 6, QStringLiteral("Orçamento")));
    // Captures title by reference. This is safe only because the printer and its callback end
    // inside this function, before title does.
    printer.onPageEnd = [&title, numped](PagePrinter& p, int) {
        p.print(1, 1, title, Style::Bold | Style::C12);
        p.box(2, 53, 4, 80, true);
        p.printCentered(3, 65, QStringLiteral("NÚMERO DA OS: %1").arg(numped), Style::Bold);
    };
    printer.open();
    printSheet(printer, order);
    printer.close();
}

void imprimirOrcamentoComValor(qlonglong numped) {
    const db::Action action(QStringLiteral("Imprimir orçamento com valor"));
    const QSqlRecord order = readOrderWithCustomer(numped);
    if (order.isEmpty())
        return;
    const QList<PrintedItem> items = readItems(numped);
    if (items.isEmpty()) {
        ui::interaction().message(
            kCaption,
            QStringLiteral("Esta \"OS\" está sem produtos ou serviços informados, por favor, "
                           "introduza-os e depois tente de novo"),
            ui::Icon::Information);
        return;
    }
    if (columnText(order, QStringLiteral("osgarantia")) == codes::Sim) {
        ui::interaction().message(
            kCaption,
            QStringLiteral("Esta \"OS\" está em garantia, portanto, não posso impimir um orçamento"),
            ui::Icon::Information);
        return;
    }
    // The printed total is the order's vlliquido, not a sum of the listed items.
    const Money total = Money::fromVariant(order.value(QStringLiteral("vlliquido")));
    // The session's company record supplies the city for the place-and-date line of the footer.
    const QSqlRecord& empresa = core::session().qryEmpresa;

    PagePrinter printer(pageSetup(88, 8, QStringLiteral("Orçamento")));
    printer.onPageHeader = [numped](PagePrinter& p, int) { valuesHeader(p, numped); };
    printer.open();
    PagePrinter& p = printer;
    const Styles c12 = Style::C12;
    const Styles bold12 = Style::Bold | Style::C12;
    p.print(9, 1,
            QStringLiteral("INFORMAMOS QUE O ORÇAMENTO DO(A) SR(A): ") +
                columnText(order, QStringLiteral("nomecliente")),
            c12);
    p.print(10, 1,
            QStringLiteral("ENDEREÇO: ") + columnText(order, QStringLiteral("endereco")) + u' ' +
                columnText(order, QStringLiteral("bairro")),
            c12);
    p.print(11, 1,
            QString(10, u' ') + columnText(order, QStringLiteral("cidade")) + QStringLiteral(" - ") +
                columnText(order, QStringLiteral("uf")),
            c12);
    p.print(13, 1,
            QStringLiteral("CUSTARÁ A IMPORTÂNCIA DE: ") + formatFloat(QStringLiteral("R$ ##,##0.00"), total),
            bold12);
    // The amount in words has its accents removed and is upper-cased, then ends with a period.
    p.print(14, 1,
            QStringLiteral("EXTENSO: ") + ui::RetiraAcentuacao(valorPorExtenso(total)).toUpper() + u'.',
            Style::Italic | Style::C12);

    p.print(16, 1, QStringLiteral("REFERENTE AO CONSERTO DE UM VEÍCULO:"), Style::Normal);
    p.print(17, 1, QStringLiteral("PLACA:"), bold12);
    p.print(17, 14, columnText(order, QStringLiteral("placa")), c12);
    p.print(17, 35, QStringLiteral("MARCA:"), bold12);
    p.print(17, 45, columnText(order, QStringLiteral("Marca")), c12);
    p.print(17, 65, QStringLiteral("MODELO:"), bold12);
    p.print(17, 73, columnText(order, QStringLiteral("modelo")), c12);

    p.print(19, 1, QStringLiteral("SERVIÇOS E PEÇAS UTILIZADOS NO CONSERTO:"), Style::Bold | Style::Italic);
    p.print(20, 1, QStringLiteral("CÓDIGO"), bold12);
    p.print(20, 15, QStringLiteral("PRODUTO/SERVIÇO"), bold12);
    p.printRight(20, 76, QStringLiteral("QTDE"), bold12);
    p.printRight(20, 86, QStringLiteral("PR.UNIT"), bold12);
    p.printRight(20, 96, QStringLiteral("TOTAL"), bold12);

    // Pages after the first hold only the letterhead above the items.
    constexpr int kFirstLineAfterHeader = 7;
    constexpr int kLastLine = 88;
    int line = 22;
    for (const PrintedItem& item : items) {
        if (line > kLastLine) {
            p.newPage();
            line = kFirstLineAfterHeader;
        }
        p.print(line, 1, item.codprod, c12);
        // The description is cut to 45 characters. The three numbers are padded to 9 characters
        // and right-aligned at columns 76, 86 and 96 under their headings.
        p.print(line, 15, item.descricao.left(45), c12);
        p.printRight(line, 76, padLeft(quantityText(item.qt), 9), c12);
        p.printRight(line, 86, padLeft(formatFloat(kMoney, item.punit), 9), c12);
        p.printRight(line, 96, padLeft(formatFloat(kMoney, item.vlliq), 9), c12);
        ++line;
    }

    // Only a tipopedido equal to codes::tipopedido::Orcamento adds the "valid for 10 days" line,
    // which makes the footer one line longer.
    const bool budget = columnText(order, QStringLiteral("tipopedido")) == codes::tipopedido::Orcamento;
    // The total, the signature and the validity stay together and inside the page.
    const int footerLines = budget ? 7 : 6;
    if (line + footerLines - 1 > kLastLine) {
        p.newPage();
        line = kFirstLineAfterHeader - 1;
    }
    line += 1;
    p.print(line, 76, QStringLiteral("TOTAL:"), bold12);
    p.printRight(line, 96, padLeft(formatFloat(kMoney, total), 9), bold12);
    line += 3;
    p.print(line, 1,
            columnText(empresa, QStringLiteral("cidade")) + QStringLiteral(", ") +
                db::clock().workstationNow().date().toString(QStringLiteral("dd/MM/yyyy")),
            c12);
    p.printRight(line, 96, QStringLiteral("ASSINATUTA DO EMITENTE: _____________________________"), c12);
    // The issuing user's name goes on the line right under the signature line.
    p.printRight(++line, 96, core::session().USUARIO, Style::Bold);
    if (budget)
        p.printCentered(++line, 48, QStringLiteral("ORÇAMENTO VÁLIDO POR 10 DIAS"), Style::Bold);
    printer.close();
}

} // namespace documents
