// A memory DC that holds one bitmap for as long as it lives (the menu skin's blits).
#pragma once

#include <platform/afxwin.h>

class BitmapDC {
  public:
    BitmapDC(HDC compatible, HBITMAP bitmap) : m_dc(CreateCompatibleDC(compatible))
    {
        m_old = SelectObject(m_dc, bitmap);
    }
    ~BitmapDC()
    {
        SelectObject(m_dc, m_old);
        DeleteDC(m_dc);
    }
    BitmapDC(const BitmapDC&) = delete;
    BitmapDC& operator=(const BitmapDC&) = delete;
    operator HDC() const { return m_dc; }

  private:
    HDC m_dc;
    HGDIOBJ m_old;
};
