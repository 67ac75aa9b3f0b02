/*
 * Records a document as text, picture and box operations on a line-and-column grid, page by page,
 * and paints them only later. open(), newPage() and close() fire the page hooks around each page.
 * close() hands render to the preview, and exportPdf calls render on an A4 PDF writer. render
 * places the grid with geometry, picks one font size for the whole document and stretches each
 * text to the width its styles give it.
 */
#include "documents/PagePrinter.h"

#include "documents/Format.h"
#include "ui/Interaction.h"
#include "ui/TextHelpers.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QRegularExpression>
#include <algorithm>

namespace documents {

namespace {

enum class Align { Left, Centre, Right };

// One recorded operation. Texts keep their anchor and alignment: "&page&" is only known at the
// end, so where an aligned text starts is worked out when the page is painted.
struct Op {
    // Picture and Box reuse width and height with the meanings noted on them; Text uses text,
    // styles and align.
    enum class Kind { Text, Picture, Box } kind = Kind::Text;
    int line = 0;
    int column = 0;
    QString text;
    Styles styles;
    Align align = Align::Left;
    QImage picture;
    int width = 0;  // picture: columns (0 keeps proportions); box: right column
    int height = 0; // picture: lines; box: bottom line
    bool doubleLine = false;

    static Op ofText(int line, int column, QString text, Styles styles, Align align) {
        Op op;
        op.line = line;
        op.column = column;
        op.text = std::move(text);
        op.styles = styles;
        op.align = align;
        return op;
    }
    static Op at(Kind kind, int line, int column) {
        Op op;
        op.kind = kind;
        op.line = line;
        op.column = column;
        return op;
    }
};

constexpr double kPointsPerMm = 72.0 / 25.4;
constexpr double kMarginMm = 10.0;
// The only upper bound inGrid puts on lines: it does not consult linesPerPage.
constexpr int kLastLine = 999;

// The pitch a text is drawn at: Style::C17 | Style::C12 gives 17, and styles without a pitch
// member give gridPitch.
int ownPitch(Styles styles, int gridPitch) {
    // The most condensed member wins when a caller combines several.
    if (styles & Style::C20)
        return 20;
    if (styles & Style::C17)
        return 17;
    if (styles & Style::C15)
        return 15;
    if (styles & Style::C12)
        return 12;
    if (styles & Style::Normal)
        return 10;
    return gridPitch;
}

QFont baseFont() {
    // Liberation Mono stands in for Courier New through fontconfig where Courier New is missing;
    // both have the same advance, so the stretch below changes nothing but the pitch.
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setKerning(false);
    return font;
}

} // namespace

// pages holds one vector of operations per page, in the order they were recorded; closed makes
// close() run once.
struct PagePrinter::Data {
    PageSetup setup;
    std::vector<std::vector<Op>> pages;
    bool closed = false;

