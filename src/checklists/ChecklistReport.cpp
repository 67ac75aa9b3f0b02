/*
 * Lays out the checklist page, filled or blank, at fixed pixel positions. Band sets up the painter
 * so that every coordinate is a 96-dpi pixel counted from 38,38 off the sheet's corner, and it
 * restores the painter when it goes out of scope. commonParts, itemColumn and the two render
 * functions all draw through a Band. storedPage gathers a stored checklist into a ChecklistPage,
 * and renderChecklist draws it, painting the damage letters last so they stand over the car
 * drawing.
 */
#include "checklists/ChecklistReport.h"

#include "checklists/CarDrawing.h"
#include "checklists/ChecklistItems.h"
#include "checklists/ChecklistStore.h"

#include <QDateTime>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>

namespace checklists {

namespace {

// The drawing's frame on the filled page: stored marker places are offset from its corner.
constexpr int kFrameLeft = 11;
// Matches the frame renderChecklist draws at kFrameLeft, kFrameTop. A marker stored at 100,50
// prints at 11 + 100 - 15 = 96 and 265 + 50 + 10 = 325.
constexpr int kFrameTop = 265;
// The red fuel bar is clamped to this width; fuelBarWidth itself returns at most 165.
constexpr int kRulerWidth = 167;

// One line of the item column, top in band pixels. In paired rows, column is the left-hand value
// in the square at 695 and rightColumn the right-hand value in the square at 636. rightLabel is
// printed at 601 and leftLabel at 660, between those squares.
struct ItemRow {
    int top;
    const char* label;
    const char* column;
    const char* rightColumn = nullptr; // the "D."/"T." rows: right-hand and left-hand values
    const char* rightLabel = nullptr;
    const char* leftLabel = nullptr;
};

// Drawn in this order, each at its own top; the dots pad the labels so that clipped can cut them
// at the answer square.
const ItemRow kRows[] = {
    {231, "Bancos (danos).............................", "bancoDanos"},
    {246, "Tapetes........................................", "tapetes"},
    {260, "rádio (DC/DVD/Disqueteira)..............", "radio"},
    {276, "Volante..............................................", "volante"},
    {292, "Painel...........................................", "painel"},
    {311, "Difusor de Ar...................................", "difusorDeAr"},
    {328, "Console Central..............................", "consoleCentral"},
    {344, "Acendedor de Cigarros.....................", "acendedorCigarros"},
    {360, "Manual do Proprietário...................", "manualProprietario"},
    {376, "Documentos do Veículo..................", "docVeiculo"},
    {392, "Extintor de incêndio.......................", "extintorIncendio"},
    {408, "Alarme...........................................", "alarme"},
    {426, "Vidro Elétrico.................................", "vidroEletrico"},
    {442, "Trava Elétrica.................................", "travaEletrica"},
    {458, "Bateria (controle visual)..................", "bateria"},
    {474, "Retirada dos Pertences Pessoais.......", "retiradaPertences"},
    {530, "Parabrisa........................................", "parabrisa"},
    {548, "Faróis Dianteiros / Pisca..................", "faroisDianteiros"},
    {566, "Faróis de Neblina..........................", "faroisNeblina"},
    {584, "Pastilhas Dianteiras.......................", "pastilhasDianteiras"},
    {602, "Capô.............................................", "capo"},
    {620, "Pneus:", "pneuFrenteE", "pneuFrenteD", "D. D.", "D. E."},
    {638, "Calotas:", "calotaFrenteE", "calotaFrenteD", "D. D.", "D. E."},
    {656, "Rodas de Liga:", "rod_ligaFrenteE", "rod_ligaFrenteD", "D. D.", "D. E."},
    {674, "Antena..............................................", "antena"},
    {732, "Portinhola Tanque Combustível.......", "portTanqueComb"},
    {750, "Lanterna / Pisca Traseiros..............", "lanternaPiscaTras"},
    {768, "Abrir Porta-malas...........................", "abrirPortaMalas"},
    {786, "Rack.............................................", "rack"},
    {802, "Aerofólio........................................", "aerofolio"},
    {820, "Pneus:", "pneuTrasE", "pneuTrasD", "T. D.", "T. E."},
    {838, "Calotas:", "calotaTrasE", "calotaTrasD", "T. D.", "T. E."},
    {856, "Rodas de Liga:", "rod_ligaTrasE", "rod_ligaTrasD", "T. D.", "T. E."},
    {874, "Reboque e Tomada.......................", "reboqueTomada"},
    {892, "Sensor de Estacionamento..............", "sensorEstacionamento"},
    {910, "Tampa Traseira.............................", "tampaTraseira"},
    {928, "Palheta Traseira............................", "palhetaTraseira"},
    {946, "Macaco..........................................", "macaco"},
    {964, "Triângulo.......................................", "triangulo"},
    {982, "Chave de Roda...............................", "chaveRoda"},
    {1001, "Estepe..........................................", "estepe"},
};

QFont font(int pixels, bool bold = false) {
    // Liberation Sans has Arial's metrics, so the texts take the widths the layout was made for.
    QFont f(QStringLiteral("Liberation Sans"));
    // A pixel size rather than a point size, so text scales with the band's 96-dpi transform like
    // every other coordinate.
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

// Paints in band pixels: 96 to the inch from the band's corner, 38,38 from the sheet's corner,
// wherever the device puts its own margins.
class Band {
public:
    Band(QPagedPaintDevice& device, QPainter& painter) : m_painter(painter) {
        // The device's origin sits at the printable area's corner, so the margins, given in
        // points, are converted to device pixels at dpi/72 and undone first. After the scale, the
        // final 38,38 shift is in band pixels.
        const QMarginsF margins = device.pageLayout().margins(QPageLayout::Point);
        const double kx = device.logicalDpiX() / 72.0;
        const double ky = device.logicalDpiY() / 72.0;
        // Paired with the restore in the destructor, so a Band must not outlive its painter; pen
        // and font changes made inside it do not reach the caller.
        painter.save();
        painter.translate(-margins.left() * kx, -margins.top() * ky);
        painter.scale(device.logicalDpiX() / 96.0, device.logicalDpiY() / 96.0);
        painter.translate(38, 38);
        painter.setPen(QPen(Qt::black, 1));
        painter.setFont(font(11));
    }
    ~Band() { m_painter.restore(); }

    void text(int left, int top, const QString& value, const QFont& f = font(11)) {
        m_painter.setFont(f);
        // With TextDontClip, the 600 by 40 box only anchors the top-left corner; longer text runs
        // past it.
        m_painter.drawText(QRectF(left, top, 600, 40), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, value);
    }
    // Cut at the width: the dotted item labels end where their answer square starts.
    void clipped(int left, int top, int width, const QString& value) {
        const QFont f = font(11);
        const QFontMetricsF metrics(f);
        // Drops one character at a time until the text fits, and returns an empty text if not even
        // one character does. A single row gets 695 - 524 - 2 = 169 pixels; a paired row gets 601
        // - 524 - 2 = 75.
        QString fitting = value;
        while (!fitting.isEmpty() && metrics.horizontalAdvance(fitting) > width)
            fitting.chop(1);
        text(left, top, fitting, f);
    }
    void centred(int centre, int top, const QString& value) {
        m_painter.setFont(font(11));
        // A 40-pixel box centred on the given x, so a one-letter code sits over its 15-pixel
        // square.
        m_painter.drawText(QRectF(centre - 20, top, 40, 16), Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip,
                           value);
    }
    void wrapped(const QRectF& box, const QString& value) {
        m_painter.setFont(font(11));
        // Without TextDontClip, wrapped lines beyond the box's height are not drawn.
        m_painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, value);
    }
    void frame(int left, int top, int width, int height) {
        // Clears the brush, so a fill left by earlier painting never covers the inside of a frame.
        m_painter.setBrush(Qt::NoBrush);
        m_painter.drawRect(QRectF(left, top, width, height));
    }
    void line(int left, int top, int length) { m_painter.drawLine(QPointF(left, top), QPointF(left + length, top)); }
    void fill(int left, int top, int width, int height, const QColor& colour) {
        m_painter.fillRect(QRectF(left, top, width, height), colour);
    }
    void picture(const QRectF& box, const QImage& image) { m_painter.drawImage(box, image); }
    void marker(const PrintedMarker& marker) {
        // Saved and restored so the red pen and the 21-pixel bold font do not carry over to later
        // drawing.
        m_painter.save();
        m_painter.setPen(Qt::red);
        m_painter.setFont(font(21, true));
        m_painter.drawText(QRectF(marker.left, marker.top, 20, 25), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                           marker.letter);
        m_painter.restore();
    }

private:
    QPainter& m_painter;
};

enum class Kind { Filled, Blank };

// The column of items: labels, answer squares and, on a filled page, the stored codes.
void itemColumn(Band& band, Kind kind, const QSqlRecord* checklist) {
    // The frame starts 5 pixels lower on the blank form, as that layout was drawn.
    band.frame(520, kind == Kind::Blank ? 162 : 157, 195, 874);
    // A size smaller than the page's, so the two halves of the legend do not run into each other.
    band.text(521, 165, QStringLiteral("S - Sim, existe ou Ok"), font(10));
    band.text(625, 165, QStringLiteral("N - Não existente"), font(10));
    band.text(521, 180, QStringLiteral("I - Incompleto"), font(10));
    band.text(626, 180, QStringLiteral("A - Avariado"), font(10));
    band.text(587, 201, QStringLiteral("INTERIOR"), font(11, true));
    band.text(587, 501, QStringLiteral("DIANTEIRA"), font(11, true));
    band.text(587, 700, QStringLiteral("TRASEIRA"), font(11, true));
    // Gives an empty code when there is no record; the calls below are guarded by checklist
    // anyway.
    const auto code = [checklist](const char* column) {
        return checklist ? checklist->value(QString::fromLatin1(column)).toString() : QString();
    };
    for (const ItemRow& row : kRows) {
        int top = row.top;
        QString label = QString::fromUtf8(row.label);
        // The paper form was drawn apart and differs in a few rows.
        if (kind == Kind::Blank) {
            const QString column = QString::fromLatin1(row.column);
            if (column == QLatin1String("tapetes"))
                top = 247;
            else if (column == QLatin1String("aerofolio"))
                top = 805;
            else if (column == QLatin1String("reboqueTomada"))
                label = QStringLiteral("Roboque e Tomada.......................");
        }
        band.clipped(524, top, (row.rightColumn ? 601 : 695) - 524 - 2, label);
        band.frame(695, top, 15, 15);
        if (checklist)
            band.centred(703, top, code(row.column));
        // Paired rows add the second label pair and a second answer square to the left of the
        // usual one.
        if (row.rightColumn) {
            band.text(601, top, QString::fromLatin1(row.rightLabel));
            band.text(660, top, QString::fromLatin1(row.leftLabel));
            band.frame(636, top, 15, 15);
            if (checklist)
                band.centred(645, top, code(row.rightColumn));
        }
    }
}

// What the filled page and the form share: frames, fixed texts and the tick squares.
void commonParts(Band& band, Kind kind) {
    // Everything the two pages share; the data is laid over these frames afterwards.
    band.text(234, 3, QStringLiteral("CHECK-LIST DE ENTRADA"), font(21, true));
    band.frame(568, 35, 147, 33);
    band.frame(568, 66, 147, 33);
    band.frame(11, 98, 374, 33);
    band.frame(384, 98, 185, 33);
    band.frame(568, 98, 147, 33);
    band.frame(11, 130, 558, 33);
    band.frame(568, 130, 147, 44);
    band.frame(11, 162, 510, 111);
    // One tick square for each of the three lines written at 169, 187 and 205.
    for (int top : {169, 187, 205})
        band.frame(16, top, 15, 15);
    band.frame(11, 878, 510, 78);
    band.frame(11, 955, 510, kind == Kind::Blank ? 81 : 76);
    band.line(275, 935, 217);
    band.line(285, 1010, 217);

    band.text(583, 36, QStringLiteral("Data de chegada na oficina"), font(9));
    band.text(582, 68, QStringLiteral("Hora de chegada na oficina"), font(9));
    band.text(14, kind == Kind::Blank ? 108 : 101, QStringLiteral("Veículo:"));
    band.text(386, 108, QStringLiteral("Cor:"));
    band.text(572, 108, QStringLiteral("Placa:"));
    band.text(14, 139, QStringLiteral("Cliente:"));
    band.text(572, 139, kind == Kind::Blank ? QStringLiteral("Tel.: (     )") : QStringLiteral("Tel.:"));
    band.text(37, 169, QStringLiteral("Instalar proteções internas"));
    band.text(37, 187, QStringLiteral("Anotar KM:____________"));
    band.text(37, 205, QStringLiteral("Anotar nível de combustível"));
    // The five marks of the fuel scale stand above the text ruler at 247, which the red bar then
    // covers from x 38.
    const std::pair<int, const char*> scale[] = {{37, "R"}, {71, "1/4"}, {110, "1/2"}, {152, "3/4"}, {192, "1/1"}};
    for (const auto& [left, mark] : scale)
        band.text(left, 228, QString::fromLatin1(mark));
    band.text(37, 247, QStringLiteral("|______|______|______|______|"));
    band.text(14, 885, QStringLiteral("Declaro ter deixado o veículo acima nas condições informadas nesta folha de "
                                      "inspeção"));
    band.text(282, 939, QStringLiteral("Assinatura do Cliente ou por ele autorizado"));
    band.text(14, 961, QStringLiteral("Responsável pela inspeção do veículo:"));
    band.text(14, 979, QStringLiteral("Nome:"));
    band.text(366, 1012, QStringLiteral("Assinatura"));
}

QString dateText(const QVariant& value, const QString& format) {
    // A null or unparsable value prints as an empty text rather than an invalid date.
    const QDateTime moment = value.toDateTime();
    return moment.isValid() ? moment.toString(format) : QString();
}

} // namespace

std::optional<PrintedMarker> windowMarker(const QString& caption, int left, int top) {
    // A marker still at top 0 or above has not been moved down from the tab's corner, so it is
    // dropped together with unused ("X") and empty captions.
    if (caption == kUnusedMarker || top <= 0 || caption.isEmpty())
        return std::nullopt;
    return PrintedMarker{caption, kFrameLeft + left - 15, kFrameTop + top + 10};
}

std::optional<PrintedMarker> storedMarker(const QString& letter, int left, int top) {
    // Unlike windowMarker, the top is not checked, so a stored marker at 0,0 still prints.
    if (letter == kUnusedMarker || letter.isEmpty())
        return std::nullopt;
    return PrintedMarker{letter, kFrameLeft + left - 15, kFrameTop + top + 10};
}

ChecklistPage storedPage(qlonglong codCheck) {
    ChecklistPage page;
    page.checklist = readChecklist(codCheck);
    page.header = readHeader(codCheck);
    // A null or non-numeric level reads as 0, which gives a bar of width 0.
    page.fuelWidth = fuelBarWidth(page.checklist.value(QStringLiteral("NivelTanque")).toInt());
    // Reads all 40 markers, including those above kNormalisedMarkers whose old values have not yet
    // been reset.
    for (int i = 1; i <= kMarkers; ++i) {
        if (const auto marker = storedMarker(page.checklist.value(markerColumn(i)).toString(),
                                             page.checklist.value(markerXColumn(i)).toInt(),
                                             page.checklist.value(markerYColumn(i)).toInt()))
            page.markers << *marker;
    }
    return page;
}

void renderChecklist(const ChecklistPage& page, QPagedPaintDevice& device, QPainter& painter) {
    // The Band lives until the function returns, so the painter's state is restored only after the
    // markers are drawn.
    Band band(device, painter);
    commonParts(band, Kind::Filled);
    const QSqlRecord& h = page.header;
    const QSqlRecord& k = page.checklist;
    const auto field = [](const QSqlRecord& record, const char* name) {
        return record.value(QString::fromLatin1(name)).toString();
    };
    band.text(583, 51, dateText(k.value(QStringLiteral("dtchegada")), QStringLiteral("dd/MM/yyyy")), font(11, true));
    band.text(583, 83, dateText(k.value(QStringLiteral("hrchegada")), QStringLiteral("HH:mm:ss")));
    band.text(66, 101, field(h, "modelo"));
    band.text(66, 115, field(h, "marca"));
    band.text(417, 108, field(h, "cor"));
    band.text(614, 108, field(h, "placa"));
    band.text(65, 139, field(h, "cliente"));
    band.text(604, 138, field(h, "tel1"));
    band.text(19, 169, field(k, "instalarProtecInterna"));
    band.text(113, 187, field(h, "kilometragem"));
    band.fill(38, 249, std::clamp(page.fuelWidth, 0, kRulerWidth), 11, Qt::red);
    band.frame(kFrameLeft, kFrameTop, 510, 380);
    // Drawn at its own 415 by 322 size, so each stored pixel of the drawing maps one to one onto a
    // band pixel for the markers.
    band.picture(QRectF(45, 300, kDrawingWidth, kDrawingHeight), carDrawing());
    band.text(133, 281, QStringLiteral("A = amassado    R = riscado   Q = quebrado  F = faltante"));
    band.text(12, 630, QStringLiteral("Demais observações:"));
    band.wrapped(QRectF(13, 649, 504, 226), field(k, "Obs"));
    itemColumn(band, Kind::Filled, &k);
    // Painted after the picture and the item column so no frame or text covers a letter.
    for (const PrintedMarker& marker : page.markers)
        band.marker(marker);
}

void renderBlankChecklist(QPagedPaintDevice& device, QPainter& painter) {
    Band band(device, painter);
    commonParts(band, Kind::Blank);
    band.frame(11, 272, 510, 379);
    // The form stretches the drawing to 433 pixels wide at 55, so it is not laid out at the filled
    // page's size.
    band.picture(QRectF(55, 300, 433, 322), carDrawing());
    band.text(133, 281, QStringLiteral("A = amassado    R = riscado   X = quebrado  F = faltante"));
    band.frame(11, 645, 510, 234);
    band.text(13, 652, QStringLiteral("Demais observações:"));
    // Seven rules to write the remaining notes on by hand, inside the frame drawn above.
    for (int top : {689, 718, 747, 778, 808, 838, 869})
        band.line(16, top, 498);
    // With no record, itemColumn prints only the labels and empty squares.
    itemColumn(band, Kind::Blank, nullptr);
}

} // namespace checklists
