#include "ScriptedInteraction.h"

#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QStringList>

namespace testing {

namespace {
// The interaction this file last installed; each constructor saves it so its destructor can
// restore it.
ui::Interaction* installed = nullptr;

// Names the icon in the caption|icon|text lines that describe builds.
QString iconName(ui::Icon icon) {
    switch (icon) {
    case ui::Icon::Stop:
        return QStringLiteral("stop");
    case ui::Icon::Warning:
        return QStringLiteral("warning");
    case ui::Icon::Information:
        return QStringLiteral("information");
    case ui::Icon::Question:
        return QStringLiteral("question");
    }
    // Reached only for a value outside the enum, which describe then shows with an empty icon
    // name.
    return {};
}
} // namespace

ScriptedInteraction::ScriptedInteraction() : m_previous(installed) {
    installed = this;
    ui::setInteraction(this);
}

ScriptedInteraction::~ScriptedInteraction() {
    installed = m_previous;
    ui::setInteraction(m_previous);
}

void ScriptedInteraction::message(const QString& caption, const QString& text, ui::Icon icon) {
    shown << Shown{caption, text, icon, false};
}

bool ScriptedInteraction::question(const QString& caption, const QString& text) {
    shown << Shown{caption, text, ui::Icon::Question, true};
    // With no queued answer, the question is counted as unexpected and answered No.
    if (m_answers.isEmpty()) {
        ++unanswered;
        return false;
    }
    return m_answers.takeFirst();
}

std::optional<QString> ScriptedInteraction::choose(Asked question) {
    asked << question;
    // A reply of another kind is not taken: this request is cancelled and the reply stays queued
    // for a later request that matches it.
    if (m_replies.isEmpty() || m_replies.first().kind != question.kind) {
        ++unanswered;
        return std::nullopt;
    }
    return m_replies.takeFirst().value;
}

std::optional<QString> ScriptedInteraction::inputText(const QString& caption, const QString& prompt,
                                                      const QString& initial) {
    return choose({Ask::Text, caption, prompt, initial});
}

std::optional<QString> ScriptedInteraction::inputNumber(const QString& caption, const QString& prompt,
                                                        const QString& initial) {
    return choose({Ask::Number, caption, prompt, initial});
}

std::optional<QString> ScriptedInteraction::openFileName(const QString& caption, const QString& folder,
                                                         const QString& filter) {
    return choose({Ask::OpenFile, caption, folder, filter});
}

std::optional<QString> ScriptedInteraction::saveFileName(const QString& caption, const QString& folder,
                                                         const QString& filter) {
    return choose({Ask::SaveFile, caption, folder, filter});
}

std::optional<QString> ScriptedInteraction::choosePrinter(const QString& caption) {
    return choose({Ask::Printer, caption, {}, {}});
}

void ScriptedInteraction::printPreview(const QString& title, const ui::PageRenderer& render, int copies) {
    // A folder is created on first use and kept for this object's lifetime; a test that called
    // setPreviewFolder writes there instead.
    if (m_previewFolder.isEmpty()) {
        m_ownFolder = std::make_unique<QTemporaryDir>();
        m_previewFolder = m_ownFolder->path();
    }
    // Numbered from the previews recorded so far, so the first is preview-1.pdf and the second
    // preview-2.pdf.
    const QString pdf = QStringLiteral("%1/preview-%2.pdf").arg(m_previewFolder).arg(previews.size() + 1);
    {
        // Closing this scope destroys the painter before the writer, so painting has ended before
        // the file is recorded in previews.
        QPdfWriter writer(pdf);
        writer.setTitle(title);
        QPainter painter(&writer);
        render(writer, painter);
    }
    previews << Preview{title, pdf, copies};
}

int ScriptedInteraction::pageCount(const QString& pdf) {
    QFile file(pdf);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    // Page objects are plain dictionaries in the files QPdfWriter writes; only their contents are packed.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?!s)"));
    int pages = 0;
    // The lookahead skips the /Type /Pages tree node: a file with one /Pages and two /Page
    // dictionaries counts 2.
    for (auto it = page.globalMatch(QString::fromLatin1(file.readAll())); it.hasNext(); it.next())
        ++pages;
    return pages;
}

QString ScriptedInteraction::describe() const {
    QStringList lines;
    // Lists every shown message, questions included, one per line as caption|icon|text.
    for (const Shown& s : shown)
        lines << QStringLiteral("%1|%2|%3").arg(s.caption, iconName(s.icon), s.text);
    return lines.join(u'\n');
}

} // namespace testing
