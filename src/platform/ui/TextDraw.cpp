// DrawText, TextOut, ExtTextOut and the text measures of the selected font.
#include "DrawSupport.h"
#include "SymbolGlyphs.h"
#include "TextLayout.h"

#include <platform/ui/GdiText.h>

#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace platform::ui::gdi;

namespace {

// A negative count means the text ends at its zero character, while a given count is taken as it
// is. Null text becomes an empty string whatever the count.
QString TextOf(LPCWSTR text, int count)
{
    if (!text)
        return QString();
    if (count < 0) {
        count = 0;
        while (text[count])
            ++count;
    }
    return QString::fromUtf16(text, count);
}

// The reference points into the font selected in the context, so it must not be kept beyond that
// selection. With no font a static default face stands in, which keeps the reference valid.
const FontFace& FaceOf(const DeviceContext& dc)
{
    static const FontFace empty;
    return dc.State().font ? dc.State().font->face : empty;
}

// The extra character spacing has to go into the font as well, because TextMeasure adds it to its
// widths; without it, drawn text would be narrower or wider than measured.
QFont DrawingFont(const DeviceContext& dc)
{
    QFont font = FaceOf(dc).font;
    if (dc.State().charExtra != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, dc.State().charExtra);
    return font;
}

// Turns a tab length in average characters into pixels: 8 characters of 6 pixels give a stop every
// 48. A length of zero or less means 8, and the result is at least 1 because tab positions are
// divided by it.
int TabStopPixels(const DeviceContext& dc, int tabLength)
{
    return std::max(1, (tabLength > 0 ? tabLength : 8) * std::max(1, FaceOf(dc).aveCharWidth));
}

// Draws one line's text with its baseline at y, expanding tabs when asked.
void DrawLineText(QPainter& painter, const TextMeasure& measure, const QString& text, double x, double baseline,
                  bool expandTabs)
{
    const FontFace& face = measure.Face();
    const QString& shown = text;
    // In the symbol face a tab is a cell like other characters, and TextMeasure::Advance measures
    // it so; expanding it here would break that match.
    if (!expandTabs || face.symbols) {
        DrawFaceText(painter, face, shown, x, baseline);
        return;
    }
    double at = x;
    qsizetype from = 0;
    while (from <= shown.size()) {
        const qsizetype tab = shown.indexOf(QLatin1Char('\t'), from);
        const QString piece = shown.mid(from, tab < 0 ? -1 : tab - from);
        DrawFaceText(painter, face, piece, at, baseline);
        if (tab < 0)
            break;
        // Stops count from the start of the line, not of the painter, so x is taken off before
        // rounding up. With x = 10, stops of 48 and a piece 30 wide, the next piece starts at 58.
        at = x + measure.TabStopAfter(at - x + measure.Advance(piece, false));
        from = tab + 1;
    }
}

// Marks the prefix characters of a line. Positions index line.text and must lie inside it; a
// mark's start is the measured width of the text before it.
void Underline(QPainter& painter, const TextMeasure& measure, const TextLine& line, int x, int baseline,
               bool expandTabs, const QColor& color)
{
    for (int position : line.underlined) {
        const double start = measure.Advance(line.text.left(position), expandTabs);
        // A surrogate pair is one character in two units, so both are measured together.
        const int next = line.text.at(position).isHighSurrogate() ? 2 : 1;
        // The start is passed on so that a tab gets the width it has at that place in the line.
        const double width = measure.Advance(line.text.mid(position, next), expandTabs, start);
        painter.fillRect(QRectF(x + start, baseline + 1, std::max(1.0, width), 1), color);
    }
}

// Shared body of DrawTextW and DrawTextExW: lays the text out, then either reports its size in
// rect (DT_CALCRECT) or paints it. It returns a height in pixels, and 0 for empty text, a bad
// context or a null rect.
int DrawTextImpl(HDC handle, const QString& text, RECT* rect, UINT format, DRAWTEXTPARAMS* params)
{
    const auto dc = DcOf(handle);
    if (!dc || !rect)
        return 0;
    const FontFace& face = FaceOf(*dc);
    const int leftMargin = params ? std::max(0, params->iLeftMargin) : 0;
    const int rightMargin = params ? std::max(0, params->iRightMargin) : 0;
    const TextMeasure measure(face, dc->State().charExtra,
                              TabStopPixels(*dc, params && params->iTabLength > 0 ? params->iTabLength : 8));
    const bool calc = (format & DT_CALCRECT) != 0;
    const bool single = (format & DT_SINGLELINE) != 0;
    const bool tabs = (format & DT_EXPANDTABS) != 0;
    const QRect box = ToQRect(*rect).adjusted(leftMargin, 0, -rightMargin, 0);
    // Reports the full length, set before the early exit so that empty text gives 0. Lines that
    // are shortened or left out do not lower it.
    if (params)
        params->uiLengthDrawn = static_cast<UINT>(text.size());
    if (text.isEmpty()) {
        // Measuring empty text collapses the rectangle onto its top-left corner.
        if (calc) {
            rect->right = rect->left;
            rect->bottom = rect->top;
        }
        return 0;
    }

    LayoutOptions options;
    options.width = box.width();
    options.format = format;
    // When measuring, lines keep their full text, so that the reported rectangle has room for it
    // without an ellipsis.
    options.elide = !calc;
    const std::vector<TextLine> lines = LayoutText(text, measure, options);
    const int lineHeight = face.height;  // our faces have no external leading
    const int total = lineHeight * static_cast<int>(lines.size());

    if (calc) {
        int widest = 0;
        for (const TextLine& line : lines)
            widest = std::max(widest, line.width);
        // The margins go back in because the layout width was taken without them: left 10, margins
        // 2 and 3 and a widest line of 50 give right = 65.
        rect->right = rect->left + leftMargin + widest + rightMargin;
        rect->bottom = rect->top + total;
        return total;
    }

    int top = box.top();
    // Vertical placement applies to single-line text; other text starts at the top. A 16-pixel
    // line in a rectangle from 0 to 40 is centred at (40 - 16) / 2 = 12.
    if (single && (format & DT_VCENTER))
        top = (rect->top + rect->bottom - lineHeight) / 2;
    else if (single && (format & DT_BOTTOM))
        top = rect->bottom - lineHeight;
    // For a vertically placed line the result runs from the rectangle's top to the line's bottom:
    // 12 + 16 = 28 in the centred case, 40 at the bottom.
    const int result = (single && (format & (DT_VCENTER | DT_BOTTOM))) ? top - rect->top + lineHeight : total;

    QRect bounds = box;
    // Unclipped text may stick out on either side depending on its alignment, so the area given to
    // the painter grows by the widest line both ways. A box from 0 to 100 with a 150-pixel line
    // becomes -150 to 250.
    if (format & DT_NOCLIP) {
        int widest = 0;
        for (const TextLine& line : lines)
            widest = std::max(widest, line.width);
        bounds = QRect(box.left() - widest, top, box.width() + 2 * widest, total).united(box);
    }
    DcPainter painter(*dc, dc->ToDevice(bounds));
    // The layout is already known, so the height is returned even when nothing can be painted.
    if (!painter.IsActive() || !FontsAvailable())
        return result;
    // Intersecting keeps a clip that is already set on the painter in force.
    if (!(format & DT_NOCLIP))
        painter->setClipRect(box, Qt::IntersectClip);
    painter->setFont(DrawingFont(*dc));
    const QColor textColor = ToQColor(dc->State().textColor);
    painter->setPen(textColor);
    const bool opaque = dc->State().bkMode == OPAQUE;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const TextLine& line = lines[i];
        const int y = top + static_cast<int>(i) * lineHeight;
        // As an edit control, a last line that would be cut off is not shown.
        if ((format & DT_EDITCONTROL) && i > 0 && y + lineHeight > box.top() + box.height())
            break;
        // Each line is aligned by its own width. A line wider than the box gives a negative offset
        // when centred or right-aligned and so starts left of the box.
        int x = box.left();
        if (format & DT_CENTER)
            x = box.left() + (box.width() - line.width) / 2;
        else if (format & DT_RIGHT)
            x = box.left() + box.width() - line.width;
        // The background covers the line's own cell, not the whole box.
        if (opaque)
            painter->fillRect(QRect(x, y, line.width, lineHeight), ToQColor(dc->State().bkColor));
        // DT_PREFIXONLY leaves out the text but still draws the underlines below it.
        if (!(format & DT_PREFIXONLY))
            DrawLineText(painter.Painter(), measure, line.text, x, y + face.ascent, tabs);
        Underline(painter.Painter(), measure, line, x, y + face.ascent, tabs, textColor);
    }
    return result;
}

