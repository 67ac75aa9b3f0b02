/*
 * Exercises PagePrinter on its own: each test builds a grid of 88 lines and 96 columns at 8 lines
 * per inch and pitch 12, writes through print, printCentered, printRight, printValue or box,
 * exports a PDF to a temporary folder and reads it back with PdfGrid. Positions are compared as
 * fractional columns, within 0.15 of a column. The tests cover placement and alignment, refusal of
 * cells off the grid, width per style, accent removal, page events with the &page& count, export
 * failures and the letterhead. open comes before any printing; close runs the last page's end
 * event and then hands the PDF to the preview.
 */
#include "PdfGrid.h"
#include "ScriptedInteraction.h"
#include "core/Session.h"
#include "documents/Letterhead.h"
#include "documents/PagePrinter.h"

#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlField>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

using core::Money;
using documents::PagePrinter;
using documents::PageSetup;
using documents::Style;
using documents::Styles;
using testing::PdfGrid;
using testing::ScriptedInteraction;

// Registers Styles so it can be a column in QTest data tables.
Q_DECLARE_METATYPE(documents::Styles)

namespace {

// The receipt's grid: 88 lines at 8 per inch, pitch 12; the title becomes both the PDF title and
// the preview title.
PageSetup receiptSetup() {
    PageSetup setup;
    setup.linesPerPage = 88;
    setup.linesPerInch = 8;
    setup.pitch = 12;
    setup.title = QStringLiteral("Recibo");
    return setup;
}

// Writes the printer's pages to a PDF in the folder and reads them back.
PdfGrid exported(const PagePrinter& printer, const QTemporaryDir& folder) {
    const QString pdf = folder.filePath(QStringLiteral("doc.pdf"));
    // QVERIFY returns from the function it is in, so it sits in a void lambda; after a failed
    // export the grid is still built from whatever is on disk.
    [&] { QVERIFY(printer.exportPdf(pdf)); }();
    return PdfGrid(pdf, printer.setup());
}

// Allowed distance, in columns, between a measured x and the expected one.
constexpr double kTolerance = 0.15;

} // namespace

