// A frame drawn from eight skin pieces over a window's picture, and the
// window's title text drawn in the frame's title band.
#pragma once

#include <platform/afxwin.h>

struct FramePieces {
    HBITMAP topLeft = nullptr;
    HBITMAP topMid = nullptr;
    HBITMAP topRight = nullptr;
    HBITMAP bottomLeft = nullptr;
    HBITMAP bottomMid = nullptr;
    HBITMAP bottomRight = nullptr;
    HBITMAP leftMid = nullptr;
    HBITMAP rightMid = nullptr;

    // The pieces from the skin image cache (the cache owns them), by their names
    // under the work folder ("\\Skin2\\...") in the order of the members.
    void LoadFromCache(const char16_t* const (&names)[8]);
};

// Where the side pieces run, how far the bottom edge reaches into its left
// corner, and the colour the corners leave undrawn: with none (0) their magenta
// lands in the picture, for a window region cut at it.
struct FrameSpans {
    int sideTop = 0;          // the side pieces start this far below the top
    int sideBottomInset = 0;  // and end this far above the bottom
    int bottomMidOverlap = 0; // the bottom edge starts this far inside its left corner
    COLORREF cornerKey = 0xFF00FF;
};

// The corners at their own size (cornerKey left out), the top and bottom edges
// stretched between them, the side pieces 5 pixels wide with magenta left out; a
// missing piece is left out.
void DrawFramePieces(CDC& dc, const FramePieces& pieces, int nWidth, int nHeight, const FrameSpans& spans);

// The window's picture stretched between the top and the bottom edge pieces,
// from left to right; crKey left out. Nothing without the picture.
void DrawBetweenEdges(CDC& dc, const FramePieces& pieces, HBITMAP hPicture, int nLeft, int nRight, int nHeight,
                      COLORREF crKey);

// A window's title: 宋体 10 points, one line, vertically centred, an ellipsis at the end.
void DrawFrameTitle(CDC& dc, const CString& strText, const CRect& rect, COLORREF crText);
