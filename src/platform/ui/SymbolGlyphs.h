// The desktop's symbol face ("Marlett"): no such font is installed, so its
// letters are drawn as the shapes they stand for, square cells one font height
// wide, in the painter's pen colour.
#pragma once

#include "FontFace.h"

#include <QPainter>

namespace platform::ui::gdi {

// The advance of text in the symbol face: one cell per character.
double SymbolAdvance(const FontFace& face, const QString& text, int charExtra);
// Draws text with its baseline at y from x; in another face, as plain text.
void DrawFaceText(QPainter& painter, const FontFace& face, const QString& text, double x, double baseline);

} // namespace platform::ui::gdi
