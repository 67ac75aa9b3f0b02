#pragma once

#include "ui/Interaction.h"

#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace testing {

// Stands in for every dialog while it lives: records what the user would have read and
// answers questions and choices from queues. A question with no queued answer is recorded
// as unexpected and answered No; a choice whose next queued reply is of another kind (or
// missing) is unexpected and cancelled. Print previews are written as PDF files.
class ScriptedInteraction : public ui::Interaction {
public:
    struct Shown {
        QString caption;
        QString text;
        ui::Icon icon;
        bool question;
    };

    enum class Ask { Text, Number, OpenFile, SaveFile, Printer };
    struct Asked {
        Ask kind;
        QString caption;
        QString text;   // the prompt, or the folder of a file choice
        QString detail; // the initial text, or the file filter
    };
    struct Preview {
        QString title;
        QString pdf;
        int copies = 1;
    };

    ScriptedInteraction();
    ~ScriptedInteraction() override;

    void answer(bool yes) { m_answers << yes; }
    // nullopt: the user cancels.
    void reply(Ask kind, const std::optional<QString>& value) { m_replies << Reply{kind, value}; }
    // Where previews go; a folder of its own until a test names one.
    void setPreviewFolder(const QString& folder) { m_previewFolder = folder; }

    void message(const QString& caption, const QString& text, ui::Icon icon) override;
    bool question(const QString& caption, const QString& text) override;
    void beep() override { ++beeps; }
    std::optional<QString> inputText(const QString& caption, const QString& prompt,
                                     const QString& initial) override;
    std::optional<QString> inputNumber(const QString& caption, const QString& prompt,
                                       const QString& initial) override;
    std::optional<QString> openFileName(const QString& caption, const QString& folder,
                                        const QString& filter) override;
    std::optional<QString> saveFileName(const QString& caption, const QString& folder,
                                        const QString& filter) override;
    std::optional<QString> choosePrinter(const QString& caption) override;
    void printPreview(const QString& title, const ui::PageRenderer& render, int copies = 1) override;

    // The pages of a PDF the previews wrote.
    static int pageCount(const QString& pdf);

    // The one message shown so far, checked word for word; empty when none or several.
    QString describe() const;

    QList<Shown> shown;
    QList<Asked> asked;
    QList<Preview> previews;
    int beeps = 0;
    int unanswered = 0;

private:
    struct Reply {
        Ask kind;
        std::optional<QString> value;
    };
    std::optional<QString> choose(Asked asked);

    QList<bool> m_answers;
    QList<Reply> m_replies;
    QString m_previewFolder;
    std::unique_ptr<QTemporaryDir> m_ownFolder;
    ui::Interaction* m_previous;
};

} // namespace testing
