// Turns a drawn canvas into the pixels a file keeps. Transparent pixels become the exact key colour
// (magenta 0xFF00FF); nothing drawn may land on the key colour by accident, or a blit with magenta
// transparent would punch holes into it and a window region would lose pixels.
#pragma once

#include <QColor>
#include <QImage>

namespace skingen {

// For BMP: opaque RGB32. Drawn pixels are laid over ground (half-covered edges blend into it, never into
// the key colour); untouched pixels become exact magenta.
QImage keyedOpaque(const QImage& canvas, const QColor& ground);

// For PNG: ARGB32 keeping the alpha; untouched pixels are magenta with alpha 0, so readers that drop the
// alpha channel still see the key colour there.
QImage keyedWithAlpha(const QImage& canvas);

// For JPEG, which cannot keep an exact colour: the canvas laid over ground, no key.
QImage flattened(const QImage& canvas, const QColor& ground);

} // namespace skingen
