// Line layout for DrawText.
#include "TextLayout.h"
#include "SymbolGlyphs.h"

#include <platform/ui/GdiText.h>

#include <algorithm>
#include <cmath>

namespace platform::ui::gdi {
namespace {

const QString kEllipsis = QStringLiteral("...");

// Takes whole code points, since ideographs from 0x20000 up need two UTF-16 units. It decides both
// where lines may break and which characters Estimate counts as a full em.
bool IsCjk(char32_t c)
{
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF)
        || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// Characters that never start a line, and those that never end one.
bool IsClosing(char32_t c)
{
    static const std::u32string_view closing = U",.;:!?)]}%，。、；：？！）》」』】〉”’…·";
    return closing.find(c) != std::u32string_view::npos;
}
bool IsOpening(char32_t c)
{
    static const std::u32string_view opening = U"([{（《「『【〈“‘";
    return opening.find(c) != std::u32string_view::npos;
}

bool IsSpace(QChar c) { return c == QLatin1Char(' ') || c == QChar(0x3000) || c == QLatin1Char('\t'); }

// Joins a surrogate pair into its code point; an unpaired half is returned as its own value.
char32_t CodeAt(const QString& text, int i)
{
    const QChar c = text.at(i);
    if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
        return QChar::surrogateToUcs4(c, text.at(i + 1));
    return c.unicode();
}

// Steps over a pair by the same test as CodeAt, so that reading and stepping stay in agreement.
int NextIndex(const QString& text, int i)
{
    return (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ? i + 2 : i + 1;
}

// May a line end before position i (between the characters at prev and i)?
bool CanBreakBefore(const QString& text, int prev, int i)
{
    // Spaces are handled first because the ideographic space 0x3000 also lies in the CJK range. A
    // run of spaces allows a break at its end, not within it.
    if (IsSpace(text.at(prev)))
        return !IsSpace(text.at(i));
    const char32_t a = CodeAt(text, prev);
    const char32_t b = CodeAt(text, i);
    // Closing marks stay with the character before them, opening marks with the one after.
    if (IsSpace(text.at(i)) || IsClosing(b) || IsOpening(a))
        return false;
    // One ideograph on either side is enough, while letters next to each other stay together:
    // "ab中" may break before 中 but not between a and b.
    return IsCjk(a) || IsCjk(b);
}

// Text with the "&" prefixes taken out, and the positions they underline.
struct Stripped {
    QString text;
    // Ascending indexes into the stripped text, not into the original.
    std::vector<int> underlined;
};

// Removes each "&" and records where the next character lands: "&File && Edit" becomes "File &
// Edit" with position 0 underlined.
Stripped StripPrefixes(const QString& text, UINT format)
{
    Stripped out;
    if (format & DT_NOPREFIX) {
        out.text = text;
        return out;
    }
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('&')) {
            out.text += text.at(i);
            continue;
        }
        if (i + 1 >= text.size())
            break;  // a prefix of nothing
        ++i;
        // A doubled "&" is a literal one and gets no underline. DT_HIDEPREFIX still removes the
        // prefixes but records no positions.
        if (text.at(i) != QLatin1Char('&') && !(format & DT_HIDEPREFIX))
            out.underlined.push_back(static_cast<int>(out.text.size()));
        out.text += text.at(i);
    }
    return out;
}

// One line of the stripped text: [start, end) and its underlines.
TextLine MakeLine(const Stripped& source, int start, int end, const TextMeasure& measure, bool tabs)
{
    TextLine line;
    line.text = source.text.mid(start, end - start);
    // Positions are rebased to the line: 7 in a line from 5 to 12 becomes 2. Those outside the
    // line, such as on trimmed spaces, drop out.
    for (int position : source.underlined) {
        if (position >= start && position < end)
            line.underlined.push_back(position - start);
    }
    line.width = measure.Width(line.text, tabs);
    return line;
}

// Soft breaks of one hard line [start, end) of the stripped text.
void BreakLine(const Stripped& source, int start, int end, const TextMeasure& measure, const LayoutOptions& options,
               std::vector<TextLine>& lines)
{
    const QString& text = source.text;
    const bool tabs = (options.format & DT_EXPANDTABS) != 0;
    // With DT_EDITCONTROL a word that is too long is split between characters; otherwise it runs
    // past the edge.
    const bool splitWords = (options.format & DT_EDITCONTROL) != 0;
    int lineStart = start;
    // Each pass adds one line. A cut lies beyond lineStart whenever there is an overflow, so the
    // loop advances even at a width of zero.
    while (true) {
        double x = 0;
        int lastBreak = -1;  // a position the line may end before
        int i = lineStart;
        int prev = -1;
        bool overflow = false;
        for (; i < end; i = NextIndex(text, i)) {
            // Recorded before the character is measured, so if this character is the one that does
            // not fit, the line can end right before it.
            if (prev >= 0 && CanBreakBefore(text, prev, i))
                lastBreak = i;
            const int next = NextIndex(text, i);
            const double advance = measure.Advance(text.mid(i, next - i), tabs, x);
            // Spaces may hang over the edge without causing a break, and the first character of a
            // line is accepted however narrow the width.
            if (x + advance > options.width && i > lineStart && !IsSpace(text.at(i))) {
                if (lastBreak > lineStart || splitWords) {
                    overflow = true;
                    break;
                }
            }
            x += advance;
            prev = i;
        }
        if (!overflow) {
            lines.push_back(MakeLine(source, lineStart, end, measure, tabs));
            return;
        }
        // Prefers the last word boundary over the overflow point. With 10-pixel characters and a
        // width of 50, "one two" overflows at "w" but is cut before "two".
        int cut = lastBreak > lineStart ? lastBreak : i;
        int lineEnd = cut;
        // Spaces around the cut belong to neither line: they are trimmed from this one and skipped
        // before the next.
        while (lineEnd > lineStart && IsSpace(text.at(lineEnd - 1)))
            --lineEnd;
        lines.push_back(MakeLine(source, lineStart, lineEnd, measure, tabs));
        while (cut < end && IsSpace(text.at(cut)))
            ++cut;
        // Nothing but spaces was left, so no empty line is added.
        if (cut >= end)
            return;
        lineStart = cut;
    }
}

// Shortens a line that is too wide if an ellipsis format is set. DT_PATH_ELLIPSIS takes precedence
// over the end forms.
void ElideLine(TextLine& line, const TextMeasure& measure, const LayoutOptions& options)
{
    if (line.width <= options.width)
        return;
    const UINT format = options.format;
    const QString before = line.text;
    if (format & DT_PATH_ELLIPSIS)
        line.text = ElidePath(line.text, measure, options.width);
    else if (format & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS))
        line.text = ElideEnd(line.text, measure, options.width);
    else
        return;
    // Underlines stay only where the characters before them were kept.
    std::erase_if(line.underlined, [&](int position) {
        // Compares the text up to and including the marked character. If "abcdef" becomes "ab...",
        // a mark at 1 stays and one at 3 goes.
        return position >= line.text.size() || line.text.left(position + 1) != before.left(position + 1);
    });
    line.width = measure.Width(line.text, (format & DT_EXPANDTABS) != 0);
}

} // namespace

