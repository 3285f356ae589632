// CUserLoginDlg: the picture carousel with its dots and cross-fade, the painting
// of the whole dialog, and the mouse over the pictures.
#include "shell/UserLoginDlg.h"

#include "shell/MVMainDlg.h"
#include "shell/UserLoginDlgSupport.h"

#include <Widgetry/SkinImage.h>
#include <Widgetry/VantorWTS.h>
#include <platform/Profile.h>
#include <platform/Sync.h>

#include <cstring>

namespace {

// The same value whichever end red is read from. DrawWindow fills the background with it, and
// OnPaint takes corner pixels that still have it as lying outside the window's shape.
constexpr COLORREF kKeyColour = 0xFF00FF;
constexpr int kRegionCorner = 3;
constexpr int kDotSize = 13;
// A dot of 13 pixels every 18 leaves a gap of 5.
constexpr int kDotPitch = 18;
constexpr int kDotShift = 5;
// The picture area reaches up to x = 325 inclusive, so it overlaps the panel by one column, and
// the picture, drawn later, wins there.
constexpr int kRightPanelLeft = 325;
constexpr int kFullAlpha = 255;

// Draws the picture stretched into rect, at the given opacity.
void DrawPicture(HDC dc, const platform::ui::Picture& picture, const CRect& rect, int alpha)
{
    if (alpha >= kFullAlpha) {
        picture.Draw(dc, rect);
        return;
    }
    // The alpha is set on a local Picture, as the caller's is const and is drawn again at other
    // levels.
    platform::ui::Picture faded = picture;
    faded.SetAlpha(static_cast<BYTE>(alpha));
    faded.Draw(dc, rect);
}

} // namespace

void CUserLoginDlg::StartCarouselTimer()
{
    SetTimer(login::kCarouselTimer, login::kCarouselMs);
    m_bCarouselTimer = true;
}

// Ends a running fade as well as the wait for the next picture.
void CUserLoginDlg::StopCarouselTimers()
{
    KillTimer(login::kCarouselTimer);
    KillTimer(login::kFadeTimer);
    m_bCarouselTimer = false;
}

// Wraps after the last picture: with four, 3 is followed by 0. With a count of 0 the index also
// comes back to 0.
void CUserLoginDlg::AdvancePicture()
{
    m_nPrevPicture = m_nCurPicture;
    if (++m_nCurPicture >= m_nPictureCount)
        m_nCurPicture = 0;
}

// Advances before writing so that the next start begins one picture further: leaving on index 2 of
// four stores 3. The timers are stopped first, as the carousel must not go on after this.
void CUserLoginDlg::SavePictureIndex()
{
    StopCarouselTimers();
    AdvancePicture();
    CString index;
    index.Format(u"%d", m_nCurPicture);
    WritePrivateProfileString(u"SYSCONFIG", u"LastPicture", index, login::SystemSettingsFile());
}

CRect CUserLoginDlg::DotRect(int nDot) const
{
    // With m_ptDots.x at 310 the rightmost dot covers 297 to 309 and the next one 279 to 291.
    const int left = m_ptDots.x - kDotPitch * nDot + kDotShift;
    return CRect(left, m_ptDots.y, left + kDotSize, m_ptDots.y + kDotSize);
}

// Dots are counted from the right but pictures run from the left: of four, dot 1 stands for
// picture 3 and dot 4 for picture 0. DrawWindow uses the same mapping and must change together
// with this one.
int CUserLoginDlg::DotAt(CPoint point) const
{
    for (int dot = 1; dot <= m_nPictureCount; ++dot) {
        if (DotRect(dot).PtInRect(point))
            return m_nPictureCount - dot;
    }
    return -1;
}

void CUserLoginDlg::OpenPictureLink()
{
    // Link keys count from 1 like the picture files. With no pictures the number is held at 1.
    int number = m_nCurPicture + 1;
    if (number > m_nPictureCount)
        number = 1;
    const CString settings = login::SystemSettingsFile();
    char16_t fallback[257] = {};
    // The general link serves as the default for the picture's own key, so it is used only where
    // that key is absent.
    GetPrivateProfileString(u"OnlineServices", u"LoginPictureLink", u"", fallback, 256, settings);
    CString key;
    key.Format(u"login_L%dlink", number);
    char16_t link[257] = {};
    GetPrivateProfileString(u"ADCONFIG", key, fallback, link, 256, settings);
    if (link[0] != 0) {
        if (g_pMainDlg != nullptr)
            g_pMainDlg->AddOperateInfo(u"324");
        CVantorWTS().OpenUrl(link);
        ::Sleep(100);
    }
    OnButtonLogin();
}

