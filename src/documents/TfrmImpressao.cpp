/*
 * Shows text lines in a read-only, fixed-pitch preview with a printer choice. Escape asks whether
 * to print, prints on yes, and then closes either way. The printer list comes from the replacement
 * installed through setPrinters, or else from QPrinterInfo. imprimir draws the lines with the
 * document's own font size and moves to a new page when one no longer fits. showTextPrint and
 * imprimirSemValores open the window modally.
 */
#include "documents/TfrmImpressao.h"

#include "documents/CouponDocument.h"
#include "ui/Guarded.h"
#include "ui/Interaction.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QVBoxLayout>

namespace documents {

namespace {

// One list is shared by every window. setPrinters with nullopt goes back to the system's printers.
std::optional<TfrmImpressao::Printers>& installed() {
    static std::optional<TfrmImpressao::Printers> printers;
    return printers;
}

TfrmImpressao::Printers printers() {
    if (installed())
        return *installed();
    // The system list comes with no configure callback.
    return {QPrinterInfo::availablePrinterNames(), QPrinterInfo::defaultPrinterName(), {}};
}

// Lucida Console where the shops have it, another fixed-pitch font elsewhere.
QFont textFont(int pointSize) {
    // The families are tried in order, ending with the system's fixed font. The point size is kept
    // at 1 or more.
    QFont font(QStringLiteral("Lucida Console"));
    font.setFamilies({QStringLiteral("Lucida Console"), QStringLiteral("DejaVu Sans Mono"),
                      QFontDatabase::systemFont(QFontDatabase::FixedFont).family()});
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSize(std::max(1, pointSize));
    return font;
}

} // namespace

void TfrmImpressao::setPrinters(std::optional<Printers> replacement) {
    installed() = std::move(replacement);
}

TfrmImpressao::TfrmImpressao(const QStringList& lines, int fontSize, QWidget* parent)
    : QDialog(parent), m_lines(lines), m_fontSize(fontSize) {
    setObjectName(QStringLiteral("frmImpressao"));
    setWindowTitle(QStringLiteral("IMPRESSÃO"));
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* esc = new QLabel(QStringLiteral("[ESC] - IMPRIMIR / SAIR"), this);
    QFont bold = esc->font();
    bold.setBold(true);
    esc->setFont(bold);
    top->addWidget(esc);
    top->addStretch();
    auto* caption = new QLabel(QStringLiteral("IMPRESSORAS"), this);
    caption->setFont(bold);
    m_printers = new QComboBox(this);
    m_printers->setObjectName(QStringLiteral("ComboBox3"));
    m_printers->setMinimumWidth(220);
    caption->setBuddy(m_printers);
    top->addWidget(caption);
    top->addWidget(m_printers);
    layout->addLayout(top);

    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("Memo1"));
    m_memo->setAccessibleName(QStringLiteral("IMPRESSÃO"));
    m_memo->setReadOnly(true);
    m_memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The screen shows the text at a readable size; the printer gets the document's own.
    m_memo->setFont(textFont(10));
    QPalette palette = m_memo->palette();
    palette.setColor(QPalette::Base, QColor(255, 255, 198));
    m_memo->setPalette(palette);
    m_memo->setPlainText(lines.join(u'\n'));
    m_memo->setMinimumSize(460, 520);
    layout->addWidget(m_memo, 1);

    const Printers available = printers();
    m_printers->addItems(available.names);
    // indexOf gives -1 when the default is not in the list, so the first printer is chosen
    // instead.
    m_printers->setCurrentIndex(std::max(0, int(available.names.indexOf(available.defaultName))));
}

bool TfrmImpressao::imprimir() {
    auto semImpressora = [] {
        ui::interaction().message(QStringLiteral("Atenção"), QStringLiteral("NÃO EXISTE IMPRESSORA PADRÃO "),
                                  ui::Icon::Warning);
        return false;
    };
    const Printers available = printers();
    // With no printers, or none selected, the user is warned and nothing prints.
    if (available.names.isEmpty() || m_printers->currentIndex() < 0)
        return semImpressora();
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(m_printers->currentText());
    printer.setDocName(windowTitle());
    // The configure hook runs after the printer name is set, so it can act on the chosen printer.
    if (available.configure)
        available.configure(printer, m_printers->currentText());
    QPainter painter;
    // A printer that went away since the list was filled cannot be selected either.
    if (!painter.begin(&printer))
        return semImpressora();
    painter.setFont(textFont(m_fontSize));
    const QFontMetrics metrics = painter.fontMetrics();
    // Plain lines, one after the other; a line that no longer fits begins the next page.
    int y = 0;
    for (const QString& line : m_lines) {
        // The y > 0 test means every page gets at least one line, so a line taller than the page
        // cannot cause endless blank pages.
        if (y > 0 && y + metrics.height() > printer.height()) {
            printer.newPage();
            y = 0;
        }
        // drawText takes a baseline, so the ascent places the top of the text at y.
        painter.drawText(0, y + metrics.ascent(), line);
        y += metrics.lineSpacing();
    }
    painter.end();
    return true;
}

void TfrmImpressao::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Escape) {
        QDialog::keyPressEvent(event);
        return;
    }
    // The answer only decides whether to print; imprimir's result is ignored, and the window
    // closes in every case.
    event->accept();
    if (ui::interaction().question(QStringLiteral("Atenção"), QStringLiteral("Deseja imprimir?")))
        imprimir();
    accept();
}

void showTextPrint(const QStringList& lines, int fontSize, QWidget* parent) {
    TfrmImpressao window(lines, fontSize, parent);
    window.exec();
}

void imprimirSemValores(qlonglong numped, QWidget* parent) {
    std::optional<TextDocument> doc;
    // If building the coupon throws, doc stays empty and no window is shown.
    ui::guarded([&] { doc = couponWithoutValues(numped); });
    if (doc)
        showTextPrint(doc->lines, doc->fontSize, parent);
}

} // namespace documents
