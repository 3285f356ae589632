// Simple symbols drawn with QPainter on a 16 x 16 grid scaled to any box.
#pragma once

#include "SkinTable.h"

#include <QColor>
#include <QRectF>

class QPainter;

namespace skingen {

// Draws the glyph into box: its body in ink, the details cut into filled bodies in paper.
void drawGlyph(QPainter& painter, Glyph glyph, const QRectF& box, const QColor& ink, const QColor& paper);

} // namespace skingen
