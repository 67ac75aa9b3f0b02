#pragma once

#include "PdfGrid.h"
#include "ScriptedInteraction.h"

#include <QStringList>

// Reading a printed page the way a person does: the words of a line with one blank between them.
namespace testing {

inline QString wordsAt(const PdfGrid& grid, int page, int line) {
    return grid.line(page, line).simplified();
}

// Every line of the page up to the last that can be printed on it, empty ones included.
inline QString pageText(const PdfGrid& grid, int page) {
    QStringList lines;
    for (int line = 1; line <= 999; ++line)
        lines << wordsAt(grid, page, line);
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines.join(u'\n');
}

// The one preview shown, read on the grid of a page of that many lines at that spacing and 12
// characters per inch; no pages when there was no preview (or several).
inline PdfGrid previewGrid(const ScriptedInteraction& ui, int linesPerPage, int linesPerInch) {
    documents::PageSetup setup;
    setup.linesPerPage = linesPerPage;
    setup.linesPerInch = linesPerInch;
    setup.pitch = 12;
    return PdfGrid(ui.previews.size() == 1 ? ui.previews.first().pdf : QString(), setup);
}

// The line of the page where the text first appears; -1 when it does not.
inline int lineOf(const PdfGrid& grid, int page, const QString& text) {
    const std::optional<PdfGrid::Pos> pos = grid.find(text, page);
    return pos ? pos->line : -1;
}

// The column where the word starts on that line; -1 when it is not there.
inline int columnOf(const PdfGrid& grid, int page, int line, const QString& word) {
    for (const PdfGrid::Word& w : grid.words()) {
        if (w.page == page && w.line == line && w.text == word)
            return qRound(w.x);
    }
    return -1;
}

} // namespace testing