TextMeasure::TextMeasure(const FontFace& face, int charExtra, int tabStop)
    : m_face(face), m_charExtra(charExtra), m_tabStop(std::max(1, tabStop))
{
    // Without fonts m_metrics stays empty and Advance falls back on Estimate.
    if (FontsAvailable())
        m_metrics.emplace(face.font);
}

// Approximates a width without font metrics: ideographs take one em, other characters half. At 12
// pixels "ab中" gives 6 + 6 + 12 = 24.
double TextMeasure::Estimate(const QString& text) const
{
    const int em = std::max(1, m_face.font.pixelSize());
    double width = 0;
    for (int i = 0; i < text.size(); i = NextIndex(text, i))
        width += IsCjk(CodeAt(text, i)) ? em : em / 2.0;
    return width;
}

// The next stop lies strictly after x, so a tab has some width even on a stop: with stops of 48,
// 47 gives 48 and 48 gives 96.
double TextMeasure::TabStopAfter(double x) const { return (std::floor(x / m_tabStop) + 1) * m_tabStop; }

// x is where the text begins within its line and matters just for expanded tabs. With stops of 48,
// 30 pixels, a tab and 10 pixels take 58 from x = 0, but 66 from x = 40.
double TextMeasure::Advance(const QString& text, bool expandTabs, double x) const
{
    if (m_face.symbols)
        return SymbolAdvance(m_face, text, m_charExtra);
    const QString& shown = text;
    auto advance = [this](const QString& piece) {
        return (m_metrics ? m_metrics->horizontalAdvance(piece) : Estimate(piece)) + m_charExtra * piece.size();
    };
    if (!expandTabs || !shown.contains(QLatin1Char('\t')))
        return advance(shown);
    double at = x;
    qsizetype from = 0;
    while (from <= shown.size()) {
        const qsizetype tab = shown.indexOf(QLatin1Char('\t'), from);
        const QString piece = shown.mid(from, tab < 0 ? -1 : tab - from);
        at += advance(piece);
        if (tab < 0)
            break;
        at = TabStopAfter(at);
        from = tab + 1;
    }
    return at - x;
}

