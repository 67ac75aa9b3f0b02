/*
 * Checks that questions asked through ui::interaction() reach the live ScriptedInteraction, get
 * the reply scripted for their kind, and are recorded with their caption, text and detail. The ask
 * helper maps each Ask kind onto the matching Interaction method, so one data-driven test covers
 * all five kinds. Other tests check three things: an unscripted kind comes back as a cancel and is
 * counted in unanswered; the Unattended answerer declines every question but reports each caption
 * through message; and print previews become PDF files, one per preview, in a chosen folder, with
 * no message shown.
 */
#include "ScriptedInteraction.h"
#include "ui/DialogInteraction.h"

#include <QFileInfo>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <type_traits>

using namespace testing;
using Ask = ScriptedInteraction::Ask;

// The production answerer implements every question the program may ask.
static_assert(!std::is_abstract_v<ui::DialogInteraction>);

// Registers the enum with the meta-type system so QTest::addColumn<Ask> and QFETCH can carry it
// through data rows.
Q_DECLARE_METATYPE(Ask)

namespace {
// Calls the Interaction method that matches kind. Printer passes only the caption, so text and
// detail go unused for it. The final nullopt is reached only for a value outside the listed
// enumerators.
std::optional<QString> ask(Ask kind, const QString& caption, const QString& text, const QString& detail) {
    ui::Interaction& i = ui::interaction();
    switch (kind) {
    case Ask::Text:
        return i.inputText(caption, text, detail);
    case Ask::Number:
        return i.inputNumber(caption, text, detail);
    case Ask::OpenFile:
        return i.openFileName(caption, text, detail);
    case Ask::SaveFile:
        return i.saveFileName(caption, text, detail);
    case Ask::Printer:
        return i.choosePrinter(caption);
    }
    return std::nullopt;
}
} // namespace

class InteractionTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A cancel row scripts std::nullopt. The empty-text row scripts an empty but present string,
    // so an empty reply must stay distinct from a cancel. The number reply is a formatted string
    // that must come back unchanged.
    void choicesAreAnsweredAndRecorded_data() {
        QTest::addColumn<Ask>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<QString>("reply");
        QTest::newRow("text") << Ask::Text << QStringLiteral("Placa:") << QStringLiteral("ABC") << false
                              << QStringLiteral("ABC1234");
        QTest::newRow("text cancelled")
            << Ask::Text << QStringLiteral("Placa:") << QString() << true << QString();
        QTest::newRow("empty text is not a cancel")
            << Ask::Text << QStringLiteral("Obs:") << QString() << false << QStringLiteral("");
        QTest::newRow("number") << Ask::Number << QStringLiteral("Quantidade:") << QStringLiteral("1")
                                << false << QStringLiteral("1.234,50");
        QTest::newRow("open file") << Ask::OpenFile << QStringLiteral("/fotos")
                                   << QStringLiteral("Imagens (*.jpg)") << false
                                   << QStringLiteral("/fotos/a.jpg");
        QTest::newRow("save file cancelled")
            << Ask::SaveFile << QStringLiteral("/tmp") << QStringLiteral("PDF (*.pdf)") << true << QString();
        QTest::newRow("printer") << Ask::Printer << QString() << QString() << false
                                 << QStringLiteral("Balcao");
    }
    void choicesAreAnsweredAndRecorded() {
        QFETCH(Ask, kind);
        QFETCH(QString, text);
        QFETCH(QString, detail);
        QFETCH(bool, cancel);
        QFETCH(QString, reply);
        ScriptedInteraction scripted;
        // Each row scripts a reply for its own kind only, which is why unanswered is expected to
        // stay at 0 below.
        scripted.reply(kind, cancel ? std::nullopt : std::optional<QString>(reply));
        const std::optional<QString> answer = ask(kind, QStringLiteral("Retifix"), text, detail);
        QCOMPARE(answer.has_value(), !cancel);
        // The answer is dereferenced only when it was not a cancel, since a cancelled answer holds
        // no value.
        if (!cancel)
            QCOMPARE(*answer, reply);
        // The printer row keeps text and detail empty because ask passes only the caption for that
        // kind, and the recorded fields are compared against the row's values.
        QCOMPARE(scripted.asked.size(), 1);
        QCOMPARE(scripted.asked[0].kind, kind);
        QCOMPARE(scripted.asked[0].caption, QStringLiteral("Retifix"));
        QCOMPARE(scripted.asked[0].text, text);
        QCOMPARE(scripted.asked[0].detail, detail);
        QCOMPARE(scripted.unanswered, 0);
    }

    // Only a printer reply is scripted. The text question and the file question each come back
    // empty and each adds one to unanswered, while the printer question between them still gets
    // its scripted name. All three land in asked, so a question is recorded whether or not a reply
    // exists.
    void unscriptedChoiceIsCancelled() {
        ScriptedInteraction scripted;
        scripted.reply(Ask::Printer, QStringLiteral("Balcao"));
        QVERIFY(!ui::interaction().inputText(QStringLiteral("Retifix"), QStringLiteral("Placa:")));
        QCOMPARE(scripted.unanswered, 1);
        QCOMPARE(ui::interaction().choosePrinter(QStringLiteral("Imprimir")).value_or(QString()),
                 QStringLiteral("Balcao"));
        QVERIFY(!ui::interaction().openFileName(QStringLiteral("Foto"), QString(), QString()));
        QCOMPARE(scripted.unanswered, 2);
        QCOMPARE(scripted.asked.size(), 3);
    }

    // Recorder overrides only message. Every question must come back empty and the preview must
    // never call its renderer. Each of the seven calls reports its caption, so the joined string
    // "qtnospv" proves exactly one message per call, in call order.
    void unattendedDeclinesAndTells() {
        struct Recorder : ui::Unattended {
            void message(const QString& caption, const QString&, ui::Icon) override { captions << caption; }
            QStringList captions;
        } unattended;
        // Calls go through the base reference, so the Unattended overrides are the ones exercised.
        ui::Interaction& i = unattended;
        QVERIFY(!i.question(QStringLiteral("q"), QString()));
        QVERIFY(!i.inputText(QStringLiteral("t"), QString()));
        QVERIFY(!i.inputNumber(QStringLiteral("n"), QString()));
        QVERIFY(!i.openFileName(QStringLiteral("o"), QString(), QString()));
        QVERIFY(!i.saveFileName(QStringLiteral("s"), QString(), QString()));
        QVERIFY(!i.choosePrinter(QStringLiteral("p")));
        bool painted = false;
        i.printPreview(QStringLiteral("v"), [&painted](QPagedPaintDevice&, QPainter&) { painted = true; });
        QVERIFY(!painted);
        QCOMPARE(unattended.captions.join(QString()), QStringLiteral("qtnospv"));
    }

    void previewIsCapturedAsPdf_data() {
        QTest::addColumn<int>("pages");
        QTest::newRow("one page") << 1;
        QTest::newRow("three pages") << 3;
    }
    // The renderer calls newPage before every page after the first, so 3 pages means two newPage
    // calls and a PDF that pageCount reads as 3. The file must sit directly in the folder given to
    // setPreviewFolder, and nothing may be shown as a message.
    void previewIsCapturedAsPdf() {
        QFETCH(int, pages);
        // QTemporaryDir deletes the folder, together with the captured PDF, when the test returns.
        QTemporaryDir folder;
        ScriptedInteraction scripted;
        scripted.setPreviewFolder(folder.path());
        ui::interaction().printPreview(
            QStringLiteral("Ordem de Serviço"), [pages](QPagedPaintDevice& device, QPainter& painter) {
                for (int page = 1; page <= pages; ++page) {
                    if (page > 1)
                        device.newPage();
                    painter.drawText(100, 100, QStringLiteral("Página %1").arg(page));
                }
            });
        QCOMPARE(scripted.previews.size(), 1);
        QCOMPARE(scripted.previews[0].title, QStringLiteral("Ordem de Serviço"));
        const QFileInfo pdf(scripted.previews[0].pdf);
        QCOMPARE(pdf.absolutePath(), QFileInfo(folder.path()).absoluteFilePath());
        QCOMPARE(ScriptedInteraction::pageCount(pdf.filePath()), pages);
        QVERIFY(scripted.shown.isEmpty());
    }

    // No preview folder is set here. Two previews with the same renderer must still get distinct
    // paths, so the second does not overwrite the first, and each file holds one page.
    void eachPreviewGetsItsOwnFile() {
        ScriptedInteraction scripted;
        const ui::PageRenderer blank = [](QPagedPaintDevice&, QPainter& painter) {
            painter.drawLine(0, 0, 10, 10);
        };
        ui::interaction().printPreview(QStringLiteral("A"), blank);
        ui::interaction().printPreview(QStringLiteral("B"), blank);
        QCOMPARE(scripted.previews.size(), 2);
        QVERIFY(scripted.previews[0].pdf != scripted.previews[1].pdf);
        for (const auto& preview : scripted.previews)
            QCOMPARE(ScriptedInteraction::pageCount(preview.pdf), 1);
    }
};

// Generates a main that runs each private slot of InteractionTest in turn.
QTEST_MAIN(InteractionTest)
#include "tst_interaction.moc"
