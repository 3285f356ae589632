// A LOGFONT turned into a Qt font with the metrics the desktop face would have.
//
// The desktop faces are not installed here; each maps to an installed family.
// Line metrics follow the desktop face (a 12-pixel 宋体 cell is 12 pixels, its
// characters 12 pixels wide), so that the screens' text arithmetic holds.
#pragma once

#include <platform/ui/GdiTypes.h>

#include <QFont>
#include <QString>

namespace platform::ui::gdi {

struct FontFace {
    QFont font;
    int height = 0;  // the cell: ascent + descent
    int ascent = 0;
    int descent = 0;
    int internalLeading = 0;
    int aveCharWidth = 0;
    int maxCharWidth = 0;
    bool symbols = false;  // the desktop's symbol face: its letters are shapes (SymbolGlyphs.h)
};

FontFace MakeFontFace(const LOGFONTW& log);
// Qt's fonts need a GUI application; without one, text is measured by estimate
// (a Chinese character one em, others half) and not drawn.
bool FontsAvailable();
// The installed family that stands for a desktop face name.
QString MappedFamily(const QString& faceName);

} // namespace platform::ui::gdi
