// The picture chooser's rules without a window: which files it takes, the size
// a picture is drawn at, and the crop frame with its handles, hit test and drag
// steps.
#pragma once

#include <platform/Geometry.h>

#include <cstddef>

namespace piccrop {

// Drag modes, as the hit test answers them.
enum DragMode {
    kNone = 0,
    kMove = 1,
    kLeft = 2,
    kRight = 3,
    kTop = 4,
    kBottom = 5,
    kTopLeft = 6,
    kBottomRight = 7,
    kBottomLeft = 8,
    kTopRight = 9,
};

// The content check of a browsed file: its first bytes show a BMP, JPEG (JFIF
// or Exif), GIF89a or PNG picture (CUtils::PictureKindOfHeader).
bool IsAcceptedPictureHeader(const char* bytes, std::size_t count);

// The size a picture of `image` is drawn at inside `inner`: its own size when it
// is smaller both ways; else the height goes down in steps of 10 (the width
// following the picture's ratio) until it fits. Empty when nothing fits.
CSize FitPictureSize(CSize image, CSize inner);
// `drawn` centred in `inner` (integer halves).
CRect CentreIn(const CRect& inner, CSize drawn);

// The crop frame in client coordinates, as the chooser draws it: eight 6 x 6
// handles at its corners and edge middles. Not set until the first Set.
class CropFrame {
  public:
    static constexpr int kHandleSize = 6;
    // The handles in the order top-left, left, bottom-left, top, bottom,
    // top-right, right, bottom-right.
    enum Handle { kHTopLeft, kHLeft, kHBottomLeft, kHTop, kHBottom, kHTopRight, kHRight, kHBottomRight, kHandles };

    bool IsSet() const { return m_bSet; }
    void Clear();
    void Set(const CRect& frame);
    const CRect& Frame() const { return m_frame; }
    CRect HandleRect(int nHandle) const;

    // The mode a press at pt starts: inside the frame (left and top included)
    // moves it; else a handle's edge or corner; else kNone.
    int HitTest(CPoint pt) const;

    // The frame after a step of (dx, dy) in a drag mode.
    static CRect Moved(const CRect& frame, int nMode, int dx, int dy);
    // Whether a (maybe inverted) frame lies within the picture, edges included.
    static bool Within(const CRect& frame, const CRect& picture);
    // The frame with left/right and top/bottom in order.
    static CRect Normalised(const CRect& frame);

  private:
    CRect m_frame;
    bool m_bSet = false;
};

} // namespace piccrop
