// CBaseDlg: the skinned base dialog.
#include "framework/BaseDlg.h"

#include <Widgetry/VantorWTS.h>

namespace {

constexpr COLORREF kFill = 0xFFFCF7;
// A COLORREF is laid out 0x00BBGGRR, so this is red 40, green 50, blue 100.
constexpr COLORREF kTitle = 0x643228;
constexpr COLORREF kBorder = 0x646464;
constexpr COLORREF kKey = 0xFF00FF;

} // namespace

BEGIN_MESSAGE_MAP(CBaseDlg, CDialog)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CBaseDlg::CBaseDlg(UINT nIDTemplate, CWnd* pParent) : CDialog(nIDTemplate, pParent) {}

CBaseDlg::~CBaseDlg()
{
    DeleteBackgroundHandle();
}

BOOL CBaseDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    DeleteBackgroundHandle(); // the handle of an earlier run of the window
    CVantorWTS wts;
    // The dialog owns this handle until the next OnInitDialog or the destructor deletes it.
    m_hBackground = wts.LoadImageFile(wts.GetWorkPath() + u"\\skin2\\standard\\windowbk.bmp");
    return TRUE;
}

void CBaseDlg::DeleteBackgroundHandle()
{
    if (m_hBackground)
        ::DeleteObject(m_hBackground);
    m_hBackground = nullptr;
}

void CBaseDlg::OnPaint()
{
    // Its destructor ends the paint and validates the area even on the early returns below;
    // otherwise WM_PAINT would keep coming.
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    const int w = client.Width();
    const int h = client.Height();
    CDC mem;
    if (!mem.CreateCompatibleDC(&dc))
        return;
    CBitmap canvas;
    if (w <= 0 || h <= 0 || !canvas.CreateCompatibleBitmap(&dc, w, h))
        return;
    CBitmap* oldBitmap = mem.SelectObject(&canvas);
    // This fill is what remains visible when the skin picture could not be loaded.
    mem.FillSolidRect(0, 0, w, h, kFill);

    CVantorWTS wts;
    if (m_hBackground)
        wts.Draw9grid(m_hBackground, mem.GetSafeHdc(), CRect(0, 0, w, h), CRect(25, 40, 10, 50), 0);

    CString title;
    GetWindowText(title);
    if (!title.IsEmpty()) {
        CFont font;
        font.CreatePointFont(100, u"宋体", &mem);
        CFont* oldFont = mem.SelectObject(&font);
        mem.SetTextColor(kTitle);
        mem.SetBkMode(TRANSPARENT);
        CRect titleRect(32, 7, w - 60, 27);
        mem.DrawText(title, &titleRect, DT_VCENTER | DT_END_ELLIPSIS);
        // The font must leave the DC before it is destroyed at the end of this block.
        mem.SelectObject(oldFont);
    }

    CPen pen(PS_SOLID, 1, kBorder);
    CPen* oldPen = mem.SelectObject(&pen);
    // LineTo leaves out its end point: with h = 100 the side lines cover y = 3 to 96.
    mem.MoveTo(0, 3);
    mem.LineTo(0, h - 3);
    mem.MoveTo(w - 1, 3);
    mem.LineTo(w - 1, h - 3);
    mem.SelectObject(oldPen);

    // The region is worked out from the canvas, so this call has to follow all the drawing and
    // come while the bitmap is still selected.
    wts.ChangeWindowRgn(m_hWnd, &mem, kKey, 0);
    dc.BitBlt(0, 0, w, h, &mem, 0, 0, SRCCOPY);
    // GDI does not delete a bitmap that is selected into a DC, so the canvas is taken out before
    // its destructor runs.
    mem.SelectObject(oldBitmap);
}

// The system moves the window as if its caption were dragged.
void CBaseDlg::OnLButtonDown(UINT nFlags, CPoint point)
{
    PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(point.x, point.y));
    CDialog::OnLButtonDown(nFlags, point);
}
