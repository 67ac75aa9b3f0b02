#pragma once

#include "registries/RegistryWindow.h"
#include "ui/SearchList.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// What the registry tests do to a registry window, as the user does it.
namespace testing {

// The enabled buttons, in their order.
inline QString enabledButtons(const registries::RegistryWindow& window) {
    QStringList enabled;
    for (const char* caption : {"Novo", "Editar", "Salvar", "Cancelar", "Excluir", "Sair [ESC]"}) {
        QPushButton* b = window.button(QString::fromUtf8(caption));
        if (b && b->isEnabled())
            enabled << QString::fromUtf8(caption);
    }
    return enabled.join(u',');
}

// Replaces a field's text by typing; an empty text is typed as a Backspace over it.
inline void type(QWidget* field, const QString& text) {
    auto* edit = qobject_cast<QLineEdit*>(field);
    QVERIFY(edit && edit->isEnabled());
    edit->setFocus();
    edit->selectAll();
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Backspace);
    else
        QTest::keyClicks(edit, text);
}

// Until the list read in the background has arrived.
inline void waitForList(const registries::RegistryWindow& window) {
    if (window.searchList())
        QVERIFY(QTest::qWaitFor([&] { return !window.searchList()->isBusy(); }, 5000));
}

} // namespace testing
