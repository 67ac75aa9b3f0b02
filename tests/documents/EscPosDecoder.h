#pragma once

#include <QByteArray>
#include <QList>

// Reads receipt-printer bytes back as a printer would print them: the commands the program
// sends (ESC @, ESC E, ESC a, ESC !, ESC t, ESC 2, ESC 3, GS V) and text lines ended by LF.
// Any other control byte makes the decoding fail, so a stray command never passes unnoticed.
struct EscPosDecoded {
    struct Line {
        QByteArray text;
        bool bold = false; // some of its text printed bold
        int align = 0;     // 0 left, 1 centre, 2 right, as set when the line began
        friend bool operator==(const Line&, const Line&) = default;
    };
    QList<Line> lines;
    int inits = 0;
    int codeTable = -1;   // the last ESC t, -1 when none was sent
    int lineSpacing = -1; // ESC 3 n; 0 for ESC 2; -1 when none was sent
    QList<int> cutsAfter; // the number of lines printed before each cut
    int controlBytes = 0; // command bytes of any kind
    QByteArray error;     // empty when every byte made sense

    static EscPosDecoded decode(const QByteArray& bytes) {
        EscPosDecoded d;
        bool bold = false;
        int align = 0;
        Line current;
        bool started = false;
        const auto need = [&](qsizetype at, qsizetype count) {
            if (at + count < bytes.size())
                return true;
            d.error = "command cut short at " + QByteArray::number(at);
            return false;
        };
        for (qsizetype at = 0; at < bytes.size() && d.error.isEmpty(); ++at) {
            const uchar b = uchar(bytes.at(at));
            if (b == 0x0A) {
                if (!started)
                    current.align = align;
                d.lines << current;
                current = Line{};
                started = false;
            } else if (b == 0x1B) {
                if (!need(at, 1))
                    break;
                const char c = bytes.at(++at);
                ++d.controlBytes;
                if (c == '@') {
                    // The code table and spacing the program sets again after each reset are
                    // what tests check; a reset alone leaves them as they were last sent.
                    ++d.inits;
                    bold = false;
                    align = 0;
                } else if (c == '2') {
                    d.lineSpacing = 0;
                } else if (c == 'E' || c == 'a' || c == '!' || c == 't' || c == '3') {
                    if (!need(at, 1))
                        break;
                    const int n = uchar(bytes.at(++at));
                    if (c == 'E')
                        bold = n & 1;
                    else if (c == 'a')
                        align = n;
                    else if (c == '!')
                        bold = n & 8;
                    else if (c == 't')
                        d.codeTable = n;
                    else
                        d.lineSpacing = n;
                } else {
                    d.error = "unknown ESC " + QByteArray(1, c);
                }
            } else if (b == 0x1D) {
                if (!need(at, 2) || bytes.at(at + 1) != 'V') {
                    d.error = "unknown GS command";
                    break;
                }
                at += 2;
                ++d.controlBytes;
                d.cutsAfter << int(d.lines.size());
            } else if (b < 0x20) {
                d.error = "stray control byte " + QByteArray::number(b);
            } else {
                if (!started)
                    current.align = align;
                started = true;
                current.text += char(b);
                current.bold = current.bold || bold;
            }
        }
        if (started && d.error.isEmpty())
            d.error = "text not ended by a line feed";
        return d;
    }
};
