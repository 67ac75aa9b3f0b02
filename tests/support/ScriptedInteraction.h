#pragma once

#include "ui/Interaction.h"

#include <QList>
#include <QString>

namespace testing {

// Stands in for every message box while it lives: records what the user would have
// read and answers questions from a queue. A question with no queued answer is
// recorded as unexpected and answered No.
class ScriptedInteraction : public ui::Interaction {
public:
    struct Shown {
        QString caption;
        QString text;
        ui::Icon icon;
        bool question;
    };

    ScriptedInteraction();
    ~ScriptedInteraction() override;

    void answer(bool yes) { m_answers << yes; }

    void message(const QString& caption, const QString& text, ui::Icon icon) override;
    bool question(const QString& caption, const QString& text) override;
    void beep() override { ++beeps; }

    // The one message shown so far, checked word for word; empty when none or several.
    QString describe() const;

    QList<Shown> shown;
    int beeps = 0;
    int unanswered = 0;

private:
    QList<bool> m_answers;
    ui::Interaction* m_previous;
};

} // namespace testing
