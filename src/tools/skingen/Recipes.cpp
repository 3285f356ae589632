/*
 * Turns one skin entry into finished images by picking the paint function for its kind and running
 * it on a transparent canvas of the entry's size. A spinner whose path ends in .gif leaves this
 * route early and comes back as separate frames. A size of zero or less, a kind without a painter
 * or a canvas that can't be allocated gives an empty list.
 */
#include "Recipes.h"

#include <QPainter>

namespace skingen {
namespace {

using Painter = void (*)(QPainter&, const SkinEntry&);

Painter painterFor(const SkinEntry& entry)
{
    switch (entry.kind) {
    case Kind::Icon: return paintIcon;
    case Kind::Tile: return paintTile;
    case Kind::Button: return paintButton;
    case Kind::FlatButton: return paintFlatButton;
    case Kind::Frame: return paintFrame;
    case Kind::FramePiece: return paintFramePiece;
    case Kind::Band: return paintBand;
    case Kind::Column: return paintColumn;
    case Kind::Fill: return paintFill;
    case Kind::Line: return paintLine;
    case Kind::Picture: return paintPicture;
    case Kind::CheckStrip: return paintCheckStrip;
    case Kind::RadioStrip: return paintRadioStrip;
    case Kind::Check: return paintCheck;
    case Kind::Radio: return paintRadio;
    case Kind::DotStrip: return paintDotStrip;
    case Kind::Digit: return paintDigit;
    case Kind::DigitSheet: return paintDigitSheet;
    case Kind::Spinner: return paintSpinnerStrip;
    case Kind::ScrollSheet: return paintScrollSheet;
    case Kind::QrCode: return paintQrCode;
    case Kind::MenuBack: return paintMenuBack;
    case Kind::Stencil: return paintStencil;
    case Kind::IconStrip: return paintIconStrip;
    }
    return nullptr;
}

bool isAnimation(const SkinEntry& entry)
{
    return QByteArray(entry.path).toLower().endsWith(".gif");
}

} // namespace

std::vector<QImage> drawEntry(const SkinEntry& entry)
{
    if (entry.width <= 0 || entry.height <= 0)
        return {};
    // Must come before the lookup: painterFor knows a spinner only as a strip, with its frames
    // side by side in one image.
    if (entry.kind == Kind::Spinner && isAnimation(entry))
        return spinnerFrames(entry);
    const Painter paint = painterFor(entry);
    if (!paint)
        return {};
    QImage canvas(entry.width, entry.height, QImage::Format_ARGB32_Premultiplied);
    if (canvas.isNull())
        return {};
    canvas.fill(Qt::transparent);
    {
        // The inner block ends the painter before the canvas is copied into the result.
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        paint(painter, entry);
    }
    return {canvas};
}

} // namespace skingen
