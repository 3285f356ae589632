// The row-wise block transfers write exactly the pixels of the one-pixel-at-a-time
// reference: every raster operation, stretching and mirroring, the clip, origins,
// overlapping copies, the key colour and alpha, over top-down and bottom-up DIBs.
#include "BlitReference.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using Pixel = std::uint32_t;
// Red and blue are equal, so the key has the same low 24 bits as a COLORREF and as a stored pixel
// with red in the high byte. The fill below can therefore plant it as 0x00FF00FF without swapping
// channels.
constexpr COLORREF kKey = RGB(255, 0, 255);

// A 32-bit DIB section in a memory DC, filled from a seed: opaque and premultiplied
// translucent pixels, and here and there the key colour.
class Dib {
public:
    // Pixels are filled in memory order, so one seed gives the same stored array whichever way up
    // the DIB is, while the picture it shows is flipped.
    Dib(int width, int height, bool bottomUp, std::uint32_t seed) : m_width(width), m_height(height)
    {
        BITMAPINFO info{};
        info.bmiHeader.biWidth = width;
        // A positive height makes the first stored row the bottom of the picture, a negative one
        // makes it the top.
        info.bmiHeader.biHeight = bottomUp ? height : -height;
        info.bmiHeader.biBitCount = 32;
        m_bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &m_bits, nullptr, 0);
        m_dc = CreateCompatibleDC(nullptr);
        m_old = SelectObject(m_dc, m_bitmap);
        // The xorshift below would stay at zero for ever from a zero state; the added 1 keeps seed
        // 0 from starting there.
        std::uint32_t state = seed * 2654435761u + 1;
        auto* pixels = static_cast<Pixel*>(m_bits);
        for (int i = 0; i < width * height; ++i) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            // Every third pixel takes its alpha from the top byte of the state, and the others are
            // opaque. The colour channels use the three lower bytes.
            const Pixel alpha = (i % 3 == 0) ? (state >> 24) : 0xFFu;
            // Scaling by alpha keeps each channel at or below it, as premultiplied pixels need: a
            // byte of 200 under alpha 128 becomes 25600 / 255 = 100.
            auto channel = [&](int shift) { return ((state >> shift) & 0xFFu) * alpha / 255u; };
            pixels[i] = (alpha << 24) | (channel(0) << 16) | (channel(8) << 8) | channel(16);
            // Indexes 2, 9, 16 and so on become the opaque key colour, overwriting a translucent
            // pixel where the two patterns meet, as at 9.
            if (i % 7 == 2)
                pixels[i] = 0xFF000000u | 0x00FF00FFu;
        }
    }
    ~Dib()
    {
        // The bitmap must leave the DC before it is deleted, because GDI does not delete a bitmap
        // that is still selected.
        SelectObject(m_dc, m_old);
        DeleteDC(m_dc);
        DeleteObject(m_bitmap);
    }
    // A copy would hold the same handles and release them a second time.
    Dib(const Dib&) = delete;
    Dib& operator=(const Dib&) = delete;

    HDC Dc() const { return m_dc; }
    // Returns a copy in stored row order, which stays valid after the DIB and its memory are gone.
    // For a bottom-up DIB the first row returned is the lowest one of the picture.
    std::vector<Pixel> Bits() const
    {
        const auto* pixels = static_cast<const Pixel*>(m_bits);
        return std::vector<Pixel>(pixels, pixels + m_width * m_height);
    }

private:
    int m_width;
    int m_height;
    // This memory belongs to the bitmap and goes with it, so it is not freed separately.
    void* m_bits = nullptr;
    HBITMAP m_bitmap = nullptr;
    HDC m_dc = nullptr;
    HGDIOBJ m_old = nullptr;
};

// One road's transfers: the layer's own or the reference.
struct Road {
    // Taking the types from the layer's functions makes the reference's signatures match them
    // exactly, or kReference does not compile.
    decltype(&::BitBlt) bitBlt;
    decltype(&::StretchBlt) stretchBlt;
    decltype(&::PatBlt) patBlt;
    decltype(&::TransparentBlt) transparentBlt;
    decltype(&::AlphaBlend) alphaBlend;
};
const Road kLayer{&::BitBlt, &::StretchBlt, &::PatBlt, &::TransparentBlt, &::AlphaBlend};
const Road kReference{&blitref::BitBlt, &blitref::StretchBlt, &blitref::PatBlt, &blitref::TransparentBlt,
                      &blitref::AlphaBlend};

// The DC state a case draws with, set alike on both roads' targets.
struct State {
    int stretchMode = COLORONCOLOR;
    bool clip = false;       // two rectangles with a gap
    // Shifts the logical coordinates of the calls, but not the clip region, which is in device
    // coordinates.
    POINT viewport{0, 0};
    int brush = 0;           // 0 solid, 1 hatched (opaque background), 2 hatched (transparent), 3 pattern, 4 null
};

