/*
 * Builds the phone-correction dialog. The top panel holds a save button and an exit button, and
 * the content holds one enlarged, masked field that starts with the number the logic reads from
 * the editor. Saving hands the typed text to PhoneCorrectionLogic::salvar and closes the window
 * only when that succeeds, so a refused number stays on screen for another try. Exit closes the
 * window as rejected.
 */
#include "lookups/TfrmAlteraTelefone.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace lookups {

TfrmAlteraTelefone::TfrmAlteraTelefone(orders::OrderEditor& editor, QWidget* parent)
    : ui::TfrmModelo(parent), m_logic(editor) {
    setObjectName(QStringLiteral("frmAlteraTelefone"));
    setWindowTitle(QStringLiteral("ATUALIZA TELEFONE"));

    m_save = new QPushButton(QStringLiteral("SALVAR"), topPanel());
    m_save->setObjectName(QStringLiteral("btnSalvar"));
    m_exit = new QPushButton(QStringLiteral("Sair [ESC]"), topPanel());
    m_exit->setObjectName(QStringLiteral("btnSair"));
    // Neither button becomes the default when it has focus, and clicking one does not take the
    // focus from the field.
    for (QPushButton* button : {m_save, m_exit}) {
        button->setAutoDefault(false);
        button->setFocusPolicy(Qt::TabFocus);
    }
    auto* buttons = new QHBoxLayout(topPanel());
    buttons->setContentsMargins(4, 4, 4, 4);
    buttons->addWidget(m_save);
    buttons->addStretch();
    buttons->addWidget(m_exit);
    setExitButton(m_exit);

    auto* panel = new QGroupBox(QStringLiteral("NOVO TELEFONE"), contentPanel());
    m_phone = new QLineEdit(panel);
    m_phone->setObjectName(QStringLiteral("edtTelefone"));
    m_phone->setAccessibleName(panel->title());
    // Fourteen places, the brackets and the dash stored with the digits, blanks shown as '_'.
    m_phone->setInputMask(QStringLiteral("(00)00000-0000;_"));
    QFont big = m_phone->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    m_phone->setFont(big);
    // This comes after setFont so the width is measured at the enlarged size: the whole mask plus
    // 40 pixels of room.
    m_phone->setMinimumWidth(m_phone->fontMetrics().horizontalAdvance(QStringLiteral("(00)00000-0000")) + 40);
    m_phone->setText(m_logic.currentNumber());
    auto* field = new QVBoxLayout(panel);
    field->addWidget(m_phone);
    auto* layout = new QVBoxLayout(contentPanel());
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(panel);

    // For example, a number typed only up to "(11)98765" shows as "(11)98765-____" and is saved as
    // "(11)98765-    ". When salvar fails the window stays open.
    connect(m_save, &QPushButton::clicked, this, [this] {
        // Stored as the mask shows it, fourteen characters, with blanks where no digit was typed.
        if (m_logic.salvar(m_phone->displayText().replace(u'_', u' ')))
            closeWindow();
    });
    connect(m_exit, &QPushButton::clicked, this, [this] { closeWindow(QDialog::Rejected); });
}

void TfrmAlteraTelefone::showEvent(QShowEvent* event) {
    ui::TfrmModelo::showEvent(event);
    // The base class handles the show first. Then the field takes the focus and the cursor moves
    // to the mask's first place, so typing starts at the area code.
    m_phone->setFocus();
    m_phone->setCursorPosition(0);
}

} // namespace lookups
