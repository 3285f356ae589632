// CSkinBrush: a brush that remembers its kind and base colour;
// CSkinBrushList owns such brushes (the menu-bar background cache).
#pragma once

#include <platform/LastError.h>
#include <platform/afxwin.h>
#include <platform/collections/ObList.h>
#include <platform/ui/Desktop.h>
#include <platform/ui/Resources.h>
#include <platform/ui/Version.h>

class CSkinBrush : public CBrush {
  public:
    static constexpr int kSolid = 2;
    static constexpr int kGradient = 8;
    static constexpr int kPatternHeight = 20;

    // The pattern's width: the full-screen width + 16, down to a multiple of 8.
    static int PatternWidth(int fullScreenWidth);

    CSkinBrush(int kind, COLORREF color);
    ~CSkinBrush() override;

    int GetKind() const { return m_nKind; }
    COLORREF GetColor() const { return m_color; }

  private:
    int m_nKind;
    COLORREF m_color;
};

class CSkinBrushList : public CObList {
  public:
    CSkinBrushList() : CObList(10) {}
    ~CSkinBrushList();
    CSkinBrushList(const CSkinBrushList&) = delete;
    CSkinBrushList& operator=(const CSkinBrushList&) = delete;

    // The listed brush of that kind and colour, or null.
    CSkinBrush* FindBrush(int kind, COLORREF color);
};