// Where TextOut puts its text's top-left corner, given the reference point.
QPoint TextOrigin(const DeviceContext& dc, int x, int y, int width)
{
    const FontFace& face = FaceOf(dc);
    const UINT align = dc.State().textAlign;
    int left = x;
    // TA_CENTER contains the bit of TA_RIGHT, so the full mask must be compared first; a plain bit
    // test would take centred text for right-aligned.
    if ((align & TA_CENTER) == TA_CENTER)
        left = x - width / 2;
    else if (align & TA_RIGHT)
        left = x - width;
    int top = y;
    // TA_BASELINE contains the bit of TA_BOTTOM in the same way, so the order of these tests
    // matters too.
    if ((align & TA_BASELINE) == TA_BASELINE)
        top = y - face.ascent;
    else if (align & TA_BOTTOM)
        top = y - face.height;
    return QPoint(left, top);
}

} // namespace

int DrawTextW(HDC dc, LPCWSTR text, int count, RECT* rect, UINT format)
{
    return DrawTextImpl(dc, TextOf(text, count), rect, format, nullptr);
}

// The text is read but not changed, even when an ellipsis is drawn.
int DrawTextExW(HDC dc, LPWSTR text, int count, RECT* rect, UINT format, DRAWTEXTPARAMS* params)
{
    return DrawTextImpl(dc, TextOf(text, count), rect, format, params);
}

