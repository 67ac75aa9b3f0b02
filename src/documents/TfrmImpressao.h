#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>
#include <optional>

class QComboBox;
class QPlainTextEdit;
class QPrinter;

namespace documents {

// "IMPRESSÃO": a text document in a read-only viewer; Esc offers to print it as plain lines on
// one of the installed printers, then closes either way.
class TfrmImpressao : public QDialog {
    Q_OBJECT
public:
    // Where the lines go. The installed printers unless a test installs its own list, whose
    // configure step gets the chosen name and turns the printer into a PDF file.
    struct Printers {
        QStringList names;
        QString defaultName;
        std::function<void(QPrinter& printer, const QString& chosen)> configure;
    };
    // nullopt puts the installed printers back.
    static void setPrinters(std::optional<Printers> printers);

    TfrmImpressao(const QStringList& lines, int fontSize, QWidget* parent = nullptr);

    QPlainTextEdit* memo() const { return m_memo; }
    QComboBox* printerList() const { return m_printers; }

    // Prints the lines on the chosen printer at the font size; false when there was none.
    bool imprimir();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QStringList m_lines;
    int m_fontSize;
    QPlainTextEdit* m_memo;
    QComboBox* m_printers;
};

// Shows the lines modally in the text print window.
void showTextPrint(const QStringList& lines, int fontSize, QWidget* parent);

// The counter's item check list of the order, without values, in the text print window.
void imprimirSemValores(qlonglong numped, QWidget* parent);

} // namespace documents
