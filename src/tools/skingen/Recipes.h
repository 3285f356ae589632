// The drawing recipes, one per kind. Each paints its entry onto a transparent canvas of the entry's size;
// what stays transparent is later cut out with the key colour.
#pragma once

#include "SkinTable.h"

#include <QImage>

#include <vector>

class QPainter;

namespace skingen {

// The entry drawn: one image, or the frames of an animation (a .gif spinner). Empty when the kind is unknown.
std::vector<QImage> drawEntry(const SkinEntry& entry);

// Faces and frames.
void paintButton(QPainter& painter, const SkinEntry& entry);
void paintFlatButton(QPainter& painter, const SkinEntry& entry);
void paintFrame(QPainter& painter, const SkinEntry& entry);
void paintFramePiece(QPainter& painter, const SkinEntry& entry);
void paintBand(QPainter& painter, const SkinEntry& entry);
void paintColumn(QPainter& painter, const SkinEntry& entry);
void paintFill(QPainter& painter, const SkinEntry& entry);
void paintLine(QPainter& painter, const SkinEntry& entry);
void paintTile(QPainter& painter, const SkinEntry& entry);

// Marks, symbols and pictures.
void paintIcon(QPainter& painter, const SkinEntry& entry);
void paintIconStrip(QPainter& painter, const SkinEntry& entry);
void paintCheck(QPainter& painter, const SkinEntry& entry);
void paintRadio(QPainter& painter, const SkinEntry& entry);
void paintCheckStrip(QPainter& painter, const SkinEntry& entry);
void paintRadioStrip(QPainter& painter, const SkinEntry& entry);
void paintDotStrip(QPainter& painter, const SkinEntry& entry);
void paintDigit(QPainter& painter, const SkinEntry& entry);
void paintDigitSheet(QPainter& painter, const SkinEntry& entry);
void paintSpinnerStrip(QPainter& painter, const SkinEntry& entry);
std::vector<QImage> spinnerFrames(const SkinEntry& entry);
void paintScrollSheet(QPainter& painter, const SkinEntry& entry);
void paintQrCode(QPainter& painter, const SkinEntry& entry);
void paintPicture(QPainter& painter, const SkinEntry& entry);

// Popup menus.
void paintMenuBack(QPainter& painter, const SkinEntry& entry);
void paintStencil(QPainter& painter, const SkinEntry& entry);

} // namespace skingen
