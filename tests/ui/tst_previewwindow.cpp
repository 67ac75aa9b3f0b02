/*
 * Checks the actions of ui::PreviewWindow (print, save as PDF and mail), each built over the same
 * two-page renderer, twoPages. init points the session's bkpFolder at a temporary folder so the
 * path suggested by the save dialog can be predicted. Answers and messages pass through a
 * ScriptedInteraction. Mailing depends on a hook set process-wide with setMailer and overridable
 * for a while with MailerScope, so tests that set the hook clear it before their comparisons.
 */
#include "ScriptedInteraction.h"
#include "core/Session.h"
#include "ui/PreviewWindow.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QTest>

using testing::ScriptedInteraction;
using Ask = ScriptedInteraction::Ask;

namespace {
// newPage between the two texts gives a two-page document, which the PDF checks count as 2.
void twoPages(QPagedPaintDevice& device, QPainter& painter) {
    painter.drawText(100, 100, QStringLiteral("um"));
    device.newPage();
    painter.drawText(100, 100, QStringLiteral("dois"));
}
} // namespace

class TstPreviewWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        QVERIFY(m_folder.isValid());
        // The trailing slash matters because the expected save path is bkpFolder with the file
        // name appended directly.
        core::session().bkpFolder = m_folder.path() + u'/';
    }

    // Only meaningful on a machine without printers, so it skips otherwise. describe() gives the
    // shown message as caption|icon|text, and printing must produce this one warning.
    void printWithoutPrinterWarns() {
        if (!QPrinterInfo::availablePrinterNames().isEmpty())
            QSKIP("this machine has a printer installed");
        ScriptedInteraction scripted;
        ui::PreviewWindow window(QStringLiteral("Recibo"), twoPages, 1);
        QCOMPARE(window.windowTitle(), QStringLiteral("Recibo"));
        window.printAction()->trigger();
        QCOMPARE(scripted.describe(), QStringLiteral("Atenção|warning|NÃO EXISTE IMPRESSORA PADRÃO "));
    }

    // An empty name scripts a cancelled dialog. "nowhere/saved.pdf" points into a folder that does
    // not exist, so writing fails, pageCount gives -1 and a warning naming the path is expected.
    void savePdf_data() {
        QTest::addColumn<QString>("name"); // empty: the user cancels
        QTest::addColumn<int>("pages");    // -1: nothing written
        QTest::addColumn<QString>("shown");
        QTest::newRow("saved") << "saved.pdf" << 2 << "";
        QTest::newRow("cancelled") << "" << -1 << "";
        QTest::newRow("folder missing")
            << "nowhere/saved.pdf" << -1 << "Atenção|warning|Não foi possível gravar o arquivo %1";
    }
    void savePdf() {
        QFETCH(QString, name);
        QFETCH(int, pages);
        QFETCH(QString, shown);
        ScriptedInteraction scripted;
        const QString path = m_folder.filePath(name);
        scripted.reply(Ask::SaveFile, name.isEmpty() ? std::nullopt : std::optional(path));
        ui::PreviewWindow window(QStringLiteral("Ordem: 12/34"), twoPages, 1);
        window.savePdfAction()->trigger();
        QCOMPARE(scripted.asked.size(), 1);
        QCOMPARE(scripted.asked[0].caption, QStringLiteral("Salvar PDF"));
        // The suggested name is the title with ':' and '/' each replaced by a space, so "Ordem:
        // 12/34" becomes "Ordem  12 34.pdf". It has two spaces because a space already followed
        // the colon.
        QCOMPARE(scripted.asked[0].text, core::session().bkpFolder + QStringLiteral("Ordem  12 34.pdf"));
        QCOMPARE(ScriptedInteraction::pageCount(path), pages);
        // The %1 in the expected warning is filled with the path in native separators, so on
        // Windows it carries backslashes.
        QCOMPARE(scripted.describe(), shown.isEmpty() ? shown : shown.arg(QDir::toNativeSeparators(path)));
    }

    // Without a mailer the mail action starts disabled. That window lives in its own block so it
    // is gone before setMailer runs. Once a mailer is set, triggering passes it the title and a
    // writePdf callback, which must write the two pages to the chosen file without showing
    // anything.
    void mailWaitsForAMailer() {
        ScriptedInteraction scripted;
        {
            ui::PreviewWindow window(QStringLiteral("Recibo"), twoPages, 1);
            QVERIFY(!window.mailAction()->isEnabled());
        }
        QString title;
        int pages = 0;
        ui::PreviewWindow::setMailer(
            [&](const QString& t, const std::function<bool(const QString&)>& writePdf, QWidget*) {
                title = t;
                const QString pdf = m_folder.filePath(QStringLiteral("enviado.pdf"));
                if (writePdf(pdf))
                    pages = ScriptedInteraction::pageCount(pdf);
            });
        ui::PreviewWindow window(QStringLiteral("Recibo"), twoPages, 1);
        QVERIFY(window.mailAction()->isEnabled());
        window.mailAction()->trigger();
        // The hook is cleared before the comparisons, so a failing QCOMPARE, which returns early,
        // cannot leave the mailer set for later tests.
        ui::PreviewWindow::setMailer({});
        QCOMPARE(title, QStringLiteral("Recibo"));
        QCOMPARE(pages, 2);
        QVERIFY(scripted.shown.isEmpty());
    }

    // A document's own mailer serves its previews only; none at all leaves the button off.
    void scopedMailer() {
        // Each mailer built here only appends its name. The expected order is own, own, then
        // general. The inner scope with no mailer disables the button on the window built inside
        // it, the first window still reaches its own mailer after that scope ends, and a window
        // built after the outer scope falls back to the general mailer.
        QStringList used;
        const auto mailer = [&used](const QString& name) {
            return [&used, name](const QString&, const std::function<bool(const QString&)>&, QWidget*) {
                used << name;
            };
        };
        ui::PreviewWindow::setMailer(mailer(QStringLiteral("geral")));
        {
            const ui::PreviewWindow::MailerScope own(mailer(QStringLiteral("proprio")), true);
            ui::PreviewWindow window(QStringLiteral("Check List"), twoPages, 1);
            window.mailAction()->trigger();
            {
                const ui::PreviewWindow::MailerScope none({}, false);
                ui::PreviewWindow unsent(QStringLiteral("Check List"), twoPages, 1);
                QVERIFY(!unsent.mailAction()->isEnabled());
            }
            window.mailAction()->trigger();
        }
        ui::PreviewWindow window(QStringLiteral("Recibo"), twoPages, 1);
        window.mailAction()->trigger();
        ui::PreviewWindow::setMailer({});
        QCOMPARE(used, QStringList({QStringLiteral("proprio"), QStringLiteral("proprio"), QStringLiteral("geral")}));
    }

private:
    QTemporaryDir m_folder;
};

QTEST_MAIN(TstPreviewWindow)
#include "tst_previewwindow.moc"
