/*
 * Prints the employee list as a paged document, one four-line block per record. The page header is
 * drawn by the onPageHeader callback on every page, and the print time is read once from the
 * server clock so every page shows the same time. The current line number is the only state the
 * loop shares with the advance lambda, which breaks the page whenever the line passes kLastLine. A
 * dashed rule follows each block unless that block ended a page.
 */
#include "registries/EmployeeListDocument.h"

#include "core/Session.h"
#include "db/Clock.h"
#include "documents/PagePrinter.h"

#include <QDateTime>

namespace registries {

namespace {

using documents::PagePrinter;
using documents::Style;

constexpr int kFirstLine = 6;
constexpr int kLastLine = 84;

// A missing or null column prints as an empty text.
QString text(const QSqlRecord& row, const char* column) {
    return row.value(QString::fromLatin1(column)).toString();
}

// A null date prints as an empty text.
QString date(const QSqlRecord& row, const char* column) {
    return row.value(QString::fromLatin1(column)).toDate().toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

void imprimirFuncionarios(const QList<QSqlRecord>& funcionarios, const QString& tipo) {
    PagePrinter printer({88, 96, 8, 12, 1, true, QStringLiteral("Relação de Funcionários")});
    // Read before the first page so the header shows one time on every page.
    const QString impresso = QStringLiteral("Impresso em: ") +
                             db::clock().serverNow().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    // Captures tipo and impresso by reference, so it must not outlive this function; the printer
    // is closed before it returns.
    printer.onPageHeader = [&tipo, &impresso](PagePrinter& p, int page) {
        p.printCentered(1, 48, QStringLiteral("RELAÇÃO DE FUNCIONÁRIOS "), Style::Bold | Style::C12);
        p.printCentered(2, 48, QStringLiteral("TIPO: ") + tipo);
        p.printRight(1, 96, QStringLiteral("Página: %1 de &page&").arg(page), Style::C20);
        p.printRight(2, 96, QStringLiteral("Impresso por: ") + core::session().USUARIO, Style::C20);
        p.printRight(3, 96, impresso, Style::C20);
        p.print(5, 1, QString(96, u'-'));
    };
    printer.open();
    int line = kFirstLine;
    // Every advance past the last line starts a new page; true when it did.
    const auto advance = [&printer, &line] {
        if (++line <= kLastLine)
            return false;
        printer.newPage();
        line = kFirstLine;
        return true;
    };
    const documents::Styles small = Style::C17;
    for (const QSqlRecord& f : funcionarios) {
        printer.print(line, 1, QStringLiteral("NOME..: ") + text(f, "nome"), small);
        printer.print(line, 45, QStringLiteral("ENDEREÇO..: ") + text(f, "endereco") + QStringLiteral(", ") +
                                    text(f, "numero"),
                      small);
        advance();
        printer.print(line, 1, QStringLiteral("BAIRRO: ") + text(f, "bairro"), small);
        printer.print(line, 45, QStringLiteral("CIDADE....: ") + text(f, "cidade") + u'-' + text(f, "uf"), small);
        advance();
        printer.print(line, 1, QStringLiteral("CPF...: ") + text(f, "cpf"), small);
        printer.print(line, 45, QStringLiteral("NASCIMENTO: ") + date(f, "dtnascimento"), small);
        printer.print(line, 75, QStringLiteral("ATIVO.....: ") + text(f, "ativo"), small | Style::Italic);
        advance();
        printer.print(line, 1, QStringLiteral("RG....: ") + text(f, "identidade"), small);
        printer.print(line, 45, QStringLiteral("FONES.....: ") + text(f, "tel1") + u'/' + text(f, "tel2") + u'/' +
                                    text(f, "tel3"),
                      small);
        // A block that ended a page needs no dashes under it.
        if (!advance()) {
            printer.print(line, 1, QString(96, u'-'));
            advance();
        }
    }
    printer.close();
}

} // namespace registries
