// A memory DC over a bitmap of known size, and the pixel checks the drawing tests share.
#pragma once

#include <platform/ui/Gdi.h>

#include <gtest/gtest.h>

#include <QRect>

#include <cstdio>
#include <string>
#include <vector>

namespace gditest {

// A memory DC with a w x h 32-bit bitmap selected, filled with one colour.
class Canvas {
public:
    Canvas(int width, int height, COLORREF fill = RGB(255, 255, 255))
        : m_screen(GetDC(nullptr)), m_dc(CreateCompatibleDC(m_screen)),
          m_bitmap(CreateCompatibleBitmap(m_screen, width, height)), m_width(width), m_height(height)
    {
        m_old = SelectObject(m_dc, m_bitmap);
        Fill(fill);
    }
    ~Canvas()
    {
        SelectObject(m_dc, m_old);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
        ReleaseDC(nullptr, m_screen);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC Dc() const { return m_dc; }
    HBITMAP Bitmap() const { return m_bitmap; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }

    // Ignores the DC's origins and clip: reads the bitmap itself.
    COLORREF At(int x, int y) const
    {
        HDC probe = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(probe, m_bitmap);
        const COLORREF c = GetPixel(probe, x, y);
        SelectObject(probe, old);
        DeleteDC(probe);
        return c;
    }

    void Fill(COLORREF color)
    {
        HBRUSH brush = CreateSolidBrush(color);
        const RECT all{0, 0, m_width, m_height};
        HDC probe = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(probe, m_bitmap);
        FillRect(probe, &all, brush);
        SelectObject(probe, old);
        DeleteDC(probe);
        DeleteObject(brush);
    }

    // Every pixel as a COLORREF, row by row.
    std::vector<COLORREF> Pixels() const
    {
        std::vector<unsigned char> bytes(static_cast<std::size_t>(m_width) * m_height * 4);
        GetBitmapBits(m_bitmap, static_cast<LONG>(bytes.size()), bytes.data());
        std::vector<COLORREF> pixels(static_cast<std::size_t>(m_width) * m_height);
        for (std::size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = RGB(bytes[4 * i + 2], bytes[4 * i + 1], bytes[4 * i]);
        return pixels;
    }

    // The bounds of the pixels that differ from background (an empty rect when none).
    QRect InkBounds(COLORREF background) const
    {
        const std::vector<COLORREF> pixels = Pixels();
        QRect bounds;
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x)
                if (pixels[static_cast<std::size_t>(y) * m_width + x] != background)
                    bounds |= QRect(x, y, 1, 1);
        return bounds;
    }

    int Count(COLORREF color) const
    {
        int n = 0;
        for (COLORREF c : Pixels())
            n += c == color ? 1 : 0;
        return n;
    }

private:
    HDC m_screen;
    HDC m_dc;
    HBITMAP m_bitmap;
    HGDIOBJ m_old = nullptr;
    int m_width;
    int m_height;
};

inline std::string Hex(COLORREF c)
{
    char text[16];
    std::snprintf(text, sizeof text, "%06X", static_cast<unsigned>(c));
    return text;
}

} // namespace gditest
