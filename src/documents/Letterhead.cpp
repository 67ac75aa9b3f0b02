/*
 * Draws the common top of the full-page documents on a PagePrinter: the logo picture or a dash
 * line, then the company's registration and phone lines, read from the session's company record.
 */
#include "documents/Letterhead.h"

#include "core/Session.h"
#include "documents/PagePrinter.h"

#include <QFileInfo>
#include <QImage>
#include <QSqlRecord>

namespace documents {

namespace {
constexpr int kLogoLines = 18;
constexpr int kCentre = 48;
} // namespace

void dashLine(PagePrinter& printer, int line) {
    printer.print(line, 1, QString(96, u'-'));
}

void printLetterhead(PagePrinter& printer, int firstLine) {
    // bkpFolder is joined without a separator, so it has to end with one for the file to be found.
    const QString logoFile = core::session().bkpFolder + QStringLiteral("logo.bmp");
    const QImage logo = QFileInfo::exists(logoFile) ? QImage(logoFile) : QImage();
    if (!logo.isNull())
        printer.printPicture(1, 1, logo, 0, kLogoLines);
    else
        dashLine(printer, 1);

    const QSqlRecord& company = core::session().qryEmpresa;
    // Each field is the named column of the session's company record, read as text.
    const auto field = [&company](const char* name) { return company.value(QLatin1String(name)).toString(); };
    printer.printCentered(firstLine, kCentre, QStringLiteral("CNPJ: ") + field("cnpj"),
                          Style::Bold | Style::C15);
    printer.printCentered(firstLine + 1, kCentre, QStringLiteral("INSCRIÇÃO ESTADUAL: ") + field("ie"),
                          Style::C15);
    printer.printCentered(firstLine + 2, kCentre, QStringLiteral("TELEFONE: ") + field("telefone"),
                          Style::C15);
    // The mobile number is read from the "fax" column.
    printer.printCentered(firstLine + 3, kCentre, QStringLiteral("CELULAR: ") + field("fax"), Style::C15);
}

} // namespace documents