struct Case {
    std::string name;
    State state;
    bool sameSurface = false;  // the source is the target itself
    // Called once per road with the same arguments, so it must depend on nothing but its
    // parameters and on values captured by copy; the loop variables in Cases() are gone by then.
    std::function<BOOL(const Road&, HDC target, HDC source)> run;
};

// Brushes and the pattern's bitmap, made once per target DC and released with it.
class Prepared {
public:
    Prepared(HDC dc, const State& state) : m_dc(dc)
    {
        SetStretchBltMode(dc, state.stretchMode);
        SetViewportOrgEx(dc, state.viewport.x, state.viewport.y, nullptr);
        // Both offsets are odd, so the 2 by 2 pattern is shifted by one pixel each way, and a
        // transfer that ignored the brush origin would write different pixels.
        SetBrushOrgEx(dc, 3, 1, nullptr);
        SetBkColor(dc, RGB(10, 200, 30));
        SetBkMode(dc, state.brush == 2 ? TRANSPARENT : OPAQUE);
        if (state.clip) {
            // Right and bottom edges are excluded: the first rectangle covers columns 1 to 6 and
            // rows 1 to 10, the second columns 9 to 14 and rows 0 to 5. Columns 7 and 8 are the
            // gap that splits a row into two runs.
            HRGN region = CreateRectRgn(1, 1, 7, 11);
            HRGN second = CreateRectRgn(9, 0, 15, 6);
            CombineRgn(region, region, second, RGN_OR);
            // Selecting a clip region copies it, so both region handles can be deleted straight
            // away.
            SelectClipRgn(dc, region);
            DeleteObject(second);
            DeleteObject(region);
        }
        switch (state.brush) {
        case 0: m_brush = CreateSolidBrush(RGB(0x01, 0x82, 0x43)); break;
        case 1:
        case 2: m_brush = CreateHatchBrush(HS_DIAGCROSS, RGB(200, 5, 90)); break;
        case 3: {
            const Pixel bits[4] = {0xFF102030u, 0xFFF0E0D0u, 0xFF00FF00u, 0xFF808080u};
            m_pattern = CreateBitmap(2, 2, 1, 32, bits);
            m_brush = CreatePatternBrush(m_pattern);
            break;
        }
        // Brush 4 leaves m_brush null, which selects the stock null brush below. The reference
        // then reports success and draws nothing for operations that use the pattern.
        default: break;
        }
        m_old = SelectObject(dc, m_brush ? static_cast<HGDIOBJ>(m_brush) : GetStockObject(NULL_BRUSH));
    }
    ~Prepared()
    {
        // The DC gets its first brush back before the others are deleted. This needs a live DC, so
        // a Prepared must be destroyed before the Dib it was made for.
        SelectObject(m_dc, m_old);
        SelectClipRgn(m_dc, nullptr);
        if (m_brush)
            DeleteObject(m_brush);
        if (m_pattern)
            DeleteObject(m_pattern);
    }
    Prepared(const Prepared&) = delete;
    Prepared& operator=(const Prepared&) = delete;

private:
    HDC m_dc;
    HBRUSH m_brush = nullptr;
    HBITMAP m_pattern = nullptr;
    HGDIOBJ m_old = nullptr;
};

