#pragma once

#include "documents/PagePrinter.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace testing {

// Reads back where the words of a PDF the page printer wrote lie on its line and column grid
// (pdftotext -bbox). Columns are those of the grid's pitch, counted from 1; a condensed text
// starts at a fractional column, which `x` keeps.
class PdfGrid {
public:
    struct Word {
        int page;
        int line;
        double x;   // the column where the word starts
        double end; // the column where it ends
        QString text;
    };
    struct Pos {
        int page;
        int line;
        int column; // x rounded
        double x;
    };

    PdfGrid(const QString& pdf, const documents::PageSetup& setup);

    // Empty when the file was read; else why not.
    QString error() const { return m_error; }
    int pageCount() const { return m_pages; }
    const QList<Word>& words() const { return m_words; }

    // The text of a grid line: words at their columns, the blanks between condensed words kept
    // as many as their width holds.
    QString line(int page, int line) const;
    // The first place (by page, line, column) where the text lies on one line; page 0 looks in all.
    std::optional<Pos> find(const QString& text, int page = 0) const;
    // Where the text starts, or -1.
    int column(const QString& text, int page = 0) const;
    // Every non-empty line as "page:line: text", for failure messages.
    QString dump() const;

private:
    struct Assembled {
        QString text;
        QList<qsizetype> word;   // the word each character comes from, -1 for a blank
        QList<qsizetype> offset; // its position in that word
    };
    Assembled assemble(int page, int line) const;

    QList<Word> m_words;
    int m_pages = 0;
    QString m_error;
};

} // namespace testing
