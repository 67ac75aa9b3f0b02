#include "ScriptedInteraction.h"

#include <QStringList>

namespace testing {

namespace {
ui::Interaction* installed = nullptr;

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
    if (m_answers.isEmpty()) {
        ++unanswered;
        return false;
    }
    return m_answers.takeFirst();
}

QString ScriptedInteraction::describe() const {
    QStringList lines;
    for (const Shown& s : shown)
        lines << QStringLiteral("%1|%2|%3").arg(s.caption, iconName(s.icon), s.text);
    return lines.join(u'\n');
}

} // namespace testing
