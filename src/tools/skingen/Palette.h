// The colours of the skin: a tone and a state give the shades a recipe paints with.
#pragma once

#include "SkinTable.h"

#include <QColor>

namespace skingen {

struct Shades {
    QColor top;     // upper end of a face's gradient
    QColor bottom;  // lower end
    QColor edge;    // one-pixel border
    QColor ink;     // glyphs and labels on the face
};

// a blended toward b by t (0 keeps a, 1 gives b).
QColor mix(const QColor& a, const QColor& b, double t);

// A raised face in a tone and state (buttons): light faces for Slate and Light, coloured ones otherwise.
Shades faceShades(Tone tone, State state);

// A coloured face around mid in a state (tiles, coloured buttons).
Shades colouredFace(const QColor& mid, State state);

// A flat strip in a tone and state (title strips, tabs, menu items): light tints of the tone.
Shades bandShades(Tone tone, State state);

// One plain tint of the tone, deeper for hover and press (cells, selections).
QColor tintColour(Tone tone, State state);

// The strong colour of a tone: glyph strokes on a light ground, marks, digits.
QColor toneColour(Tone tone);

// What lies around a picture where its key colour is cut out; half-covered edge pixels blend into it.
QColor groundColour(const SkinEntry& entry);

// The light grey-blue of window frames.
namespace frame {
inline const QColor bandTop{0xE6, 0xEC, 0xF4};
inline const QColor bandBottom{0xD8, 0xE1, 0xEC};
inline const QColor body{0xF7, 0xF9, 0xFC};
inline const QColor bar{0xEE, 0xF2, 0xF6};
inline const QColor edge{0xA3, 0xB1, 0xC2};
inline const QColor line{0xD3, 0xDB, 0xE6};
inline const QColor title{89, 89, 89};
inline const QColor blueBandTop{0x4A, 0x8B, 0xD3};
inline const QColor blueBandBottom{0x2F, 0x6D, 0xB5};
} // namespace frame

} // namespace skingen
