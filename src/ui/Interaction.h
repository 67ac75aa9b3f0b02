#pragma once

#include <QString>
#include <functional>
#include <optional>

class QPagedPaintDevice;
class QPainter;

namespace ui {

enum class Icon { Stop, Warning, Information, Question };

// Paints a document: the painter is already active on the device; each page after the first
// starts with device.newPage().
using PageRenderer = std::function<void(QPagedPaintDevice& device, QPainter& painter)>;

// Every message box, question, input box, file or printer choice, print preview and beep the
// program gives passes through here, so tests can answer them and read every text the user would read.
// The choices return nullopt when the user cancels.
class Interaction {
public:
    virtual ~Interaction() = default;
    virtual void message(const QString& caption, const QString& text, Icon icon) = 0;
    // Yes and No buttons; true only for Yes.
    virtual bool question(const QString& caption, const QString& text) = 0;
    virtual void beep() = 0;

    virtual std::optional<QString> inputText(const QString& caption, const QString& prompt,
                                             const QString& initial = {}) = 0;
    // Accepts digits with an optional sign and decimal comma; the caller converts the text.
    virtual std::optional<QString> inputNumber(const QString& caption, const QString& prompt,
                                               const QString& initial = {}) = 0;
    // filter as Qt's file dialogs take it, e.g. "Imagens (*.jpg *.png)".
    virtual std::optional<QString> openFileName(const QString& caption, const QString& folder,
                                                const QString& filter) = 0;
    virtual std::optional<QString> saveFileName(const QString& caption, const QString& folder,
                                                const QString& filter) = 0;
    // The name of the printer the user picks.
    virtual std::optional<QString> choosePrinter(const QString& caption) = 0;
    // Shows the document in a preview the user may print from; returns when it is closed.
    // copies: how many the print dialog offers at first.
    virtual void printPreview(const QString& title, const PageRenderer& render, int copies = 1) = 0;
};

// For programs that run without a user (benchmarks, the window gallery): they only say what was
// shown. Every question is answered No, every choice cancelled and every preview dropped, each
// reported through message() so the program notices.
class Unattended : public Interaction {
public:
    bool question(const QString& caption, const QString& text) override;
    void beep() override {}
    std::optional<QString> inputText(const QString& caption, const QString& prompt,
                                     const QString& initial) override;
    std::optional<QString> inputNumber(const QString& caption, const QString& prompt,
                                       const QString& initial) override;
    std::optional<QString> openFileName(const QString& caption, const QString& folder,
                                        const QString& filter) override;
    std::optional<QString> saveFileName(const QString& caption, const QString& folder,
                                        const QString& filter) override;
    std::optional<QString> choosePrinter(const QString& caption) override;
    void printPreview(const QString& title, const PageRenderer& render, int copies = 1) override;
};

Interaction& interaction();
// Not owned; the caller keeps it alive while it is installed.
void setInteraction(Interaction* handler);

// The application's default error box: what the user sees when a database
// step that the program does not handle itself fails.
inline const QString kErrorCaption = QStringLiteral("Retifix");
void showError(const QString& text);

// Thrown by a check that has already told the user why it refuses: it ends the
// caller's whole action without a further message.
struct Abort {};

} // namespace ui
