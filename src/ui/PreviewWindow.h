#pragma once

#include "ui/Interaction.h"

#include <QDialog>
#include <functional>

class QAction;
class QPrintPreviewWidget;
class QPrinter;

namespace ui {

// The print preview of a document: the pages, and a toolbar to print them, save them as PDF,
// zoom, send them by e-mail and close.
class PreviewWindow : public QDialog {
    Q_OBJECT
public:
    // Sends the document: writePdf writes it as PDF to the path the mailer chose (false when it
    // could not, the user told why).
    using Mailer = std::function<void(
        const QString& title, const std::function<bool(const QString& path)>& writePdf, QWidget* parent)>;

    PreviewWindow(const QString& title, PageRenderer render, int copies, QWidget* parent = nullptr);
    ~PreviewWindow() override;

    // The e-mail button stays disabled until a mailer is installed; an empty one removes it.
    static void setMailer(Mailer mailer);

    // A document of its own way of sending: its mailer serves the previews opened while this
    // lives, then the earlier one comes back. offAfterPrint: a printed document is not sent.
    class MailerScope {
    public:
        MailerScope(Mailer mailer, bool offAfterPrint);
        ~MailerScope();
        MailerScope(const MailerScope&) = delete;
        MailerScope& operator=(const MailerScope&) = delete;

    private:
        Mailer m_previous;
        bool m_previousOff;
    };

    QAction* printAction() const { return m_print; }
    QAction* savePdfAction() const { return m_savePdf; }
    QAction* mailAction() const { return m_mail; }

private:
    void print();
    void savePdf();
    void mail();
    bool writePdf(const QString& path);

    QString m_title;
    PageRenderer m_render;
    QPrinter* m_printer;
    QPrintPreviewWidget* m_preview;
    QAction* m_print;
    QAction* m_savePdf;
    QAction* m_mail;
    bool m_mailOffAfterPrint;
};

} // namespace ui
