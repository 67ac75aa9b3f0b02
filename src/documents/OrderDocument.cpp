/*
 * Prints a service order, a budget or a warranty service on the full-page printer.
 * readServiceOrder gathers the order record, staff, reported defects, items, totals, payment
 * groups and warranty terms into a ServiceOrder, and OrderLayout draws from it without further
 * database queries. The printer's page-header hook calls startPage, which redraws the header and
 * resets the item line on each page; items fills the table from there, and footer writes fixed
 * lines at the bottom. printServiceOrder runs items and footer once per copy, and imprimirOS asks
 * for the number of copies.
 */
#include "documents/OrderDocument.h"

#include "core/Session.h"
#include "db/Codes.h"
#include "db/Database.h"
#include "documents/Format.h"
#include "documents/Letterhead.h"
#include "documents/OrderReading.h"
#include "documents/PagePrinter.h"
#include "ui/Interaction.h"

#include <QDate>
#include <QStringList>
#include <QTime>

namespace documents {

namespace {

using core::Money;

// The money mask for prices and totals: 1234.5 prints as "1.234,50".
const QString kMoney = QStringLiteral("##,##0.00");
// The warranty note sits on line 81, so the item table ends on line 80.
constexpr int kLastItemLine = 80;
// Terms of an order whose warranty type is not in the registry.
constexpr int kDefaultWarrantyDays = 90;
constexpr qlonglong kDefaultWarrantyKm = 10000;

// One payment line: the consecutive rows of one tipomoeda summed into valor, with text holding the
// currency name or a card label.
struct Installment {
    QString tipo; // tipomoeda, as the groups are formed
    QString text;
    Money valor;
};

// Everything the layout prints, read before the printer opens. dias and km keep their defaults
// when the order has no warranty type or the type is not found.
struct ServiceOrder {
    qlonglong numped = 0;
    QSqlRecord order;
    bool budget = false;
    bool warranty = false;
    bool invoiced = false;
    bool usaChassi = false;
    QString responsavel;
    QStringList tecnicos;
    QStringList orcamentistas;
    QStringList defects;
    QList<PrintedItem> items;
    Money products;
    Money services;
    Money discount;
    Money net;
    QString condicao;
    QString meio;
    QList<Installment> installments;
    int codGarantia = 0;
    int dias = kDefaultWarrantyDays;
    qlonglong km = kDefaultWarrantyKm;
};

QString dateText(const QVariant& value) {
    return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
}

QString timeText(const QVariant& value) {
    return value.toTime().toString(QStringLiteral("hh:mm:ss"));
}

// 42 in 8 digits gives "00000042"; a longer value is kept whole.
QString zeroPadded(qlonglong value, int digits) {
    return QStringLiteral("%1").arg(value, digits, 10, QChar(u'0'));
}

// Names of the staff linked to the order in the given role, in name order.
QStringList staffNames(qlonglong numped, const QString& tipo) {
    QSqlQuery query =
        db::exec(QStringLiteral("select cadfunc.nome from tecnicos "
                                "join cadfunc on cadfunc.codfunc = tecnicos.codfunc "
                                "where tecnicos.numped = ? and tecnicos.tipo = ? order by cadfunc.nome"),
                 {numped, tipo});
    QStringList names;
    while (query.next())
        names << query.value(0).toString();
    return names;
}

QStringList defectLines(qlonglong numped) {
    QSqlQuery query =
        db::exec(QStringLiteral("select problemaitens.descricao, cadfunc.nome from problemaitens "
                                "left join cadfunc on cadfunc.codfunc = problemaitens.codusurFim "
                                "and cadfunc.ativo = 'S' "
                                "where problemaitens.numped = ? order by problemaitens.codproblema"),
                 {numped});
    QStringList lines;
    while (query.next()) {
        // One printed line per defect, however the description was typed.
        QString line = QStringLiteral("%1 - %2")
                           .arg(lines.size() + 1)
                           .arg(query.value(0).toString().replace(u'\r', u' ').replace(u'\n', u' '));
        // The mechanic is added only when the join finds an active employee for codusurFim.
        if (!query.value(1).isNull())
            line += QStringLiteral(" >>> MECÂNICO: ") + query.value(1).toString();
        lines << line;
    }
    return lines;
}

QList<Installment> installments(qlonglong numped) {
    QSqlQuery query =
        db::exec(QStringLiteral("select parcelamento.tipomoeda, parcelamento.valor, cadmoeda.moeda "
                                "from parcelamento "
                                "left join cadmoeda on cadmoeda.codmoeda = parcelamento.codmoeda "
                                "where parcelamento.numped = ? "
                                "order by parcelamento.tipomoeda, parcelamento.id"),
                 {numped});
    // Grouped here rather than by SQL so the amounts are summed without binary fractions.
    QList<Installment> groups;
    while (query.next()) {
        const QString tipo = query.value(0).toString();
        const Money valor = Money::fromVariant(query.value(1));
        // Rows come ordered by tipomoeda, so equal types are adjacent and only the last group
        // needs checking: cc 100, cc 50 and then another type give one card group of 150 and a new
        // group.
        if (!groups.isEmpty() && groups.last().tipo.compare(tipo, Qt::CaseInsensitive) == 0) {
            groups.last().valor += valor;
            continue;
        }
        // A group's text comes from its first row and is replaced by a fixed label for cc and cd.
        QString text = query.value(2).toString();
        if (tipo.compare(QStringLiteral("cc"), Qt::CaseInsensitive) == 0)
            text = QStringLiteral("CARTÃO DE CRÉDITO");
        else if (tipo.compare(QStringLiteral("cd"), Qt::CaseInsensitive) == 0)
            text = QStringLiteral("CARTÃO DE DÉBITO");
        groups << Installment{tipo, text, valor};
    }
    return groups;
}

bool readServiceOrder(qlonglong numped, ServiceOrder& o) {
    o.numped = numped;
    o.order = readOrderWithCustomer(numped);
    // An empty record means the order was not found; o is then only partly filled and is not
    // printed.
    if (o.order.isEmpty())
        return false;
    o.budget = columnText(o.order, QStringLiteral("tipopedido")) == codes::tipopedido::Orcamento;
    o.warranty = columnText(o.order, QStringLiteral("osgarantia")) == codes::Sim;
    o.invoiced = o.order.value(QStringLiteral("dtfatura")).toDate().isValid();
    // UsaChassi in the first paramgerais row decides whether the header shows the chassis or the
    // plate.
    o.usaChassi =
        db::scalar(QStringLiteral("select UsaChassi from paramgerais limit 1")).toString() == codes::Sim;
    o.responsavel = db::scalar(QStringLiteral("select nome from cadfunc where codfunc = ?"),
                               {o.order.value(QStringLiteral("codfunc"))})
                        .toString();
    o.tecnicos = staffNames(numped, codes::tecnico::Tecnico);
    o.orcamentistas = staffNames(numped, codes::tecnico::Orcamentista);
    o.defects = defectLines(numped);
    o.items = readItems(numped);
    Money sum;
    for (const PrintedItem& item : o.items) {
        // The total sums every item, but the two subtotals count only their revenda types, so an
        // item of any other type shows in the total and in neither subtotal.
        sum += item.vlliq;
        if (item.revenda == codes::produto::Mercadoria)
            o.products += item.vlliq;
        else if (item.revenda == codes::produto::Servico)
            o.services += item.vlliq;
    }
    o.discount = Money::fromVariant(o.order.value(QStringLiteral("vldesconto")));
    // Items of 300 and 200 with a discount of 50 give a net of 450.
    o.net = sum - o.discount;
    o.condicao = db::scalar(QStringLiteral("select Descricao from cadformapagamento where CodForma = ?"),
                            {o.order.value(QStringLiteral("CodForma"))})
                     .toString();
    o.meio = db::scalar(QStringLiteral("select moeda from cadmoeda where codmoeda = ?"),
                        {o.order.value(QStringLiteral("CodMoeda"))})
                 .toString();
    o.installments = installments(numped);
    o.codGarantia = o.order.value(QStringLiteral("codGarantia")).toInt();
    if (o.codGarantia != 0) {
        QSqlQuery terms =
            db::exec(QStringLiteral("select Dias, Kilometragem from cadgarantia where CodGarantia = ?"),
                     {o.codGarantia});
        // With no matching row the default days and km stay.
        if (terms.next()) {
            o.dias = terms.value(0).toInt();
            o.km = terms.value(1).toLongLong();
        }
    }
    return true;
}

// Draws one ServiceOrder on a PagePrinter; both are held by reference and must outlive the layout.
// m_line is the next item line, and m_itemsOnPage counts the items on the current page.
class OrderLayout {
public:
    OrderLayout(PagePrinter& printer, const ServiceOrder& order) : p(printer), o(order) {}

