// Helpers the recipes share: shapes with chosen rounded corners, text, and the content of a face.
#pragma once

#include "SkinTable.h"

#include <QColor>
#include <QFont>
#include <QPainterPath>
#include <QRectF>

class QPainter;

namespace skingen {

// The rectangle with the corners named in corners (Corner bits) rounded by radius, the others square.
QPainterPath roundedShape(const QRectF& rect, double radius, std::uint8_t corners);

// The label font: CJK sans serif of the given pixel size.
QFont labelFont(double pixelSize, bool bold = false);

// A glyph and a label centred in area: side by side, or the glyph above the label when the area is tall.
void drawContent(QPainter& painter, const SkinEntry& entry, const QRectF& area, const QColor& ink,
                 const QColor& paper);

// The largest square centred in rect.
QRectF centredSquare(const QRectF& rect, double side);

// The cell of a strip: cell i of count across width, full height.
QRectF stripCell(const SkinEntry& entry, int index, int count);

} // namespace skingen