// Rounds once, after summing, so fractions do not build up from character to character.
int TextMeasure::Width(const QString& text, bool expandTabs) const
{
    return static_cast<int>(std::lround(Advance(text, expandTabs)));
}

// Drops characters from the end until the rest fits with the ellipsis. If even one character does
// not fit, the bare ellipsis is returned, though it may be wider than width.
QString ElideEnd(const QString& text, const TextMeasure& measure, int width)
{
    if (measure.Width(text) <= width)
        return text;
    for (int keep = static_cast<int>(text.size()) - 1; keep > 0; --keep) {
        // A cut here would separate the halves of a surrogate pair.
        if (text.at(keep - 1).isHighSurrogate())
            continue;
        const QString candidate = text.left(keep) + kEllipsis;
        if (measure.Width(candidate) <= width)
            return candidate;
    }
    return kEllipsis;
}

// Keeps the last separator and the name after it and shortens the folders before it, so
// "C:\dir\file.txt" may become "C:\d...\file.txt".
QString ElidePath(const QString& text, const TextMeasure& measure, int width)
{
    if (measure.Width(text) <= width)
        return text;
    const qsizetype separator = std::max(text.lastIndexOf(QLatin1Char('\\')), text.lastIndexOf(QLatin1Char('/')));
    if (separator < 0) {
        // No folder to drop: characters go from the middle.
        for (int drop = 1; drop < text.size(); ++drop) {
            // The kept characters are shared between both ends, the odd one going to the right: 7
            // characters with 2 dropped keep 2 and 3.
            const int keepLeft = static_cast<int>((text.size() - drop) / 2);
            const QString candidate = text.left(keepLeft) + kEllipsis + text.right(text.size() - drop - keepLeft);
            if (measure.Width(candidate) <= width)
                return candidate;
        }
        return kEllipsis;
    }
    const QString head = text.left(separator);
    const QString tail = text.mid(separator);
    for (qsizetype keep = head.size() - 1; keep >= 0; --keep) {
        const QString candidate = head.left(keep) + kEllipsis + tail;
        if (measure.Width(candidate) <= width)
            return candidate;
    }
    // Even without folders the name is too wide, so it is cut at its end as well.
    return ElideEnd(kEllipsis + tail, measure, width);
}

// Prefixes are stripped before lines are split, so underline positions and line bounds refer to
// the same string.
std::vector<TextLine> LayoutText(const QString& text, const TextMeasure& measure, const LayoutOptions& options)
{
    const UINT format = options.format;
    const bool single = (format & DT_SINGLELINE) != 0;
    Stripped source = StripPrefixes(text, format);
    std::vector<TextLine> lines;
    if (single) {
        // One line: line breaks are not shown.
        Stripped flat;
        // Dropping the line breaks shifts later characters, so each underline is recorded again at
        // the index its character gets in the flat text.
        for (int i = 0; i < source.text.size(); ++i) {
            const QChar c = source.text.at(i);
            for (int position : source.underlined)
                if (position == i)
                    flat.underlined.push_back(static_cast<int>(flat.text.size()));
            if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
                flat.text += c;
        }
        lines.push_back(MakeLine(flat, 0, static_cast<int>(flat.text.size()), measure, (format & DT_EXPANDTABS) != 0));
    } else {
        int start = 0;
        const int size = static_cast<int>(source.text.size());
        // The test allows start to equal size, so text that is empty once stripped still gives one
        // empty line.
        while (start <= size) {
            int end = start;
            while (end < size && source.text.at(end) != QLatin1Char('\r') && source.text.at(end) != QLatin1Char('\n'))
                ++end;
            if (format & DT_WORDBREAK)
                BreakLine(source, start, end, measure, options, lines);
            else
                lines.push_back(MakeLine(source, start, end, measure, (format & DT_EXPANDTABS) != 0));
            if (end >= size)
                break;
            // "\r\n" is one break.
            start = end + ((source.text.at(end) == QLatin1Char('\r') && end + 1 < size
                            && source.text.at(end + 1) == QLatin1Char('\n'))
                               ? 2
                               : 1);
            // "a\n" gives one line, while "a\n\nb" gives three with an empty one in the middle.
            if (start >= size)
                break;  // a break at the very end adds no line
        }
    }
    // Runs after the breaking, so each line is shortened on its own.
    if (options.elide) {
        for (TextLine& line : lines)
            ElideLine(line, measure, options);
    }
    return lines;
}

} // namespace platform::ui::gdi
