/*
 * Tests the printing window TfrmImpressao: one case checks how the window shows the lines it is
 * given and which printer it selects, and the other presses Esc and checks the questions asked and
 * the PDF produced. Printers are injected through setPrinters as a list, a default name and a
 * callback that prepares the QPrinter. Here the callback sends output to a PDF in a temporary
 * folder, and pdftotext turns that PDF back into text. cleanup clears the injected printers and
 * deletes the PDF, so each row starts with no output file.
 */
#include "ScriptedInteraction.h"
#include "documents/TfrmImpressao.h"

#include <QComboBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace testing;
using documents::TfrmImpressao;

namespace {
// Runs pdftotext with -layout and "-" as the output, so the text comes back on stdout with each
// printed line kept on its own line; if pdftotext cannot be started the result is an empty string.
QString pdfText(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput());
}
} // namespace

class TextPrintTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ScriptedInteraction> m_ui;
    // Shared by every row, which is why cleanup deletes out.pdf: QFile::exists in escape must see
    // only the current row's output.
    QTemporaryDir m_dir;

private Q_SLOTS:
    void init() { m_ui = std::make_unique<ScriptedInteraction>(); }
    void cleanup() {
        TfrmImpressao::setPrinters(std::nullopt);
        m_ui.reset();
        QFile::remove(m_dir.filePath(QStringLiteral("out.pdf")));
    }

    void viewer() {
        // No callback is given because nothing is printed; "TERMICA" sits at index 1, so the
        // window must select the default by name rather than by taking the first entry.
        TfrmImpressao::setPrinters(TfrmImpressao::Printers{{"LASER", "TERMICA", "PDF"}, "TERMICA", {}});
        TfrmImpressao window({QStringLiteral("LINHA 1"), QStringLiteral("  LINHA 2")}, 7);
        QCOMPARE(window.windowTitle(), QStringLiteral("IMPRESSÃO"));
        QVERIFY(window.memo()->isReadOnly());
        QCOMPARE(window.memo()->toPlainText(), QStringLiteral("LINHA 1\n  LINHA 2"));
        QCOMPARE(window.memo()->palette().color(QPalette::Base), QColor(255, 255, 198));
        QVERIFY(QFontInfo(window.memo()->font()).fixedPitch());
        QCOMPARE(window.printerList()->count(), 3);
        QCOMPARE(window.printerList()->currentText(), QStringLiteral("TERMICA"));
    }

    // Esc asks; the window closes with either answer, and prints only on Yes to an existing printer.
    void escape_data() {
        QTest::addColumn<QStringList>("printers");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("printed");
        // describe() gives one title|kind|text entry per dialog shown, joined by newlines, as the
        // second row's expected value shows.
        const QString pergunta = QStringLiteral("Atenção|question|Deseja imprimir?");
        QTest::newRow("no") << QStringList{"TERMICA"} << false << pergunta << false;
        // With an empty list the default "TERMICA" does not exist, so the Yes is followed by a
        // warning and no PDF appears.
        QTest::newRow("yes without a printer")
            << QStringList{} << true << pergunta + "\nAtenção|warning|NÃO EXISTE IMPRESSORA PADRÃO " << false;
        QTest::newRow("yes") << QStringList{"LASER", "TERMICA"} << true << pergunta << true;
    }
    void escape() {
        QFETCH(QStringList, printers);
        QFETCH(bool, yes);
        QFETCH(QString, shown);
        QFETCH(bool, printed);
        const QString pdf = m_dir.filePath(QStringLiteral("out.pdf"));
        QString chosen;
        TfrmImpressao::setPrinters(
            TfrmImpressao::Printers{printers, "TERMICA", [&](QPrinter& printer, const QString& name) {
                                        chosen = name;
                                        printer.setOutputFormat(QPrinter::PdfFormat);
                                        printer.setOutputFileName(pdf);
                                    }});
        // Enough lines for the printer to start a second page.
        QStringList lines;
        // arg(i, 3, 10, '0') pads to three digits, giving 001 through 150, so the first and last
        // lines have texts that occur only once.
        for (int i = 1; i <= 150; ++i)
            lines << QStringLiteral("LINHA %1 DO CUPOM").arg(i, 3, 10, QChar(u'0'));
        TfrmImpressao window(lines, 7);
        window.show();
        // The answer is queued before the key press because the question opens inside keyClick and
        // would otherwise block it.
        m_ui->answer(yes);
        QTest::keyClick(window.memo(), Qt::Key_Escape);
        QVERIFY(!window.isVisible());
        QCOMPARE(m_ui->describe(), shown);
        QCOMPARE(QFile::exists(pdf), printed);
        if (!printed)
            return;
        // "LASER" comes first in the list, yet the default name is the one passed to the callback.
        QCOMPARE(chosen, QStringLiteral("TERMICA"));
        QVERIFY(ScriptedInteraction::pageCount(pdf) > 1);
        const QString text = pdfText(pdf);
        QVERIFY2(text.contains(QStringLiteral("LINHA 001 DO CUPOM")), qPrintable(text.left(200)));
        QVERIFY(text.contains(QStringLiteral("LINHA 150 DO CUPOM")));
    }
};

QTEST_MAIN(TextPrintTest)
#include "tst_textprint.moc"