class TstPagePrinter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void positions_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<Styles>("styles");
        QTest::addColumn<QString>("found");
        QTest::addColumn<double>("x");
        QTest::newRow("plain") << "print" << 9 << 1 << "RECEBEMOS" << Styles() << "RECEBEMOS" << 1.0;
        QTest::newRow("plain inside")
            << "print" << 21 << 50 << "PR.UNIT" << Styles(Style::C15) << "PR.UNIT" << 50.0;
        QTest::newRow("last column") << "print" << 88 << 96 << "X" << Styles() << "X" << 96.0;
        // Centred on 48: CNPJ: 12 is 8 columns wide, so it starts at 48 - 8/2 = 44; the search
        // matches its first word.
        QTest::newRow("centred") << "centred" << 2 << 48 << "CNPJ: 12" << Styles(Style::Bold)
                                 << "CNPJ:" << 44.0;
        // 17 letters at C17 on pitch 12 take 17 × 12/17 = 12 columns, so the start is 48 - 6 = 42.
        QTest::newRow("centred condensed") << "centred" << 3 << 48 << "ABCDEFGHIJKLMNOPQ"
                                           << Styles(Style::C17) << "ABCDEFGHIJKLMNOPQ" << 42.0;
        // Centring 8 letters on column 2 would start at -2; the start is clamped to column 1.
        QTest::newRow("centred clamped")
            << "centred" << 4 << 2 << "ABCDEFGH" << Styles() << "ABCDEFGH" << 1.0;
        // Right-aligned text ends at its column: 6 letters at C12 on pitch 12 start at 96 - 6 =
        // 90.
        QTest::newRow("right") << "right" << 2 << 96 << "RECIBO" << Styles(Style::Bold | Style::C12)
                               << "RECIBO" << 90.0;
        // 6 letters at C15 are 6 × 12/15 = 4.8 columns, so the start is 74 - 4.8 = 69.2.
        QTest::newRow("right condensed")
            << "right" << 30 << 74 << "150,00" << Styles(Style::C15) << "150,00" << 74 - 6 * 12.0 / 15;
        // Ending at column 3 with 6 letters would start before column 1, so the start is clamped
        // to 1.
        QTest::newRow("right clamped") << "right" << 5 << 3 << "ABCDEF" << Styles() << "ABCDEF" << 1.0;
        // The value is padded to the mask's 9 characters: 150,00 has 6, so it starts at 80 + 3 =
        // 83.
        QTest::newRow("value padded") << "value" << 40 << 80 << "##,##0.00" << Styles() << "150,00" << 83.0;
        // With a prefix the mask has 12 characters and R$ 150,00 has 9, so it starts at 1 + 3 = 4.
        QTest::newRow("value with prefix")
            << "value" << 13 << 1 << "R$ ##,##0.00" << Styles() << "R$ 150,00" << 4.0;
    }
    void positions() {
        QFETCH(QString, kind);
        QFETCH(int, line);
        QFETCH(int, column);
        QFETCH(QString, text);
        QFETCH(Styles, styles);
        QFETCH(QString, found);
        QFETCH(double, x);
        QTemporaryDir folder;
        PagePrinter printer(receiptSetup());
        printer.open();
        if (kind == u"print")
            printer.print(line, column, text, styles);
        else if (kind == u"centred")
            printer.printCentered(line, column, text, styles);
        else if (kind == u"right")
            printer.printRight(line, column, text, styles);
        else
            printer.printValue(line, column, text, Money::whole(150), styles);
        const PdfGrid grid = exported(printer, folder);
        QVERIFY2(grid.error().isEmpty(), qPrintable(grid.error()));
        const auto pos = grid.find(found);
        QVERIFY2(pos, qPrintable(grid.dump()));
        QCOMPARE(pos->page, 1);
        QCOMPARE(pos->line, line);
        QVERIFY2(std::abs(pos->x - x) < kTolerance, qPrintable(QString::number(pos->x)));
    }

    void outOfGridIsRefused_data() {
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("column");
        // Lines run 1 to 88 and columns 1 to 96; each row breaks exactly one bound.
        QTest::newRow("line 0") << 0 << 10;
        QTest::newRow("line 1000") << 1000 << 10;
        QTest::newRow("column 0") << 10 << 0;
        QTest::newRow("column past the grid") << 10 << 97;
    }
    void outOfGridIsRefused() {
        QFETCH(int, line);
        QFETCH(int, column);
        QTemporaryDir folder;
        PagePrinter printer(receiptSetup());
        printer.open();
        // A valid print comes first, so the export has content and a missing RECUSADO shows a
        // refusal, not an empty page.
        printer.print(1, 1, QStringLiteral("VISTO"));
        printer.print(line, column, QStringLiteral("RECUSADO"));
        printer.printCentered(line, column, QStringLiteral("RECUSADO"));
        printer.printRight(line, column, QStringLiteral("RECUSADO"));
        printer.printValue(line, column, QStringLiteral("##,##0.00"), Money::whole(7));
        const PdfGrid grid = exported(printer, folder);
        QVERIFY2(grid.find(QStringLiteral("VISTO")), qPrintable(grid.dump()));
        // 7,00 would be the formatted value if printValue had accepted the cell.
        QVERIFY2(!grid.find(QStringLiteral("RECUSADO")) && !grid.find(QStringLiteral("7,00")),
                 qPrintable(grid.dump()));
    }

    void stylesSetWidths_data() {
        QTest::addColumn<Styles>("styles");
        QTest::addColumn<int>("pitch");
        QTest::addColumn<double>("columns");
        // Ten letters on a grid of the setup's pitch.
        QTest::newRow("default pitch") << Styles() << 12 << 10.0;
        // Normal letters are ten per inch, so ten of them on a pitch-12 grid span 10 × 12/10 = 12
        // columns.
        QTest::newRow("normal on 12") << Styles(Style::Normal) << 12 << 12.0;
        QTest::newRow("C12 on 10") << Styles(Style::C12) << 10 << 10 * 10.0 / 12;
        // Bold and Italic leave the width alone and only the pitch style counts: C15 gives 10 ×
        // 12/15 = 8.
        QTest::newRow("C15") << Styles(Style::C15 | Style::Bold) << 12 << 8.0;
        QTest::newRow("C17") << Styles(Style::C17) << 12 << 10 * 12.0 / 17;
        QTest::newRow("C20 italic") << Styles(Style::C20 | Style::Italic) << 12 << 6.0;
        // Expanded doubles the width: 20 columns for ten letters, and 20 × 12/17 together with
        // C17.
        QTest::newRow("expanded") << Styles(Style::Expanded) << 12 << 20.0;
        QTest::newRow("expanded C17") << Styles(Style::Expanded | Style::C17) << 12 << 20 * 12.0 / 17;
    }
    void stylesSetWidths() {
        QFETCH(Styles, styles);
        QFETCH(int, pitch);
        QFETCH(double, columns);
        QTemporaryDir folder;
        PageSetup setup = receiptSetup();
        setup.pitch = pitch;
        PagePrinter printer(setup);
        printer.open();
        printer.print(7, 5, QStringLiteral("ABCDEFGHIJ"), styles);
        // width() must match what the PDF shows, because centring and right alignment rest on it.
        QCOMPARE(printer.width(QStringLiteral("ABCDEFGHIJ"), styles), columns);
        const PdfGrid grid = exported(printer, folder);
        // The ten letters come out as one word starting at column 5.
        QCOMPARE(grid.words().size(), 1);
        const PdfGrid::Word word = grid.words().first();
        QCOMPARE(word.line, 7);
        QVERIFY2(std::abs(word.x - 5) < kTolerance, qPrintable(QString::number(word.x)));
        QVERIFY2(std::abs(word.end - word.x - columns) < kTolerance,
                 qPrintable(QString::number(word.end - word.x)));
    }

    void accentsRemovedWhenAsked_data() {
        QTest::addColumn<bool>("remove");
        QTest::addColumn<QString>("expected");
        QTest::newRow("removed") << true << "INSCRICAO";
        QTest::newRow("kept") << false << "INSCRIÇÃO";
    }
    void accentsRemovedWhenAsked() {
        QFETCH(bool, remove);
        QFETCH(QString, expected);
        QTemporaryDir folder;
        PageSetup setup = receiptSetup();
        setup.removeAccents = remove;
        PagePrinter printer(setup);
        printer.open();
        printer.printCentered(3, 48, QStringLiteral("INSCRIÇÃO"), Style::C15);
        const PdfGrid grid = exported(printer, folder);
        QCOMPARE(grid.line(1, 3).trimmed(), expected);
    }

    // Headers number their page, "&page&" (any case) becomes the count, and the end-of-page
    // event runs for every page, the last at close, before the preview is shown.
    void pageEventsAndPageCount() {
        ScriptedInteraction scripted;
        PageSetup setup = receiptSetup();
        setup.copies = 2;
        PagePrinter printer(setup);
        QList<int> headers;
        QList<int> ends;
        // The header prints a right-aligned page number with the &page& placeholder, which becomes
        // the total once it is known.
        printer.onPageHeader = [&headers](PagePrinter& p, int page) {
            headers << page;
            p.printRight(1, 96, QStringLiteral("Página: %1 de &page&").arg(page));
        };
        // The end-of-page handler checks that no preview exists yet when it runs, the last page's
        // run at close included.
        printer.onPageEnd = [&ends, &scripted](PagePrinter& p, int page) {
            QVERIFY(scripted.previews.isEmpty());
            ends << page;
            p.print(80, 1, QStringLiteral("FIM %1 de &PAGE&").arg(page));
        };
        printer.open();
        printer.print(7, 1, QStringLiteral("UM"));
        // Each newPage ends the current page; the second one leaves page 2 with only its header
        // and end line.
        printer.newPage();
        QCOMPARE(printer.page(), 2);
        printer.newPage();
        printer.print(7, 1, QStringLiteral("TRES"));
        // Page 3's end event has not run yet; close triggers it.
        QCOMPARE(ends, QList<int>({1, 2}));
        printer.close();
        QCOMPARE(headers, QList<int>({1, 2, 3}));
        QCOMPARE(ends, QList<int>({1, 2, 3}));
        QCOMPARE(printer.pageCount(), 3);

        QCOMPARE(scripted.previews.size(), 1);
        QCOMPARE(scripted.previews[0].title, QStringLiteral("Recibo"));
        // The setup's copy count goes to the preview, while the PDF holds each page once: 3 pages.
        QCOMPARE(scripted.previews[0].copies, 2);
        const PdfGrid grid(scripted.previews[0].pdf, setup);
        QVERIFY2(grid.error().isEmpty(), qPrintable(grid.error()));
        QCOMPARE(grid.pageCount(), 3);
        for (int page = 1; page <= 3; ++page) {
            // After substitution the number has 14 characters and ends at column 96, so it starts
            // at 82; &PAGE& in capitals is replaced the same way.
            const auto number = grid.find(QStringLiteral("Pagina: %1 de 3").arg(page), page);
            QVERIFY2(number, qPrintable(grid.dump()));
            QCOMPARE(number->line, 1);
            QVERIFY(std::abs(number->x - (96 - 14)) < kTolerance);
            QCOMPARE(grid.line(page, 80), QStringLiteral("FIM %1 de 3").arg(page));
        }
        QCOMPARE(grid.line(1, 7), QStringLiteral("UM"));
        QCOMPARE(grid.line(2, 7), QString());
        QCOMPARE(grid.line(3, 7), QStringLiteral("TRES"));
    }

    void exportWritesEveryPageOrFails() {
        QTemporaryDir folder;
        PagePrinter printer(receiptSetup());
        printer.open();
        // A filled box on page 1, then an empty page 2; both are written.
        printer.box(2, 53, 4, 80, true);
        printer.newPage();
        const QString pdf = folder.filePath(QStringLiteral("two.pdf"));
        QVERIFY(printer.exportPdf(pdf));
        QCOMPARE(ScriptedInteraction::pageCount(pdf), 2);
        QProcess info;
        // pdfinfo shows the document title, which comes from the setup.
        info.start(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY(info.waitForFinished());
        const QString infoText = QString::fromUtf8(info.readAllStandardOutput());
        QVERIFY2(infoText.contains(QRegularExpression(QStringLiteral("Title: +Recibo\n"))),
                 qPrintable(infoText));
        // A path inside a folder that does not exist makes exportPdf return false.
        QVERIFY(!printer.exportPdf(folder.filePath(QStringLiteral("missing/folder/x.pdf"))));
    }

    void letterhead_data() {
        QTest::addColumn<bool>("logo");
        QTest::newRow("with logo") << true;
        QTest::newRow("without logo") << false;
    }
    void letterhead() {
        QFETCH(bool, logo);
        QTemporaryDir folder;
        // The letterhead looks for logo.bmp in the session's backup folder.
        core::session().bkpFolder = folder.path() + u'/';
        if (logo) {
            QImage picture(40, 20, QImage::Format_RGB32);
            picture.fill(Qt::darkBlue);
            QVERIFY(picture.save(folder.filePath(QStringLiteral("logo.bmp"))));
        }
        // A company record with the four fields the letterhead prints.
        QSqlRecord company;
        for (const auto& [name, value] :
             {std::pair("cnpj", "12.345.678/0001-90"), std::pair("ie", "123.456"),
              std::pair("telefone", "(11) 3333-4444"), std::pair("fax", "(11) 99999-0000")}) {
            company.append(QSqlField(QString::fromLatin1(name), QMetaType(QMetaType::QString)));
            company.setValue(QString::fromLatin1(name), QString::fromLatin1(value));
        }
        core::session().qryEmpresa = company;

        PagePrinter printer(receiptSetup());
        printer.open();
        documents::printLetterhead(printer, 2);
        documents::dashLine(printer, 6);
        const PdfGrid grid = exported(printer, folder);
        const QString dashes(96, u'-');
        QCOMPARE(grid.line(1, 1), logo ? QString() : dashes);
        QCOMPARE(grid.line(1, 6), dashes);
        const QStringList expected{"CNPJ: 12.345.678/0001-90", "INSCRICAO ESTADUAL: 123.456",
                                   "TELEFONE: (11) 3333-4444", "CELULAR: (11) 99999-0000"};
        for (int i = 0; i < expected.size(); ++i) {
            const auto pos = grid.find(expected[i]);
            QVERIFY2(pos, qPrintable(grid.dump()));
            QCOMPARE(pos->line, 2 + i);
            // Centred on 48 at 0.8 columns a letter: CNPJ: 12.345.678/0001-90 has 24 letters, 19.2
            // columns, so it starts at 48 - 9.6 = 38.4.
            QVERIFY(std::abs(pos->x - (48 - expected[i].size() * 0.8 / 2)) < kTolerance);
        }
        QProcess images;
        images.start(QStringLiteral("pdfimages"),
                     {QStringLiteral("-list"), folder.filePath(QStringLiteral("doc.pdf"))});
        QVERIFY(images.waitForFinished());
        // The listing has two heading lines, then one line per picture.
        QCOMPARE(QString::fromUtf8(images.readAllStandardOutput()).trimmed().split(u'\n').size(),
                 logo ? 3 : 2);
    }
};

int main(int argc, char** argv) {
    // QGuiApplication, for the fonts and painting the PDF export needs.
    QGuiApplication app(argc, argv);
    TstPagePrinter test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pageprinter.moc"
