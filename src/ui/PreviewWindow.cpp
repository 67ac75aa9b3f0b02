/*
 * Shows a document as a print preview dialog. The caller's PageRenderer paints it onto the
 * preview's printer, onto the printer chosen in the print dialog, or onto a PDF writer. A
 * process-wide mailer, installed with setMailer or swapped for a while by MailerScope, enables the
 * e-mail action. The mailer receives a callback that writes the PDF to a path of its choosing. The
 * after-print flag, read when each preview is built, decides whether printing disables e-mail for
 * that preview.
 */
#include "ui/PreviewWindow.h"

#include "core/Session.h"

#include <QAction>
#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QToolBar>
#include <QVBoxLayout>
#include <utility>

namespace ui {

namespace {
// Function-local statics hold the mailer and the flag shared by every preview; they are created on
// first use.
PreviewWindow::Mailer& installedMailer() {
    static PreviewWindow::Mailer mailer;
    return mailer;
}

bool& mailOffAfterPrint() {
    static bool off = false;
    return off;
}

// Example: "Order 12/3" becomes "Order 12 3.pdf"; a title that is empty or only blanks and
// forbidden characters becomes documento.pdf.
QString pdfName(const QString& title) {
    QString name = title;
    // The title names the file; characters no file system takes become blanks.
    static const QString forbidden = QStringLiteral("\\/:*?\"<>|");
    for (QChar& c : name)
        if (forbidden.contains(c))
            c = u' ';
    return name.trimmed().isEmpty() ? QStringLiteral("documento.pdf")
                                    : name.trimmed() + QStringLiteral(".pdf");
}
} // namespace

PreviewWindow::PreviewWindow(const QString& title, PageRenderer render, int copies, QWidget* parent)
    : QDialog(parent), m_title(title), m_render(std::move(render)), m_mailOffAfterPrint(mailOffAfterPrint()) {
    setWindowTitle(title);
    m_printer = new QPrinter(QPrinter::HighResolution);
    m_printer->setDocName(title);
    // A copy count below 1, e.g. 0 or -2, prints one copy.
    m_printer->setCopyCount(std::max(1, copies));
    m_preview = new QPrintPreviewWidget(m_printer, this);
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* target) {
        QPainter painter(target);
        m_render(*target, painter);
    });

    auto* bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_print = bar->addAction(QStringLiteral("Imprimir"), this, &PreviewWindow::print);
    m_savePdf = bar->addAction(QStringLiteral("Salvar PDF"), this, &PreviewWindow::savePdf);
    m_mail = bar->addAction(QStringLiteral("E-mail"), this, &PreviewWindow::mail);
    // Enabled is decided once, here: a mailer installed later does not enable the button of a
    // preview already open.
    m_mail->setEnabled(bool(installedMailer()));
    bar->addSeparator();
    bar->addAction(QStringLiteral("Zoom +"), m_preview, &QPrintPreviewWidget::zoomIn);
    bar->addAction(QStringLiteral("Zoom -"), m_preview, &QPrintPreviewWidget::zoomOut);
    bar->addSeparator();
    bar->addAction(QStringLiteral("Fechar"), this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar);
    layout->addWidget(m_preview);
    resize(900, 1000);
}

PreviewWindow::~PreviewWindow() {
    // The preview widget paints on the printer until it goes, so it goes first.
    delete m_preview;
    // The printer has no Qt parent, so it is deleted by hand.
    delete m_printer;
}

void PreviewWindow::setMailer(Mailer mailer) {
    installedMailer() = std::move(mailer);
}

PreviewWindow::MailerScope::MailerScope(Mailer mailer, bool offAfterPrint)
    : m_previous(std::exchange(installedMailer(), std::move(mailer))),
      m_previousOff(std::exchange(mailOffAfterPrint(), offAfterPrint)) {}

PreviewWindow::MailerScope::~MailerScope() {
    installedMailer() = std::move(m_previous);
    mailOffAfterPrint() = m_previousOff;
}

void PreviewWindow::print() {
    // With no printer installed, the user gets a warning and the print dialog never opens.
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        interaction().message(QStringLiteral("Atenção"), QStringLiteral("NÃO EXISTE IMPRESSORA PADRÃO "),
                              Icon::Warning);
        return;
    }
    QPrintDialog dialog(m_printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The preview prints onto m_printer with the settings the accepted dialog stored on it.
    m_preview->print();
    // E-mail is disabled only after an accepted print dialog, and only when the flag was set.
    if (m_mailOffAfterPrint)
        m_mail->setEnabled(false);
}

bool PreviewWindow::writePdf(const QString& path) {
    QPdfWriter writer(path);
    writer.setTitle(m_title);
    writer.setPageSize(QPageSize(QPageSize::A4));
    // The PDF is always A4 with 10 mm margins, whatever the printer's settings are.
    writer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    QPainter painter;
    if (!painter.begin(&writer)) {
        interaction().message(
            QStringLiteral("Atenção"),
            QStringLiteral("Não foi possível gravar o arquivo %1").arg(QDir::toNativeSeparators(path)),
            Icon::Warning);
        return false;
    }
    m_render(writer, painter);
    return painter.end();
}

void PreviewWindow::savePdf() {
    const std::optional<QString> path =
        interaction().saveFileName(QStringLiteral("Salvar PDF"), core::session().bkpFolder + pdfName(m_title),
                                   QStringLiteral("PDF (*.pdf)"));
    // When the user cancels there is no path, and nothing is written.
    if (path)
        writePdf(*path);
}

void PreviewWindow::mail() {
    if (installedMailer())
        installedMailer()(
            m_title, [this](const QString& path) { return writePdf(path); }, this);
}

} // namespace ui