void CUserLoginDlg::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (m_rcPicture.PtInRect(point)) {
        const int dot = DotAt(point);
        if (dot < 0) {
            OpenPictureLink();
        } else if (dot != m_nCurPicture) {
            m_nPrevPicture = m_nCurPicture;
            m_nCurPicture = dot;
            // The level is the opacity of the old picture and runs from 255 down to 0. The timer
            // handler counts it down, asks for the repaints and restarts the carousel when the
            // fade is over.
            m_nFadeLevel = kFullAlpha;
            SetTimer(login::kFadeTimer, login::kFadeMs);
        }
    }
    // The whole dialog is its own caption: any press starts a move.
    if (::IsWindow(m_hWnd)) {
        POINT cursor{};
        ::GetCursorPos(&cursor);
        // WM_NCLBUTTONDOWN takes screen coordinates, hence the cursor position and not the client
        // point passed in.
        PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(cursor.x, cursor.y));
    }
    CDialog::OnLButtonDown(nFlags, point);
}

void CUserLoginDlg::OnMouseMove(UINT nFlags, CPoint point)
{
    ::SetCursor(::LoadCursor(nullptr, m_rcPicture.PtInRect(point) ? IDC_HAND : IDC_ARROW));
    CDialog::OnMouseMove(nFlags, point);
}

BOOL CUserLoginDlg::OnEraseBkgnd(CDC*)
{
    // Reports the background as erased: OnPaint covers the whole client area, and erasing first
    // would flicker.
    return TRUE;
}

// Draws back to front: key colour, right panel, picture, dots. The key colour has to be first, so
// that what nothing covers can be recognised afterwards.
void CUserLoginDlg::DrawWindow(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(&client, kKeyColour);
    const HDC dc = pDC->GetSafeHdc();
    if (m_pRightPanel != nullptr)
        m_pRightPanel->BitBlt(dc, kRightPanelLeft, 0);

    const bool currentShown = m_nCurPicture >= 0 && m_nCurPicture < m_nPictureCount &&
                              m_pictures[m_nCurPicture].IsValid();
    if (currentShown) {
        // While fading, the two opacities add up to 255: at level 200 the old picture is drawn at
        // 200 and the new one over it at 55.
        const bool fading = m_nFadeLevel != 0 && m_nFadeLevel != kFullAlpha;
        const bool previousShown = m_nPrevPicture >= 0 && m_nPrevPicture < m_nPictureCount;
        if (fading && previousShown)
            DrawPicture(dc, m_pictures[m_nPrevPicture], m_rcPicture, m_nFadeLevel);
        DrawPicture(dc, m_pictures[m_nCurPicture], m_rcPicture, fading ? kFullAlpha - m_nFadeLevel : kFullAlpha);
    } else {
        // Slot 0 stands in when the current index has no valid picture; with a count of 0 it holds
        // the fallback.
        DrawPicture(dc, m_pictures[0], m_rcPicture, kFullAlpha);
    }

    for (int dot = 1; dot <= m_nPictureCount; ++dot) {
        const int picture = m_nPictureCount - dot;
        // The sprite's lower row is the state of the current picture: picture 2 is cut at x = 26,
        // and at y = 13 while it is shown, otherwise at y = 0.
        const int left = picture * kDotSize;
        const int top = picture == m_nCurPicture ? kDotSize : 0;
        platform::ui::Picture cell = m_dotSprite.Crop(CRect(left, top, left + kDotSize, top + kDotSize));
        cell.SetTransparentColor(kKeyColour);
        cell.Draw(dc, DotRect(dot));
    }
}

// Everything is drawn into a bitmap in memory first, so that the corner pixels can be read back
// and the screen receives one finished image.
void CUserLoginDlg::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    CDC memory;
    memory.CreateCompatibleDC(&paint);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&paint, client.Width(), client.Height());
    CBitmap* oldBitmap = memory.SelectObject(&bitmap);
    DrawWindow(&memory);

    // The region follows the key-coloured corner pixels. Setting it repaints the
    // whole window, so it is set again only when those pixels or the size changed.
    BYTE corners[4][3][3] = {};
    // Odd numbers are the right corners, 2 and 3 the bottom ones, so 1 is the top right.
    for (int corner = 0; corner < 4; ++corner) {
        const int left = corner % 2 ? client.right - kRegionCorner : 0;
        const int top = corner / 2 ? client.bottom - kRegionCorner : 0;
        for (int y = 0; y < kRegionCorner; ++y)
            for (int x = 0; x < kRegionCorner; ++x)
                corners[corner][y][x] = memory.GetPixel(left + x, top + y) == kKeyColour ? 1 : 0;
    }
    if (!m_bRegionSet || m_szRegion != client.Size() || std::memcmp(corners, m_regionCorners, sizeof corners) != 0) {
        // The new state is stored before the region is set, so a repaint caused by that call finds
        // nothing changed and does not set it again.
        std::memcpy(m_regionCorners, corners, sizeof corners);
        m_szRegion = client.Size();
        m_bRegionSet = true;
        CVantorWTS().ChangeWindowRgn(m_hWnd, &memory, kKeyColour, kRegionCorner);
    }

    paint.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
    // GDI does not delete a bitmap that is still selected, so the old one goes back before the
    // locals are destroyed.
    memory.SelectObject(oldBitmap);
}