    // Called from the printer's page-header hook, so each new page gets the header and the item
    // list restarts below it.
    void startPage() {
        m_line = header();
        m_itemsOnPage = 0;
    }
    void items(bool prices);
    void footer(int copy);

private:
    int header();
    int names(int line, const QString& label, const QStringList& names);
    // A bold label and its value on the same line.
    void labelled(int line, int column, const QString& label, int valueColumn, const QString& text) {
        p.print(line, column, label, Style::Bold);
        p.print(line, valueColumn, text);
    }
    QString value(const QString& column) const { return columnText(o.order, column); }

    PagePrinter& p;
    const ServiceOrder& o;
    int m_line = 1;
    int m_itemsOnPage = 0;
};

// Prints the bold label and the names one per line at column 14, starting on the label's line;
// returns the next free line, which is one past the label when the list is empty.
int OrderLayout::names(int line, const QString& label, const QStringList& list) {
    p.print(line, 1, label, Style::Bold);
    if (list.isEmpty())
        return line + 1;
    for (const QString& name : list)
        p.print(line++, 14, name);
    return line;
}

int OrderLayout::header() {
    printLetterhead(p, 1);
    // Warranty takes precedence over invoiced; an order that is neither is titled as a budget.
    const QString title = o.warranty   ? QStringLiteral("SERVIÇO EM GARANTIA Nº")
                          : o.invoiced ? QStringLiteral("ORDEM DE SERVIÇO Nº")
                                       : QStringLiteral("ORÇAMENTO Nº");
    p.printRight(1, 96, title + zeroPadded(o.numped, 8), Style::Bold | Style::C12);
    p.printRight(2, 96,
                 QStringLiteral("DATA/HORA...: ") + dateText(o.order.value(QStringLiteral("dtpedido"))) +
                     QStringLiteral(" - ") + timeText(o.order.value(QStringLiteral("HrPedido"))),
                 Style::C17);
    // The delivery forecast is shown only for orders that are neither budgets nor warranty
    // services.
    if (!o.budget && !o.warranty) {
        p.printRight(3, 96,
                     QStringLiteral("PREV.ENTREGA: ") +
                         dateText(o.order.value(QStringLiteral("dtprevisao"))) + QStringLiteral(" - ") +
                         timeText(o.order.value(QStringLiteral("HrPrevEntrega"))),
                     Style::C17);
    }
    p.printRight(4, 96, QStringLiteral("IMPRESSO POR: ") + core::session().USUARIO, Style::C17);
    dashLine(p, 5);

    labelled(6, 1, QStringLiteral("COD. CLIENTE:"), 14,
             zeroPadded(o.order.value(QStringLiteral("codcli")).toLongLong(), 7));
    labelled(7, 1, QStringLiteral("NOME CLIENTE:"), 14, value(QStringLiteral("nomecliente")));
    labelled(7, 70, QStringLiteral("TELEFONES:"), 81, value(QStringLiteral("tel1")));
    labelled(8, 1, QStringLiteral("ENDEREÇO....:"), 14, value(QStringLiteral("endereco")));
    p.print(8, 81, value(QStringLiteral("tel2")));
    // Empty parts still keep their " - " separators.
    p.print(9, 14,
            QStringList{value(QStringLiteral("cidade")), value(QStringLiteral("uf")),
                        value(QStringLiteral("cep")), value(QStringLiteral("bairro"))}
                .join(QStringLiteral(" - ")));
    p.print(9, 81, value(QStringLiteral("tel3")));
    dashLine(p, 10);

    if (o.usaChassi)
        labelled(11, 1, QStringLiteral("CHAS.:"), 8, value(QStringLiteral("numchassi")));
    else
        labelled(11, 1, QStringLiteral("PLACA:"), 8, value(QStringLiteral("placa")));
    labelled(11, 35, QStringLiteral("MARCA:"), 42, value(QStringLiteral("Marca")));
    labelled(11, 70, QStringLiteral("MODELO:"), 78, value(QStringLiteral("modelo")));
    labelled(12, 1, QStringLiteral("COR..:"), 8, value(QStringLiteral("Cor")));
    const QString fabricacao = value(QStringLiteral("AnoFabticacao")).trimmed();
    // The year shows as ano, then '/' and the fabrication year when that is not blank.
    labelled(12, 35, QStringLiteral("ANO..:"), 42,
             value(QStringLiteral("ano")) + (fabricacao.isEmpty() ? QString() : u'/' + fabricacao));
    labelled(12, 70, QStringLiteral("KM....:"), 78, value(QStringLiteral("kilometragem")));
    dashLine(p, 13);

    // Every range comes from the trimmed text, so leading blanks cost no characters, and the
    // remarks are printed to their end.
    constexpr int kRemarksWidth = 118;
    const QString remarks = value(QStringLiteral("obs1")).trimmed();
    p.print(14, 1, QStringLiteral("OBSERVACOES:"), Style::Bold);
    p.print(14, 14, remarks.left(kRemarksWidth), Style::C17);
    int line = 15;
    for (qsizetype start = kRemarksWidth; start < remarks.size(); start += kRemarksWidth) {
        const QString range = remarks.mid(start, kRemarksWidth);
        if (!range.trimmed().isEmpty())
            p.print(line++, 14, range, Style::C17);
    }
    dashLine(p, line++);

    labelled(line++, 1, QStringLiteral("RESPONSÁVEL.:"), 14, o.responsavel);
    line = names(line, QStringLiteral("TÉCNICO.....:"), o.tecnicos);
    line = names(line, QStringLiteral("ORÇAMENTISTA:"), o.orcamentistas);

    if (!o.defects.isEmpty()) {
        dashLine(p, line++);
        p.print(line++, 1, QStringLiteral("DEFEITOS RELATADOS:"), Style::Bold | Style::C12);
        // A blank line between the heading and the defects.
        ++line;
        for (const QString& defect : o.defects)
            p.print(line++, 1, defect, Style::C17);
    }

    dashLine(p, line++);
    const Styles titles = Style::Bold | Style::C15;
    p.print(line, 1, QStringLiteral("CÓDIGO"), titles);
    p.print(line, 10, QStringLiteral("DESCRIÇÃO"), titles);
    p.print(line, 50, QStringLiteral("UND"), titles);
    p.print(line, 55, QStringLiteral("QTDE"), titles);
    // Budgets get no price headings; items leaves those columns empty for them too.
    if (!o.budget) {
        p.print(line, 80, QStringLiteral("VL.UNIT."), titles);
        p.print(line, 90, QStringLiteral("VL. TOTAL"), titles);
    }
    dashLine(p, ++line);
    // The first item line is the one after the dash under the headings.
    return line + 1;
}

void OrderLayout::items(bool prices) {
    for (const PrintedItem& item : o.items) {
        // A page that the header alone fills still takes one line, or the list would never end.
        if (m_line > kLastItemLine && m_itemsOnPage > 0)
            p.newPage();
        // The page break relies on onPageHeader, set in printServiceOrder, to reset m_line through
        // startPage; between copies m_line is reset the same way by the newPage in
        // printServiceOrder.
        p.print(m_line, 1, zeroPadded(item.codprod.toLongLong(), 5), Style::C17);
        p.print(m_line, 10, item.descricao.left(45), Style::C17);
        p.print(m_line, 50, item.und, Style::C17);
        // The quantity is right-aligned to end at column 58.
        p.printRight(m_line, 58, quantityText(item.qt), Style::C17);
        if (prices) {
            p.printValue(m_line, 80, kMoney, item.punit, Style::C17);
            p.printValue(m_line, 90, kMoney, item.vlliq, Style::C17);
        }
        ++m_line;
        ++m_itemsOnPage;
    }
}

void OrderLayout::footer(int copy) {
    if (o.budget) {
        p.printCentered(90, 48, QStringLiteral("ORÇAMENTO VÁLIDO POR 10 DIAS"), Style::Bold);
        dashLine(p, 91);
        return;
    }
    if (o.warranty) {
        dashLine(p, 91);
        return;
    }
    const Styles bold12 = Style::Bold | Style::C12;

    if (o.codGarantia != 0) {
        p.printCentered(
            81, 48,
            QStringLiteral(
                "OBSERVAÇÃO: SOMENTE GARANTIMOS O QUE ESTÁ DESCRITO NO CAMPO \"PRODUTOS/SERVIÇOS\""),
            Style::Bold);
        // The km limit with thousands points: 10000 gives "10.000".
        const QString km = formatFloat(QStringLiteral("##,##"), Money::whole(o.km));
        const QDate invoice = o.order.value(QStringLiteral("dtfatura")).toDate();
        const QString until =
            o.invoiced ? dateText(invoice.addDays(o.dias)) : zeroPadded(o.dias, 2) + QStringLiteral(" DIAS");
        p.printCentered(82, 48, QStringLiteral("GARANTIA ATÉ %1 OU %2 KM").arg(until, km), Style::Bold);
    } else {
        p.printCentered(81, 48, QStringLiteral("OBSERVAÇÃO: SEM GARANTIA"), Style::Bold);
    }

    dashLine(p, 83);
    const std::pair<const char*, Money> totals[] = {
        {"VL. PRODUTOS.:", o.products},
        {"VL. SERVIÇOS.:", o.services},
        {"VL. DESCONTO.:", o.discount},
        {"VL. TOTAL....:", o.net},
    };
    int line = 84;
    for (const auto& [label, amount] : totals) {
        p.print(line, 70, QString::fromUtf8(label), bold12);
        p.printValue(line, 87, kMoney, amount, bold12);
        ++line;
    }

    p.print(84, 1, QStringLiteral("CONDIÇÃO DE PAGAMENTO.:"), bold12);
    p.print(84, 25, o.condicao, bold12);
    p.print(85, 1, QStringLiteral("FORMAS DE PAGAMENTO....:"), bold12);
    if (copy == 2)
        p.print(86, 1, QStringLiteral("VALOR..................:"), bold12);
    if (o.installments.isEmpty())
        p.print(85, 25, o.meio, bold12);
    line = 86;
    // Each group goes one per line from 86, with its label cut to 20 characters and its amount at
    // column 18.
    for (const Installment& installment : o.installments) {
        p.print(line, 1, installment.text.left(20), bold12);
        p.printValue(line, 18, kMoney, installment.valor, bold12);
        ++line;
    }

    // The signature of the company copy moves up one line, to 88.
    const int signature = copy == 2 ? 88 : 89;
    p.print(signature, 1, QStringLiteral("_______________________________________"), bold12);
    p.print(signature + 1, 1, QStringLiteral("ASSINATURA DO CLIENTE"), bold12);
    p.printCentered(90, 48, copy == 2 ? QStringLiteral("2ª VIA EMPRESA") : QStringLiteral("1ª VIA CLIENTE"),
                    Style::Bold);
    dashLine(p, 91);
}

} // namespace

// Prints one or two copies of the order. The order is read first, so a missing order opens no
// print job.
void printServiceOrder(qlonglong numped, int copies) {
    const db::Action action(QStringLiteral("Imprimir OS"));
    ServiceOrder order;
    // An order deleted meanwhile has nothing left to print; the list shows it gone at its next refresh.
    if (!readServiceOrder(numped, order))
        return;

    PageSetup setup;
    // 92 lines of 96 columns: the page that header and footer address by fixed line numbers.
    setup.linesPerPage = 92;
    setup.columns = 96;
    setup.linesPerInch = 8;
    setup.pitch = 12;
    setup.removeAccents = true;
    setup.title = QStringLiteral("Impressão de OS");
    PagePrinter printer(setup);
    OrderLayout layout(printer, order);
    // The hook captures layout by reference; layout lives until close at the end of this function.
    printer.onPageHeader = [&layout](PagePrinter&, int) { layout.startPage(); };
    printer.open();

    // A budget is never handed over in two copies.
    const int printed = !order.budget && copies == 2 ? 2 : 1;
    for (int copy = 1; copy <= printed; ++copy) {
        // Each further copy starts on a new page, where the hook redraws the header.
        if (copy > 1)
            printer.newPage();
        // The customer's copy of a warranty order shows no prices; the company's copy does.
        layout.items(!order.budget && (copy > 1 || !order.warranty));
        layout.footer(copy);
    }
    printer.close();
}

// Asks for the number of copies, with "1" offered. A cancelled dialog counts as "1" and prints one
// copy; text that is not a number shows an error, 3 or more shows a warning, and nothing is
// printed then.
void imprimirOS(qlonglong numped) {
    const std::optional<QString> answer = ui::interaction().inputText(
        QStringLiteral("Quantidade de Vias"), QStringLiteral("Informe a quantidade de vias a ser impressa:"),
        QStringLiteral("1"));
    bool number = false;
    const int copies = answer.value_or(QStringLiteral("1")).trimmed().toInt(&number);
    if (!number) {
        ui::showError(QStringLiteral("Permitido somente números!"));
        return;
    }
    // Values below 1 are passed on, and printServiceOrder prints them as one copy.
    if (copies >= 3) {
        ui::interaction().message(QStringLiteral("Atenção"), QStringLiteral("Digite o valor 1 ou 2"),
                                  ui::Icon::Warning);
        return;
    }
    printServiceOrder(numped, copies);
}

} // namespace documents