// Places one line by the context's text alignment, paints the backgrounds, then the text. Once the
// context is found it returns TRUE, even if nothing could be painted.
BOOL ExtTextOutW(HDC handle, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count, const int* dx)
{
    const auto dc = DcOf(handle);
    if (!dc)
        return FALSE;
    const FontFace& face = FaceOf(*dc);
    const QString content = TextOf(text, text ? static_cast<int>(count) : 0);
    const TextMeasure measure(face, dc->State().charExtra, TabStopPixels(*dc, 8));
    int width = 0;
    // Given advances replace the measured width for alignment, background and current position; dx
    // must hold count entries.
    if (dx) {
        for (UINT i = 0; i < count; ++i)
            width += dx[i];
    } else {
        width = measure.Width(content);
    }
    const bool updateCp = (dc->State().textAlign & TA_UPDATECP) != 0;
    // With TA_UPDATECP the current position is the reference point and the x and y arguments are
    // ignored.
    if (updateCp) {
        x = dc->State().position.x();
        y = dc->State().position.y();
    }
    // A turned font turns the text about the reference point, counter-clockwise; the
    // cell is laid out as if unturned, relative to that point.
    const int escapement = dc->State().font ? dc->State().font->log.lfEscapement % 3600 : 0;
    // Points are first turned about the origin and then moved to the reference point. Escapement
    // is in tenths of a degree and Qt's positive angles turn clockwise, so 900 becomes a rotation
    // of -90.
    QTransform turn;
    turn.translate(x, y);
    turn.rotate(-escapement / 10.0);
    const QPoint origin = TextOrigin(*dc, 0, 0, width);
    const QRect cell(origin, QSize(std::max(width, 0), face.height));
    const QRect turnedCell = turn.mapRect(cell);
    const QRect given = rect ? ToQRect(*rect) : QRect();
    const QRect bounds = rect ? turnedCell.united(given) : turnedCell;
    // The position moves before the painter is tested, so a run of calls advances the same way
    // when nothing can be painted. Left-aligned text moves it right, right-aligned text left, and
    // centred text leaves it.
    if (updateCp) {
        const UINT align = dc->State().textAlign;
        if ((align & TA_CENTER) != TA_CENTER && !(align & TA_RIGHT))
            dc->State().position.rx() += width;
        else if ((align & TA_CENTER) != TA_CENTER)
            dc->State().position.rx() -= width;
    }
    DcPainter painter(*dc, dc->ToDevice(bounds));
    if (!painter.IsActive())
        return TRUE;
    const QColor background = ToQColor(dc->State().bkColor);
    // The caller's rectangle is not turned, so its fill and clip must come before the transform is
    // set.
    if (rect && (options & ETO_OPAQUE))
        painter->fillRect(given, background);
    if (rect && (options & ETO_CLIPPED))
        painter->setClipRect(given, Qt::IntersectClip);
    // Combines with the painter's present transform instead of replacing it. From here on,
    // coordinates are relative to the reference point.
    painter->setTransform(turn, true);
    if (dc->State().bkMode == OPAQUE)
        painter->fillRect(cell, background);
    // Tested after the fills, so that a call with empty text can still be used to fill a
    // rectangle.
    if (!FontsAvailable() || content.isEmpty())
        return TRUE;
    painter->setFont(DrawingFont(*dc));
    painter->setPen(ToQColor(dc->State().textColor));
    const double baseline = origin.y() + face.ascent;
    if (!dx) {
        DrawLineText(painter.Painter(), measure, content, origin.x(), baseline, false);
        return TRUE;
    }
    int at = origin.x();
    // The second bound covers null text with a nonzero count, where content is empty.
    for (UINT i = 0; i < count && i < static_cast<UINT>(content.size()); ++i) {
        DrawFaceText(painter.Painter(), face, QString(content.at(static_cast<qsizetype>(i))), at, baseline);
        at += dx[i];
    }
    return TRUE;
}