// Builds the list once for all combinations of orientation. The cases hold only numbers and calls,
// and no handles, so each run can supply fresh surfaces.
std::vector<Case> Cases()
{
    std::vector<Case> cases;
    auto add = [&](std::string name, State state, bool same, std::function<BOOL(const Road&, HDC, HDC)> run) {
        cases.push_back(Case{std::move(name), state, same, std::move(run)});
    };
    // Every ternary raster operation, with each kind of brush, one to one and inside a clip.
    for (int code = 0; code < 256; ++code) {
        // The reference reads only bits 16 to 23 of the operation, so a bare code is enough: 0xCC
        // gives 0x00CC0000, which acts as SRCCOPY does.
        const DWORD rop = static_cast<DWORD>(code) << 16;
        for (int brush = 0; brush < 4; ++brush)
            add("rop " + std::to_string(code) + " brush " + std::to_string(brush), State{COLORONCOLOR, false, {0, 0}, brush},
                false, [rop](const Road& r, HDC t, HDC s) { return r.bitBlt(t, 3, 2, 9, 7, s, 1, 1, rop); });
        // With the origin at (-2, 3) the block starts at device (-2, 2), so two of its columns
        // fall off the left edge before the clip cuts the rest.
        add("rop " + std::to_string(code) + " clipped at an origin", State{COLORONCOLOR, true, {-2, 3}, 1}, false,
            [rop](const Road& r, HDC t, HDC s) { return r.bitBlt(t, 0, -1, 14, 9, s, 2, 0, rop); });
        // Neither axis has a whole ratio. Across, 13 pixels come from 5: by (2u + 1) * 5 / 26,
        // offsets 0 to 2 read source column 0 and offset 3 reads column 1.
        add("rop " + std::to_string(code) + " stretched", State{COLORONCOLOR, false, {0, 0}, 3}, false,
            [rop](const Road& r, HDC t, HDC s) { return r.stretchBlt(t, 1, 1, 13, 9, s, 0, 2, 5, 4, rop); });
        // The reference refuses codes that depend on the source, so these cases also compare the
        // FALSE results. The remainder by 5 brings in the null brush, which the loop above leaves
        // out.
        add("patblt " + std::to_string(code), State{COLORONCOLOR, true, {1, 0}, code % 5}, false,
            [rop](const Road& r, HDC t, HDC) { return r.patBlt(t, 0, 0, 16, 12, rop); });
    }
    const DWORD rops[] = {SRCCOPY, SRCAND, SRCPAINT, SRCINVERT, MERGECOPY, NOTSRCCOPY};
    for (DWORD rop : rops) {
        const std::string op = std::to_string(rop >> 16);
        for (int mode : {COLORONCOLOR, HALFTONE}) {
            const std::string m = mode == HALFTONE ? " halftone" : " nearest";
            const State plain{mode, false, {0, 0}, 0};
            const State clipped{mode, true, {2, -1}, 1};
            add("grow" + m + op, plain, false,
                [rop](const Road& r, HDC t, HDC s) { return r.stretchBlt(t, 0, 0, 16, 12, s, 1, 1, 5, 3, rop); });
            add("shrink" + m + op, clipped, false,
                [rop](const Road& r, HDC t, HDC s) { return r.stretchBlt(t, 1, 0, 5, 4, s, 0, 0, 14, 10, rop); });
            // A negative extent includes its start pixel, so -9 from 12 covers columns 4 to 12.
            // Only one side is negative, which mirrors the picture.
            add("mirror across" + m + op, plain, false,
                [rop](const Road& r, HDC t, HDC s) { return r.stretchBlt(t, 12, 1, -9, 8, s, 1, 1, 9, 8, rop); });
            add("mirror down" + m + op, clipped, false,
                [rop](const Road& r, HDC t, HDC s) { return r.stretchBlt(t, 1, 10, 11, -7, s, 2, 1, 6, 8, rop); });
            add("mirrored source" + m + op, plain, false,
                [rop](const Road& r, HDC t, HDC s) { return r.stretchBlt(t, 0, 0, 10, 10, s, 12, 9, -10, -9, rop); });
            // Source columns -4 to 15 overrun a surface 14 wide. With nearest pixels the target
            // keeps its colour there, while the reference's smoothing counts the missing pixels as
            // 0 and blends them in.
            add("partly outside the source" + m + op, plain, false,
                [rop](const Road& r, HDC t, HDC s) { return r.stretchBlt(t, -3, 2, 20, 8, s, -4, -2, 20, 6, rop); });
            add("stretched onto itself" + m + op, clipped, true,
                [rop](const Road& r, HDC t, HDC s) { return r.stretchBlt(t, 2, 1, 12, 10, s, 0, 0, 8, 7, rop); });
        }
        const State plain{COLORONCOLOR, false, {0, 0}, 0};
        add("outside the source" + op, plain, false,
            [rop](const Road& r, HDC t, HDC s) { return r.bitBlt(t, -2, -3, 20, 16, s, -1, -2, rop); });
        add("beyond the target" + op, State{COLORONCOLOR, true, {0, 0}, 0}, false,
            [rop](const Road& r, HDC t, HDC s) { return r.bitBlt(t, 9, 7, 30, 30, s, 0, 0, rop); });
        // The shifts go both ways on each axis because a copy in place is only right when it runs
        // in the proper direction: moving right by one from left to right would read pixels
        // already overwritten.
        const int shifts[][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {2, 3}, {-3, -2}};
        for (const auto& shift : shifts) {
            const int dx = shift[0];
            const int dy = shift[1];
            add("onto itself by " + std::to_string(dx) + "," + std::to_string(dy) + op, plain, true,
                [rop, dx, dy](const Road& r, HDC t, HDC s) { return r.bitBlt(t, 4 + dx, 3 + dy, 9, 7, s, 4, 3, rop); });
        }
    }
    // The key colour, one to one, stretched, clipped, mirrored (refused) and onto itself.
    const State plain{COLORONCOLOR, false, {0, 0}, 0};
    const State clipped{COLORONCOLOR, true, {-1, 2}, 0};
    add("key one to one", plain, false,
        [](const Road& r, HDC t, HDC s) { return r.transparentBlt(t, 1, 1, 12, 9, s, 1, 0, 12, 9, kKey); });
    add("key stretched", clipped, false,
        [](const Road& r, HDC t, HDC s) { return r.transparentBlt(t, 0, 0, 16, 12, s, 2, 2, 7, 5, kKey); });
    add("key outside the source", plain, false,
        [](const Road& r, HDC t, HDC s) { return r.transparentBlt(t, 0, 0, 16, 12, s, -3, -3, 18, 14, kKey); });
    add("key colour absent", plain, false, [](const Road& r, HDC t, HDC s) {
        return r.transparentBlt(t, 2, 2, 10, 8, s, 0, 0, 10, 8, RGB(1, 2, 3));
    });
    // The negative width makes the reference return FALSE with the target untouched, and the layer
    // has to do the same.
    add("key mirrored", plain, false,
        [](const Road& r, HDC t, HDC s) { return r.transparentBlt(t, 10, 0, -5, 5, s, 0, 0, 5, 5, kKey); });
    add("key onto itself", clipped, true,
        [](const Road& r, HDC t, HDC s) { return r.transparentBlt(t, 3, 2, 10, 8, s, 1, 1, 10, 8, kKey); });
    // Alpha: constant, per pixel, stretched, clipped, onto itself, and a source rectangle out of bounds.
    for (BYTE constant : {BYTE{0}, BYTE{77}, BYTE{255}}) {
        for (BYTE format : {BYTE{0}, BYTE{AC_SRC_ALPHA}}) {
            const BLENDFUNCTION blend{AC_SRC_OVER, 0, constant, format};
            const std::string b = " alpha " + std::to_string(constant) + (format ? " per pixel" : " constant");
            add("one to one" + b, plain, false,
                [blend](const Road& r, HDC t, HDC s) { return r.alphaBlend(t, 2, 1, 12, 9, s, 1, 1, 12, 9, blend); });
            add("stretched" + b, clipped, false,
                [blend](const Road& r, HDC t, HDC s) { return r.alphaBlend(t, 0, 0, 16, 12, s, 3, 2, 6, 7, blend); });
            add("onto itself" + b, clipped, true,
                [blend](const Road& r, HDC t, HDC s) { return r.alphaBlend(t, 1, 1, 12, 9, s, 3, 2, 12, 9, blend); });
            // Columns 10 to 17 and rows 5 to 12 leave the 14 by 10 source, which the reference
            // refuses outright instead of blending the part that exists.
            add("source out of bounds" + b, plain, false,
                [blend](const Road& r, HDC t, HDC s) { return r.alphaBlend(t, 0, 0, 8, 8, s, 10, 5, 8, 8, blend); });
        }
    }
    return cases;
}

} // namespace

