// CSkinMemDC: the off-screen surface of one menu item.
#include "SkinMemDC.h"

CSkinMemDC::CSkinMemDC(LPCRECT pRect, HDC hTarget) : m_hTarget(hTarget) {}
CSkinMemDC::~CSkinMemDC() = default;
