#pragma once

#include "core/Money.h"

#include <QFlags>
#include <QImage>
#include <QMarginsF>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QPagedPaintDevice;
class QPainter;

namespace documents {

// How a text is printed; several may be combined. Without a pitch member the document's own
// pitch applies.
enum class Style : unsigned {
    Bold = 1 << 0,
    Italic = 1 << 1,
    Underline = 1 << 2,
    Expanded = 1 << 3,
    Normal = 1 << 4, // 10 characters per inch
    C12 = 1 << 5,
    C15 = 1 << 6,
    C17 = 1 << 7,
    C20 = 1 << 8,
};
Q_DECLARE_FLAGS(Styles, Style)
Q_DECLARE_OPERATORS_FOR_FLAGS(Styles)

struct PageSetup {
    int linesPerPage = 66;
    int columns = 96;
    int linesPerInch = 6; // 6 or 8
    int pitch = 10;       // characters per inch of the grid and of unstyled text: 10 or 12
    int copies = 1;
    bool removeAccents = true;
    QString title; // the preview's caption and the PDF's name
};

// A document laid out on a grid of lines and columns (both counted from 1), page by page, then
// shown in the preview from which the user prints it or saves it as PDF. "&page&" in any text
// becomes the document's page count.
class PagePrinter {
public:
    explicit PagePrinter(PageSetup setup);
    ~PagePrinter();

    // Called at the start of every page, the first included, with the page's number.
    std::function<void(PagePrinter& printer, int page)> onPageHeader;
    // Called when a page ends: before newPage() starts the next one and once more at close().
    std::function<void(PagePrinter& printer, int page)> onPageEnd;

    const PageSetup& setup() const;
    void open();
    // A position outside lines 1..999 or columns 1..columns is refused: nothing is printed.
    void print(int line, int column, const QString& text, Styles styles = {});
    // Centred on the column: starts half its width to the left, never before column 1.
    void printCentered(int line, int column, const QString& text, Styles styles = {});
    // Ends at the column: starts its width to the left, never before column 1.
    void printRight(int line, int column, const QString& text, Styles styles = {});
    // The value formatted with the mask (formatFloat), left-padded with blanks to the mask's
    // length, so values of one mask line up on the right.
    void printValue(int line, int column, const QString& mask, core::Money value, Styles styles = {});
    // height in lines; a width of 0 keeps the picture's proportions.
    void printPicture(int line, int column, const QImage& picture, int width, int height);
    void box(int top, int left, int bottom, int right, bool doubleLine);
    void newPage();
    int page() const;
    // Ends the document and shows the preview (through the interaction layer).
    void close();

    int pageCount() const;
    // Paints every page on the device; pages after the first start with device.newPage().
    void render(QPagedPaintDevice& device, QPainter& painter) const;
    // Writes the whole document as a PDF file; false when it cannot be written.
    bool exportPdf(const QString& fileName) const;

    // A text's width in grid columns under the styles.
    double width(const QString& text, Styles styles) const;

    // Where the grid lies on a sheet, in points from the sheet's top left corner: 10 mm margins
    // (or the device's own when wider), the grid shrunk evenly when it does not fit between them.
    struct Geometry {
        QPointF origin; // top left corner of line 1, column 1
        double columnWidth = 0;
        double lineHeight = 0;
    };
    static Geometry geometry(const PageSetup& setup, const QSizeF& sheet,
                             const QMarginsF& deviceMargins = {});

private:
    struct Data;
    std::unique_ptr<Data> d;
};

} // namespace documents
