/*
 * Shows one skin picture centred in a child window. The constructor fetches the picture pointer,
 * and OnPaint draws it through an offscreen buffer at the corner PictureOrigin works out.
 */
#include "checkup/APPDownLoadWnd.h"

#include "framework/OffscreenPaint.h"

BEGIN_MESSAGE_MAP(CAPPDownLoadWnd, CWnd)
ON_WM_CREATE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CAPPDownLoadWnd::CAPPDownLoadWnd()
{
    m_pPicture = CSkinImageMgr::GetInstance()->GetImage(u"\\Skin2\\uploadnet\\青禾簿手机版.png");
}

CAPPDownLoadWnd::~CAPPDownLoadWnd() = default;

BOOL CAPPDownLoadWnd::CreatePanel(const RECT& rect, CWnd* pParent, UINT nID)
{
    return Create(nullptr, u"CAPPDownLoadWnd", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, rect, pParent, nID);
}

int CAPPDownLoadWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    return CWnd::OnCreate(lpCreateStruct);
}

CPoint CAPPDownLoadWnd::PictureOrigin(int cx, int cy) const
{
    if (m_pPicture == nullptr)
        return CPoint(0, 0);
    // A page 300 wide with a picture 400 wide gives (300 - 400) / 2 = -50, so both sides are
    // cropped equally.
    return CPoint((cx - m_pPicture->GetWidth()) / 2, (cy - m_pPicture->GetHeight()) / 2);
}

void CAPPDownLoadWnd::OnPaint()
{
    OffscreenPaint paint(this);
    if (!paint.Ready())
        return;
    if (m_pPicture != nullptr && m_pPicture->GetWidth() > 0) {
        const CPoint at = PictureOrigin(paint.Width(), paint.Height());
        m_pPicture->Draw(paint.Memory().GetSafeHdc(),
                         CRect(at, CSize(m_pPicture->GetWidth(), m_pPicture->GetHeight())));
    }
    paint.Show();
}

BOOL CAPPDownLoadWnd::OnEraseBkgnd(CDC*)
{
    // Reporting the background as erased stops Windows from clearing the window before OnPaint,
    // which would flicker.
    return TRUE;
}
