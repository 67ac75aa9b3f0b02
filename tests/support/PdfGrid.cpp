/*
 * Turns a PDF into words placed on a character grid of pages, lines and columns counted from 1, so
 * printed pages can be read as text. The constructor runs pdftotext -bbox, maps each word's box
 * through the page printer's geometry for the given setup, and sorts the words by page, line and
 * column. assemble rebuilds one line's text, putting blanks where the columns leave gaps. line,
 * find, column and dump all read through it.
 */
#include "PdfGrid.h"

#include <QProcess>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace testing {

namespace {
// Undoes the XML entities pdftotext writes; &amp; goes last so that &amp;lt; becomes &lt; and not
// <.
QString unescaped(QString text) {
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    text.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    text.replace(QStringLiteral("&#39;"), QStringLiteral("'"));
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text;
}
} // namespace

PdfGrid::PdfGrid(const QString& pdf, const documents::PageSetup& setup) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    // When pdftotext is missing or fails, there are no pages and no words, and the reason is in
    // m_error.
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        m_error = QStringLiteral("pdftotext: %1 %2")
                      .arg(process.errorString(), QString::fromUtf8(process.readAllStandardError()));
        return;
    }
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    // One pattern for both elements: a page match fills groups 1 and 2, a word match groups 3 to
    // 7, so an empty group 1 marks a word.
    static const QRegularExpression element(QStringLiteral(
        R"re(<page width="([\d.]+)" height="([\d.]+)">|)re"
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    documents::PagePrinter::Geometry grid;
    for (auto it = element.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (!m.captured(1).isEmpty()) {
            ++m_pages;
            // Each page's own size sets the grid, and the words that follow are counted on the
            // page last seen.
            grid = documents::PagePrinter::geometry(
                setup, QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()));
            continue;
        }
        const double xMin = m.captured(3).toDouble();
        const double xMax = m.captured(5).toDouble();
        // The middle of the word's box lies within its line whatever the font's ascent and descent.
        const double middle = (m.captured(4).toDouble() + m.captured(6).toDouble()) / 2;
        Word word;
        word.page = m_pages;
        // With origin y 36 and line height 12, a box middle of 61 falls on line floor(25/12)+1 =
        // 3.
        word.line = int(std::floor((middle - grid.origin.y()) / grid.lineHeight)) + 1;
        // Columns stay fractional: a word starting one column width right of the origin has x 2.
        word.x = (xMin - grid.origin.x()) / grid.columnWidth + 1;
        word.end = (xMax - grid.origin.x()) / grid.columnWidth + 1;
        word.text = unescaped(m.captured(7));
        m_words << word;
    }
    // stable_sort keeps pdftotext's order for words with equal page, line and x.
    std::stable_sort(m_words.begin(), m_words.end(), [](const Word& a, const Word& b) {
        return std::tie(a.page, a.line, a.x) < std::tie(b.page, b.line, b.x);
    });
}

PdfGrid::Assembled PdfGrid::assemble(int page, int line) const {
    Assembled out;
    const Word* previous = nullptr;
    for (qsizetype i = 0; i < m_words.size(); ++i) {
        const Word& word = m_words[i];
        if (word.page != page || word.line != line)
            continue;
        // Pads the text out to the word's rounded column: a word at x 10 after 4 characters gets
        // 10-1-4 = 5 blanks.
        qsizetype blanks = std::max<qsizetype>(0, qRound(word.x) - 1 - out.text.size());
        if (previous) {
            // The gap is also measured in the previous word's average character width, with at
            // least one blank, and the larger count wins. Two words therefore never run together
            // even when rounding puts them in adjacent columns.
            const double charWidth =
                (previous->end - previous->x) / std::max<qsizetype>(1, previous->text.size());
            const qsizetype between = std::max<qsizetype>(1, qRound((word.x - previous->end) / charWidth));
            blanks = std::max(blanks, between);
        }
        for (qsizetype b = 0; b < blanks; ++b) {
            out.text += u' ';
            // Word index -1 marks a blank, so find can step from a match's start to its first real
            // character.
            out.word << -1;
            out.offset << 0;
        }
        for (qsizetype c = 0; c < word.text.size(); ++c) {
            out.text += word.text[c];
            out.word << i;
            out.offset << c;
        }
        previous = &word;
    }
    return out;
}

QString PdfGrid::line(int page, int line) const {
    return assemble(page, line).text;
}

std::optional<PdfGrid::Pos> PdfGrid::find(const QString& text, int page) const {
    // Collects distinct page and line pairs in sorted order, so the first match found is the
    // topmost; page 0 searches every page.
    QList<std::pair<int, int>> lines;
    for (const Word& word : m_words)
        if ((page == 0 || word.page == page) &&
            (lines.isEmpty() || lines.last() != std::pair(word.page, word.line)))
            lines << std::pair(word.page, word.line);
    for (const auto& [p, l] : lines) {
        const Assembled assembled = assemble(p, l);
        qsizetype at = assembled.text.indexOf(text);
        if (at < 0)
            continue;
        // A match that starts on padding is moved to its first character; one made only of blanks
        // reports column 0.
        while (at < assembled.text.size() && assembled.word[at] < 0)
            ++at;
        if (at == assembled.text.size())
            return Pos{p, l, 0, 0};
        const Word& word = m_words[assembled.word[at]];
        // Interpolates within the word: offset 2 of a 4-letter word spanning x 10 to 14 lies at
        // 10+4*2/4 = 12.
        const double x = word.x + (word.end - word.x) * assembled.offset[at] / word.text.size();
        return Pos{p, l, qRound(x), x};
    }
    return std::nullopt;
}

int PdfGrid::column(const QString& text, int page) const {
    const std::optional<Pos> pos = find(text, page);
    return pos ? pos->column : -1;
}

QString PdfGrid::dump() const {
    QStringList out;
    // Emits one entry per distinct line, formatted as page:line: text.
    int page = 0;
    int line = 0;
    for (const Word& word : m_words) {
        if (word.page == page && word.line == line)
            continue;
        page = word.page;
        line = word.line;
        out << QStringLiteral("%1:%2: %3").arg(page).arg(line).arg(this->line(page, line));
    }
    return out.join(u'\n');
}

} // namespace testing
