#include "documents/EscPos.h"

#include <array>
#include <optional>
#include <utility>
#include <cerrno>
#include <iconv.h>

namespace documents::escpos {

namespace {

constexpr char ESC = 0x1B;
constexpr char GS = 0x1D;
constexpr char LF = 0x0A;

enum class Tag { Zera, LinhaSimples, Negrito, FimNegrito, Centro, Esquerda, FonteNormal, CorteTotal };

struct TagName {
    const char* text;
    Tag tag;
};
// No tag is the beginning of another, so the first that matches is the one written.
constexpr std::array<TagName, 8> kTags{{{kZera, Tag::Zera},
                                        {kLinhaSimples, Tag::LinhaSimples},
                                        {kNegrito, Tag::Negrito},
                                        {kFimNegrito, Tag::FimNegrito},
                                        {kCentro, Tag::Centro},
                                        {kEsquerda, Tag::Esquerda},
                                        {kFonteNormal, Tag::FonteNormal},
                                        {kCorteTotal, Tag::CorteTotal}}};

// One piece of a buffer line: a tag, or text between tags.
struct Piece {
    std::optional<Tag> tag;
    QString text;
};

QList<Piece> split(const QString& line) {
    QList<Piece> pieces;
    QString text;
    for (qsizetype at = 0; at < line.size();) {
        std::optional<TagName> found;
        if (line.at(at) == u'<') {
            for (const TagName& name : kTags) {
                if (QStringView(line).mid(at).startsWith(QLatin1StringView(name.text), Qt::CaseInsensitive)) {
                    found = name;
                    break;
                }
            }
        }
        if (!found) {
            text += line.at(at++);
            continue;
        }
        if (!text.isEmpty())
            pieces << Piece{std::nullopt, std::exchange(text, {})};
        pieces << Piece{found->tag, {}};
        at += qsizetype(qstrlen(found->text));
    }
    if (!text.isEmpty())
        pieces << Piece{std::nullopt, text};
    return pieces;
}

QByteArray command(std::initializer_list<char> bytes) {
    return QByteArray(std::data(bytes), qsizetype(bytes.size()));
}

// Accented letters to their plain letters, anything else outside ASCII to '?'.
QByteArray plainAscii(const QString& text) {
    QByteArray out;
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    for (const QChar c : decomposed) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        out += c.unicode() < 0x80 ? char(c.unicode()) : '?';
    }
    return out;
}

QByteArray convert(const QString& text, const char* charset) {
    const iconv_t cd = iconv_open(charset, "UTF-8");
    if (cd == iconv_t(-1))
        return plainAscii(text); // glibc always has these tables; without them plain letters still print
    QByteArray in = text.toUtf8();
    QByteArray out(in.size() * 2 + 16, Qt::Uninitialized);
    char* inAt = in.data();
    size_t inLeft = size_t(in.size());
    char* outAt = out.data();
    size_t outLeft = size_t(out.size());
    while (inLeft > 0) {
        if (iconv(cd, &inAt, &inLeft, &outAt, &outLeft) != size_t(-1))
            continue;
        if (errno == E2BIG || outLeft < 4) {
            const qsizetype used = outAt - out.data();
            out.resize(out.size() * 2);
            outAt = out.data() + used;
            outLeft = size_t(out.size() - used);
        } else if (errno == EILSEQ) {
            // A character the code page lacks: '?' in its place, and on past its UTF-8 bytes.
            *outAt++ = '?';
            --outLeft;
            int skip = 1;
            while (skip < int(inLeft) && (uchar(inAt[skip]) & 0xC0) == 0x80)
                ++skip;
            inAt += skip;
            inLeft -= size_t(skip);
        } else {
            break; // EINVAL: a cut sequence, impossible in text we encoded ourselves
        }
    }
    iconv_close(cd);
    out.resize(outAt - out.data());
    return out;
}

class Encoder {
public:
    explicit Encoder(const ThermalSettings& s)
        : m_s(s), m_codes(s.Modelo != ThermalSettings::ppTexto), m_translate(s.TraduzirTags && !s.IgnorarTags) {}

    QByteArray setUp() const {
        if (!m_codes)
            return {};
        QByteArray out = command({ESC, '@'});
        if (const int table = codeTable(m_s.PaginaDeCodigo); table >= 0)
            out += command({ESC, 't', char(table)});
        // Zero keeps the printer's own spacing; otherwise the spacing in dots.
        out += m_s.EspacoEntreLinhas > 0 ? command({ESC, '3', char(qMin(m_s.EspacoEntreLinhas, 255))})
                                         : command({ESC, '2'});
        return out;
    }