    void add(Op op) {
        if (pages.empty())
            pages.emplace_back();
        pages.back().push_back(std::move(op));
    }
    bool inGrid(int line, int column) const {
        return line >= 1 && line <= kLastLine && column >= 1 && column <= setup.columns;
    }
    QString clean(const QString& text) const {
        return setup.removeAccents ? ui::RetiraAcentuacao(text) : text;
    }
};

PagePrinter::PagePrinter(PageSetup setup) : d(std::make_unique<Data>()) {
    d->setup = std::move(setup);
}

PagePrinter::~PagePrinter() = default;

const PageSetup& PagePrinter::setup() const {
    return d->setup;
}

// Discards anything recorded before, so calling open() again restarts the document at page 1.
void PagePrinter::open() {
    d->pages.clear();
    d->pages.emplace_back();
    d->closed = false;
    if (onPageHeader)
        onPageHeader(*this, 1);
}

void PagePrinter::print(int line, int column, const QString& text, Styles styles) {
    if (!d->inGrid(line, column))
        return;
    d->add(Op::ofText(line, column, d->clean(text), styles, Align::Left));
}

void PagePrinter::printCentered(int line, int column, const QString& text, Styles styles) {
    if (!d->inGrid(line, column))
        return;
    d->add(Op::ofText(line, column, d->clean(text), styles, Align::Centre));
}

void PagePrinter::printRight(int line, int column, const QString& text, Styles styles) {
    if (!d->inGrid(line, column))
        return;
    d->add(Op::ofText(line, column, d->clean(text), styles, Align::Right));
}

// field is the mask up to its first ';'. A 4-character value under an 8-character field gets 4
// blanks in front.
void PagePrinter::printValue(int line, int column, const QString& mask, core::Money value, Styles styles) {
    const QString field = mask.section(u';', 0, 0);
    print(line, column, padLeft(formatFloat(mask, value), int(field.size())), styles);
}

// A null picture or a height below 1 line records nothing; a negative width becomes 0, so the
// picture keeps its proportions.
void PagePrinter::printPicture(int line, int column, const QImage& picture, int width, int height) {
    if (!d->inGrid(line, column) || picture.isNull() || height <= 0)
        return;
    Op op = Op::at(Op::Kind::Picture, line, column);
    op.picture = picture;
    op.width = std::max(0, width);
    op.height = height;
    d->add(std::move(op));
}

void PagePrinter::box(int top, int left, int bottom, int right, bool doubleLine) {
    if (!d->inGrid(top, left) || !d->inGrid(bottom, right) || bottom < top || right < left)
        return;
    Op op = Op::at(Op::Kind::Box, top, left);
    op.width = right;
    op.height = bottom;
    op.doubleLine = doubleLine;
    d->add(std::move(op));
}

// Before open() it behaves as open(); otherwise the current page gets onPageEnd, then the new
// page, numbered one higher, gets onPageHeader.
void PagePrinter::newPage() {
    if (d->pages.empty()) {
        open();
        return;
    }
    if (onPageEnd)
        onPageEnd(*this, page());
    d->pages.emplace_back();
    if (onPageHeader)
        onPageHeader(*this, page());
}

int PagePrinter::page() const {
    return int(d->pages.size());
}

// A second call does nothing. A document never opened gets one blank page here, with onPageEnd but
// no onPageHeader, so the preview always has a page.
void PagePrinter::close() {
    if (d->closed)
        return;
    if (d->pages.empty())
        d->pages.emplace_back();
    if (onPageEnd)
        onPageEnd(*this, page());
    d->closed = true;
    ui::interaction().printPreview(
        d->setup.title, [this](QPagedPaintDevice& device, QPainter& painter) { render(device, painter); },
        d->setup.copies);
}

int PagePrinter::pageCount() const {
    return int(d->pages.size());
}

// Columns scale by grid pitch over own pitch: 10 characters in C20 on a pitch-10 grid take 10 * 10
// / 20 = 5 columns, and Expanded doubles that to 10.
double PagePrinter::width(const QString& text, Styles styles) const {
    const double columns = double(text.size()) * d->setup.pitch / ownPitch(styles, d->setup.pitch);
    return styles & Style::Expanded ? 2 * columns : columns;
}

PagePrinter::Geometry PagePrinter::geometry(const PageSetup& setup, const QSizeF& sheet,
                                            const QMarginsF& deviceMargins) {
    const double margin = kMarginMm * kPointsPerMm;
    const double left = std::max(margin, deviceMargins.left());
    const double top = std::max(margin, deviceMargins.top());
    const double right = std::max(margin, deviceMargins.right());
    const double bottom = std::max(margin, deviceMargins.bottom());
    const double gridWidth = setup.columns * 72.0 / std::max(1, setup.pitch);
    const double gridHeight = setup.linesPerPage * 72.0 / std::max(1, setup.linesPerInch);
    const double scale = std::min(
        {1.0, (sheet.width() - left - right) / gridWidth, (sheet.height() - top - bottom) / gridHeight});
    return {QPointF(left, top), 72.0 / std::max(1, setup.pitch) * scale,
            72.0 / std::max(1, setup.linesPerInch) * scale};
}

void PagePrinter::render(QPagedPaintDevice& device, QPainter& painter) const {
    const QPageLayout layout = device.pageLayout();
    const QMarginsF margins = layout.margins(QPageLayout::Point);
    const Geometry grid = geometry(d->setup, layout.fullRect(QPageLayout::Point).size(), margins);
    // The painter works in device pixels from the corner of the device's own margins.
    const double kx = device.logicalDpiX() / 72.0;
    const double ky = device.logicalDpiY() / 72.0;
    const auto x = [&](double column) {
        return (grid.origin.x() - margins.left() + (column - 1) * grid.columnWidth) * kx;
    };
    const auto y = [&](double line) {
        return (grid.origin.y() - margins.top() + (line - 1) * grid.lineHeight) * ky;
    };

    // One em for the whole document: a character of the grid's pitch fills its column, and no
    // letter is taller than its line allows.
    QFont font = baseFont();
    {
        // The advance of M per point is measured at 100 points, with 0.6 as fallback when it is 0.
        // A 5.61-point column at 0.6 gives 9.35 points, unless 1.1 line heights is smaller.
        QFont probe = font;
        probe.setPointSizeF(100);
        const double advance = QFontMetricsF(probe).horizontalAdvance(u'M') / 100.0;
        font.setPointSizeF(std::min(grid.columnWidth / (advance > 0 ? advance : 0.6), grid.lineHeight * 1.1));
    }
    static const QRegularExpression pageToken(QStringLiteral("&page&"),
                                              QRegularExpression::CaseInsensitiveOption);
    // The total page count, known only now; the regex is case-insensitive, so "&PAGE&" is replaced
    // too.
    const QString pages = formatFloat(QStringLiteral("#,##0"), core::Money::whole(pageCount()));

    for (size_t index = 0; index < d->pages.size(); ++index) {
        if (index > 0)
            device.newPage();
        for (const Op& op : d->pages[index]) {
            switch (op.kind) {
            case Op::Kind::Text: {
                QString text = op.text;
                text.replace(pageToken, pages);
                const double columns = width(text, op.styles);
                double start = op.column;
                if (op.align == Align::Centre)
                    start = std::max(1.0, op.column - columns / 2);
                else if (op.align == Align::Right)
                    start = std::max(1.0, op.column - columns);
                QFont styled = font;
                styled.setBold(op.styles & Style::Bold);
                styled.setItalic(op.styles & Style::Italic);
                styled.setUnderline(op.styles & Style::Underline);
                painter.setFont(styled);
                // An empty text has no advance and draws nothing, which also keeps the scale below
                // from dividing by zero.
                const double natural = painter.fontMetrics().horizontalAdvance(text);
                if (natural <= 0)
                    break;
                painter.save();
                painter.translate(x(start), y(op.line + 0.8));
                // Stretches the natural advance to exactly the columns the styles give, so pitch
                // and Expanded are a horizontal scale of one font.
                painter.scale(columns * grid.columnWidth * kx / natural, 1.0);
                painter.drawText(QPointF(0, 0), text);
                painter.restore();
                break;
            }
            case Op::Kind::Picture: {
                const double height = op.height * grid.lineHeight * ky;
                // With width 0 the width follows the image's aspect: a 200 by 100 image drawn 3
                // lines high is twice as wide as it is tall.
                const double width = op.width > 0 ? op.width * grid.columnWidth * kx
                                                  : height * op.picture.width() / op.picture.height();
                painter.drawImage(QRectF(x(op.column), y(op.line), width, height), op.picture);
                break;
            }
            case Op::Kind::Box: {
                painter.save();
                painter.setPen(QPen(Qt::black, 0.6 * kx));
                painter.setBrush(Qt::NoBrush);
                // The far corner is at x(right + 1) and y(bottom + 1), so the right column and
                // bottom line lie inside the box.
                const QRectF outer(QPointF(x(op.column), y(op.line)),
                                   QPointF(x(op.width + 1), y(op.height + 1)));
                painter.drawRect(outer);
                if (op.doubleLine)
                    painter.drawRect(outer.adjusted(1.8 * kx, 1.8 * ky, -1.8 * kx, -1.8 * ky));
                painter.restore();
                break;
            }
            }
        }
    }
}

bool PagePrinter::exportPdf(const QString& fileName) const {
    QPdfWriter writer(fileName);
    writer.setTitle(d->setup.title);
    writer.setPageSize(QPageSize(QPageSize::A4));
    // The same 10 mm as kMarginMm. Returns false when the painter cannot begin on the writer,
    // otherwise the result of painter.end().
    writer.setPageMargins(QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter);
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    render(writer, painter);
    return painter.end();
}

} // namespace documents
