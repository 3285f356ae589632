// CSkinBrush and CSkinBrushList.
#include "SkinBrush.h"

CSkinBrush::CSkinBrush(int kind, COLORREF color) : m_nKind(kind), m_color(color) {}
CSkinBrush::~CSkinBrush() = default;

CSkinBrushList::~CSkinBrushList() {}
CSkinBrush* CSkinBrushList::FindBrush(int kind, COLORREF color) { return nullptr; }