// The count must be explicit here. A negative one is refused, since as an unsigned value it would
// become a huge length.
BOOL TextOutW(HDC dc, int x, int y, LPCWSTR text, int count)
{
    if (count < 0)
        return FALSE;
    return ExtTextOutW(dc, x, y, 0, nullptr, text, static_cast<UINT>(count), nullptr);
}

// Null text is accepted with a count of 0; the height is then still that of the font.
BOOL GetTextExtentPoint32W(HDC handle, LPCWSTR text, int count, SIZE* size)
{
    const auto dc = DcOf(handle);
    if (!dc || !size || count < 0 || (!text && count > 0))
        return FALSE;
    const TextMeasure measure(FaceOf(*dc), dc->State().charExtra, 1);
    size->cx = measure.Width(TextOf(text, count));
    size->cy = FaceOf(*dc).height;
    return TRUE;
}

// Measures growing prefixes of the text. fit receives the length of the longest prefix within
// maxExtent, and dx the running width after each unit, so dx needs room for count entries.
BOOL GetTextExtentExPointW(HDC handle, LPCWSTR text, int count, int maxExtent, int* fit, int* dx, SIZE* size)
{
    const auto dc = DcOf(handle);
    if (!dc || count < 0 || (!text && count > 0))
        return FALSE;
    const QString content = TextOf(text, count);
    const TextMeasure measure(FaceOf(*dc), dc->State().charExtra, 1);
    int fitting = 0;
    for (int i = 0; i < count; ++i) {
        // The prefix is measured as a whole rather than by adding up rounded characters, so the
        // last extent equals the width of the full text.
        const int extent = measure.Width(content.left(i + 1));
        if (dx)
            dx[i] = extent;
        // The loop goes on past the limit because dx is filled for the full count.
        if (extent <= maxExtent)
            fitting = i + 1;
    }
    if (fit)
        *fit = fitting;
    // This is the size of the whole text, not of the part that fits.
    if (size) {
        size->cx = measure.Width(content);
        size->cy = FaceOf(*dc).height;
    }
    return TRUE;
}

// Needs a selected font, unlike the drawing functions. The structure is cleared first, so fields
// not set below read as zero.
BOOL GetTextMetricsW(HDC handle, TEXTMETRICW* metrics)
{
    const auto dc = DcOf(handle);
    if (!dc || !metrics || !dc->State().font)
        return FALSE;
    const FontObject& font = *dc->State().font;
    const FontFace& face = font.face;
    *metrics = TEXTMETRICW{};
    metrics->tmHeight = face.height;
    metrics->tmAscent = face.ascent;
    metrics->tmDescent = face.descent;
    metrics->tmInternalLeading = face.internalLeading;
    metrics->tmAveCharWidth = face.aveCharWidth;
    metrics->tmMaxCharWidth = face.maxCharWidth;
    // A weight of 0 in the request means no preference and is reported as normal.
    metrics->tmWeight = font.log.lfWeight <= 0 ? FW_NORMAL : font.log.lfWeight;
    metrics->tmItalic = font.log.lfItalic;
    metrics->tmUnderlined = font.log.lfUnderline;
    metrics->tmStruckOut = font.log.lfStrikeOut;
    metrics->tmCharSet = font.log.lfCharSet;
    // Family from the request; variable pitch, vector, TrueType.
    metrics->tmPitchAndFamily = static_cast<BYTE>((font.log.lfPitchAndFamily & 0xF0) | 0x07);
    return TRUE;
}

// With a null buffer the result is the size needed, terminator included; otherwise it is the
// number of characters copied, without it. A name of 2 characters gives 3 for a null buffer, and 1
// with a buffer of 2.
int GetTextFaceW(HDC handle, int count, LPWSTR face)
{
    const auto dc = DcOf(handle);
    if (!dc || !dc->State().font)
        return 0;
    const WCHAR* name = dc->State().font->log.lfFaceName;
    int length = 0;
    // The bound keeps the scan inside the array when a name fills it without a terminator.
    while (length < LF_FACESIZE && name[length])
        ++length;
    if (!face)
        return length + 1;
    if (count <= 0)
        return 0;
    // One place is held back for the terminator, so a long name is cut to fit.
    const int copied = std::min(length, count - 1);
    std::memcpy(face, name, static_cast<std::size_t>(copied) * sizeof(WCHAR));
    face[copied] = 0;
    return copied;
}