// Each case is drawn by both roads on targets with identical starting pixels, then the results and
// the stored pixels are compared. A transfer that writes too much is caught as well as one that
// writes too little.
TEST(BlitRows, EveryTransferWritesTheReferencePixels)
{
    const std::vector<Case> cases = Cases();
    for (bool targetBottomUp : {false, true}) {
        for (bool sourceBottomUp : {false, true}) {
            for (const Case& c : cases) {
                // These cases do not use the separate source, so its orientation would only repeat
                // the same run.
                if (c.sameSurface && sourceBottomUp != targetBottomUp)
                    continue;
                SCOPED_TRACE(c.name + (targetBottomUp ? ", bottom-up target" : ", top-down target")
                             + (sourceBottomUp ? ", bottom-up source" : ", top-down source"));
                const Dib source(14, 10, sourceBottomUp, 7);
                auto draw = [&](const Road& road, std::vector<Pixel>& pixels) {
                    const Dib target(16, 12, targetBottomUp, 3);
                    // Declared after the target so that it is destroyed first, while the DC still
                    // exists.
                    const Prepared prepared(target.Dc(), c.state);
                    const BOOL done = c.run(road, target.Dc(), c.sameSurface ? target.Dc() : source.Dc());
                    pixels = target.Bits();
                    return done;
                };
                std::vector<Pixel> expected;
                std::vector<Pixel> actual;
                const BOOL expectedResult = draw(kReference, expected);
                const BOOL actualResult = draw(kLayer, actual);
                EXPECT_EQ(actualResult, expectedResult);
                // The loop indexes both arrays by one size, so a mismatch has to end the test
                // here.
                ASSERT_EQ(actual.size(), expected.size());
                for (std::size_t i = 0; i < actual.size(); ++i) {
                    if (actual[i] != expected[i]) {
                        // In a bottom-up target the stored row counts from the bottom: index 37 is
                        // column 5 of stored row 2, which is picture row 9.
                        ADD_FAILURE() << "pixel " << i % 16 << "," << i / 16 << " (stored row) is " << std::hex
                                      << actual[i] << ", the reference wrote " << expected[i];
                        // One wrong pixel is enough to report for a case; the next case still
                        // runs.
                        break;
                    }
                }
            }
        }
    }
}
