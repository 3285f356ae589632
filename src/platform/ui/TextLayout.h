// Line layout for DrawText: prefixes, hard and soft line breaks, tabs and
// ellipses, measured in one font. Internal to the ui module.
#pragma once

#include "FontFace.h"

#include <QFontMetricsF>
#include <QString>

#include <optional>

#include <vector>

namespace platform::ui::gdi {

class TextMeasure {
public:
    TextMeasure(const FontFace& face, int charExtra, int tabStop);
    const FontFace& Face() const { return m_face; }
    // The width of text starting at x (tabs reach the next stop when expanded).
    double Advance(const QString& text, bool expandTabs, double x = 0) const;
    int Width(const QString& text, bool expandTabs = false) const;
    double TabStopAfter(double x) const;

private:
    double Estimate(const QString& text) const;

    const FontFace& m_face;
    std::optional<QFontMetricsF> m_metrics;  // none without a GUI application
    int m_charExtra;
    int m_tabStop;
};

struct TextLine {
    QString text;
    std::vector<int> underlined;  // positions in text of prefixed characters
    int width = 0;
};

struct LayoutOptions {
    int width = 0;  // available for the text
    UINT format = 0;
    bool elide = true;  // apply the ellipsis flags (not when only measuring)
};

// Splits text into lines as DrawText shows it.
std::vector<TextLine> LayoutText(const QString& text, const TextMeasure& measure, const LayoutOptions& options);

// The single-line forms of the ellipses, exposed for tests.
QString ElideEnd(const QString& text, const TextMeasure& measure, int width);
QString ElidePath(const QString& text, const TextMeasure& measure, int width);

} // namespace platform::ui::gdi
