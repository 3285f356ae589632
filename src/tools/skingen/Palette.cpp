/*
 * Maps a tone and a state to the colours used for painting. Faces and bands come back as four
 * shades that belong together, while tints and grounds are single colours. Slate and Light use
 * fixed tables of pale shades; the other tones are derived from one middle colour by lightening,
 * darkening or mixing with white. The functions keep no state, so they can be called in any order.
 */
#include "Palette.h"

namespace skingen {
namespace {

bool isLightTone(Tone tone)
{
    return tone == Tone::Slate || tone == Tone::Light;
}

// Slate and Light share the hover, pressed and disabled shades. They differ in the lower gradient
// colour for focus, and in that colour and the edge for normal.
Shades lightFace(Tone tone, State state)
{
    const bool slate = tone == Tone::Slate;
    switch (state) {
    case State::Hover:
        return {QColor(0xFF, 0xFF, 0xFF), QColor(0xEA, 0xF2, 0xFC), QColor(0x7F, 0xA6, 0xD6), QColor(40, 55, 100)};
    case State::Pressed:
        return {QColor(0xD9, 0xE3, 0xEF), QColor(0xE8, 0xEE, 0xF5), QColor(0x86, 0x98, 0xAE), QColor(40, 55, 100)};
    case State::Disabled:
        return {QColor(0xF5, 0xF6, 0xF8), QColor(0xEC, 0xEE, 0xF1), QColor(0xCD, 0xD2, 0xD8), QColor(190, 190, 190)};
    case State::Focus:
        return {QColor(0xFD, 0xFE, 0xFF), slate ? QColor(0xE4, 0xEB, 0xF3) : QColor(0xF4, 0xF7, 0xFB),
                QColor(0x4A, 0x8F, 0xD8), QColor(60, 60, 60)};
    case State::Normal:
        break;
    }
    return {QColor(0xFD, 0xFE, 0xFF), slate ? QColor(0xE2, 0xE9, 0xF1) : QColor(0xF3, 0xF6, 0xFA),
            slate ? QColor(0xA9, 0xB7, 0xC8) : QColor(0xCB, 0xD3, 0xDE), QColor(60, 60, 60)};
}

} // namespace

// The cast cuts off the fraction, so adding 0.5 rounds to the nearest value: 221 toward 255 at
// 0.15 is 226.1, plus 0.5 is 226.6, giving 226. t is not clamped and has to stay within 0 to 1 to
// keep the channels in range.
QColor mix(const QColor& a, const QColor& b, double t)
{
    auto channel = [t](int x, int y) { return static_cast<int>(x + (y - x) * t + 0.5); };
    return QColor(channel(a.red(), b.red()), channel(a.green(), b.green()), channel(a.blue(), b.blue()),
                  channel(a.alpha(), b.alpha()));
}

QColor toneColour(Tone tone)
{
    switch (tone) {
    case Tone::Slate: return {0x6B, 0x77, 0x85};
    case Tone::Blue: return {0x3A, 0x80, 0xD0};
    case Tone::Green: return {0x3E, 0xA3, 0x5F};
    case Tone::Orange: return {0xF0, 0x8C, 0x2E};
    case Tone::Red: return {0xDD, 0x44, 0x3A};
    case Tone::Grey: return {0x9A, 0xA1, 0xAA};
    case Tone::Light: return {0xF7, 0xF9, 0xFC};
    case Tone::Dark: return {0x33, 0x3A, 0x44};
    }
    return {0x6B, 0x77, 0x85};
}

// Qt takes these factors as percentages, so lighter(130) raises the brightness by 1.3 and
// darker(125) divides it by 1.25. Pressed has its darker end on top, the reverse of Normal, which
// makes the face look sunken. Focus is Normal with a fixed blue edge, and Disabled ignores mid.
Shades colouredFace(const QColor& mid, State state)
{
    switch (state) {
    case State::Hover:
        return {mid.lighter(130), mid.lighter(112), mid.darker(115), Qt::white};
    case State::Pressed:
        return {mid.darker(125), mid.darker(108), mid.darker(140), QColor(0xF4, 0xF4, 0xF4)};
    case State::Disabled:
        return {QColor(0xD3, 0xD7, 0xDD), QColor(0xC2, 0xC8, 0xD0), QColor(0xB0, 0xB6, 0xBE), QColor(0xF2, 0xF2, 0xF2)};
    case State::Focus:
        return {mid.lighter(118), mid, QColor(0x24, 0x4F, 0x8A), Qt::white};
    case State::Normal:
        break;
    }
    return {mid.lighter(118), mid, mid.darker(125), Qt::white};
}

Shades faceShades(Tone tone, State state)
{
    if (isLightTone(tone))
        return lightFace(tone, state);
    return colouredFace(toneColour(tone), state);
}

Shades bandShades(Tone tone, State state)
{
    const QColor white(Qt::white);
    if (tone == Tone::Slate) {
        const QColor edge(0xC5, 0xCF, 0xDB);
        switch (state) {
        case State::Hover: return {QColor(0xF6, 0xF9, 0xFC), QColor(0xE9, 0xEF, 0xF6), edge, frame::title};
        case State::Pressed:
        case State::Focus: return {white, frame::body, edge, frame::title};
        // Disabled lands here as well, so a disabled Slate band looks like a normal one; the Light
        // branch does the same.
        default: return {QColor(0xEE, 0xF2, 0xF7), QColor(0xDE, 0xE5, 0xEE), edge, frame::title};
        }
    }
    if (tone == Tone::Light) {
        switch (state) {
        case State::Hover: return {QColor(0xF1, 0xF6, 0xFC), QColor(0xE6, 0xEE, 0xF8), QColor(0xBF, 0xD3, 0xEA), frame::title};
        case State::Pressed:
        case State::Focus: return {QColor(0xE2, 0xEC, 0xF8), QColor(0xD6, 0xE4, 0xF5), QColor(0xA9, 0xC4, 0xE6), frame::title};
        default: return {QColor(0xFC, 0xFD, 0xFE), QColor(0xF3, 0xF6, 0xFA), QColor(0xD9, 0xE0, 0xE8), frame::title};
        }
    }
    const QColor mid = toneColour(tone);
    switch (state) {
    // Hover is almost white, so its ink is a dark shade of the tone; the default below is the
    // solid colour and takes white ink. Pressed and Focus share that default.
    case State::Hover: return {mix(mid, white, 0.86), mix(mid, white, 0.76), mix(mid, white, 0.45), mid.darker(150)};
    case State::Disabled: return {QColor(0xE4, 0xE7, 0xEB), QColor(0xD8, 0xDC, 0xE1), QColor(0xC4, 0xC9, 0xD0), QColor(190, 190, 190)};
    default: return {mix(mid, white, 0.15), mid, mid.darker(120), white};
    }
}

// A larger t means a paler tint: 0.9 at rest, 0.8 on hover, 0.6 when pressed or focused. Slate and
// Light have no strong colour to thin out and borrow the upper band shade.
QColor tintColour(Tone tone, State state)
{
    if (tone == Tone::Slate || tone == Tone::Light)
        return bandShades(tone, state).top;
    const QColor mid = toneColour(tone);
    switch (state) {
    case State::Hover: return mix(mid, Qt::white, 0.8);
    case State::Pressed:
    case State::Focus: return mix(mid, Qt::white, 0.6);
    case State::Disabled: return QColor(0xEE, 0xF0, 0xF3);
    case State::Normal: break;
    }
    return mix(mid, Qt::white, 0.9);
}

// The tone matters only for FlatButton; the other kinds are decided by kind alone, with white as
// the fallback.
QColor groundColour(const SkinEntry& entry)
{
    switch (entry.kind) {
    case Kind::FlatButton:
        // Caption buttons sit on a title band: light grey-blue, or the blue of the main window.
        return entry.tone == Tone::Light ? frame::blueBandTop : frame::bandTop;
    case Kind::Frame:
    case Kind::FramePiece:
    case Kind::MenuBack:
        return frame::edge;
    default:
        return Qt::white;
    }
}

} // namespace skingen