    QByteArray line(const QString& line) {
        if (!m_translate) {
            // Tags printed as they stand, or left out; a line that only held tags is dropped.
            if (m_s.IgnorarTags)
                return encodeText(line, m_s.PaginaDeCodigo) + LF;
            QString text;
            bool hadTag = false;
            for (const Piece& piece : split(line)) {
                text += piece.text;
                hadTag = hadTag || piece.tag.has_value();
            }
            if (text.isEmpty() && hadTag)
                return {};
            return encodeText(text, m_s.PaginaDeCodigo) + LF;
        }

        QByteArray out;
        bool text = false;        // text printed on the current paper line
        bool fed = false;         // the line already ended (a drawn line)
        bool formatOnly = true;   // only tags that format the next text
        for (const Piece& piece : split(line)) {
            if (!piece.tag) {
                out += encodeText(piece.text, m_s.PaginaDeCodigo);
                text = true;
                fed = false;
                continue;
            }
            switch (*piece.tag) {
            case Tag::Zera:
                out += setUp();
                formatOnly = false;
                break;
            case Tag::LinhaSimples:
                if (text)
                    out += LF;
                out += QByteArray(qMax(m_s.Colunas, 0), '-') + LF;
                text = false;
                fed = true;
                formatOnly = false;
                break;
            case Tag::Negrito:
                out += codes({ESC, 'E', 1});
                break;
            case Tag::FimNegrito:
                out += codes({ESC, 'E', 0});
                break;
            case Tag::Centro:
                out += codes({ESC, 'a', 1});
                break;
            case Tag::Esquerda:
                out += codes({ESC, 'a', 0});
                break;
            case Tag::FonteNormal:
                out += codes({ESC, '!', 0});
                break;
            case Tag::CorteTotal:
                if (text)
                    out += LF;
                out += feedAndCut();
                text = false;
                fed = true;
                formatOnly = false;
                m_cutSeen = true;
                break;
            }
        }
        // An empty line or one that only sets formats is a blank line on paper (the layouts feed
        // paper before the cut that way); reset and cut lines give no paper line of their own.
        if (text || (!fed && formatOnly))
            out += LF;
        return out;
    }

    QByteArray end() const {
        if (m_translate && m_cutSeen)
            return {};
        return QByteArray(qMax(m_s.LinhasPular, 0), LF);
    }

private:
    QByteArray codes(std::initializer_list<char> bytes) const { return m_codes ? command(bytes) : QByteArray(); }

    // The blank lines between coupons, then the cut when the paper is to be cut.
    QByteArray feedAndCut() const {
        QByteArray out(qMax(m_s.LinhasPular, 0), LF);
        if (m_s.CortarPapel)
            out += codes({GS, 'V', 0});
        return out;
    }

    const ThermalSettings& m_s;
    const bool m_codes;
    const bool m_translate;
    bool m_cutSeen = false;
};

} // namespace

int codeTable(int codePage) {
    switch (codePage) {
    case ThermalSettings::pc850:
        return 2;
    case ThermalSettings::pc860:
        return 3;
    case ThermalSettings::pc1252:
        return 16;
    case ThermalSettings::pc852:
        return 18;
    case ThermalSettings::pcUTF8:
        return -1;
    default:
        return 0; // PC437, the printers' own table; plain ASCII prints the same in it
    }
}

QByteArray encodeText(const QString& text, int codePage) {
    switch (codePage) {
    case ThermalSettings::pc437:
        return convert(text, "CP437");
    case ThermalSettings::pc850:
        return convert(text, "CP850");
    case ThermalSettings::pc852:
        return convert(text, "CP852");
    case ThermalSettings::pc860:
        return convert(text, "CP860");
    case ThermalSettings::pcUTF8:
        return text.toUtf8();
    case ThermalSettings::pc1252:
        return convert(text, "CP1252");
    default:
        return plainAscii(text);
    }
}

QList<QByteArray> encodeBlocks(const QStringList& buffer, const ThermalSettings& settings) {
    if (settings.Modelo == ThermalSettings::ppExterno)
        return {};
    Encoder encoder(settings);
    QList<QByteArray> blocks{encoder.setUp()};
    for (const QString& line : buffer)
        blocks << encoder.line(line);
    blocks.last() += encoder.end();
    return blocks;
}

QByteArray encode(const QStringList& buffer, const ThermalSettings& settings) {
    QByteArray out;
    for (const QByteArray& block : encodeBlocks(buffer, settings))
        out += block;
    return out;
}

} // namespace documents::escpos
