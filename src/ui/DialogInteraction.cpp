/*
 * Shows the real Qt dialogs behind each Interaction call, each modal and parented to whichever
 * window is active at the call. Text and number prompts share one input-dialog builder. The file
 * and printer choices pass the dialog's answer through chosen(), which turns the empty string of a
 * cancelled Qt dialog into nullopt.
 */
#include "ui/DialogInteraction.h"

#include "ui/PreviewWindow.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QRegularExpressionValidator>
#include <algorithm>

namespace ui {

namespace {
// The return after the switch covers a value outside the four enumerators.
QMessageBox::Icon toQt(Icon icon) {
    switch (icon) {
    case Icon::Stop:
        return QMessageBox::Critical;
    case Icon::Warning:
        return QMessageBox::Warning;
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

std::optional<QString> input(const QString& caption, const QString& prompt, const QString& initial,
                             bool numeric) {
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setTextValue(initial);
    if (numeric) {
        // Brazilian notation: "-1.234,56".
        static const QRegularExpression number(QStringLiteral("-?[0-9.]*,?[0-9]*"));
        // The validator goes on the input dialog's own line edit, and parenting it to the dialog
        // frees it with the dialog. Because dots are allowed anywhere in the whole part, both
        // 1234,5 and 1.234,5 pass.
        dialog.findChild<QLineEdit*>()->setValidator(new QRegularExpressionValidator(number, &dialog));
    }
    // Cancelling or closing the dialog gives nullopt; an accepted empty field gives an empty
    // string.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

std::optional<QString> chosen(const QString& path) {
    if (path.isEmpty())
        return std::nullopt;
    return path;
}
} // namespace

void DialogInteraction::message(const QString& caption, const QString& text, Icon icon) {
    QMessageBox box(toQt(icon), caption, text, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

bool DialogInteraction::question(const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No,
                    QApplication::activeWindow());
    // Enter answers Yes; only the Yes button makes the result true.
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

void DialogInteraction::beep() {
    QApplication::beep();
}

std::optional<QString> DialogInteraction::inputText(const QString& caption, const QString& prompt,
                                                    const QString& initial) {
    return input(caption, prompt, initial, false);
}

std::optional<QString> DialogInteraction::inputNumber(const QString& caption, const QString& prompt,
                                                      const QString& initial) {
    return input(caption, prompt, initial, true);
}

std::optional<QString> DialogInteraction::openFileName(const QString& caption, const QString& folder,
                                                       const QString& filter) {
    return chosen(QFileDialog::getOpenFileName(QApplication::activeWindow(), caption, folder, filter));
}

std::optional<QString> DialogInteraction::saveFileName(const QString& caption, const QString& folder,
                                                       const QString& filter) {
    return chosen(QFileDialog::getSaveFileName(QApplication::activeWindow(), caption, folder, filter));
}

std::optional<QString> DialogInteraction::choosePrinter(const QString& caption) {
    const QStringList printers = QPrinterInfo::availablePrinterNames();
    bool ok = false;
    const QString name = QInputDialog::getItem(
        QApplication::activeWindow(), caption, QString(), printers,
        std::max(0, int(printers.indexOf(QPrinterInfo::defaultPrinterName()))), false, &ok);
    // A cancelled list or an empty name gives nullopt.
    return ok ? chosen(name) : std::nullopt;
}

void DialogInteraction::printPreview(const QString& title, const PageRenderer& render, int copies) {
    // The window runs modally and maximized, and the call returns only once it is closed.
    PreviewWindow window(title, render, copies, QApplication::activeWindow());
    window.setWindowState(Qt::WindowMaximized);
    window.exec();
}

} // namespace ui
