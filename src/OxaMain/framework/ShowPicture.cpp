// CShowPicture: the picture popup beside a list row.
#include "framework/ShowPicture.h"

#include "client/ClientHost.h"
#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "client/ReplyHelpers.h"

#include <platform/CRuntime.h>

namespace {

constexpr COLORREF kBackColor = RGB(240, 240, 240);
constexpr COLORREF kLineColor = RGB(126, 160, 226);
constexpr int kArrowOffset = 30; // the popup stands this much above the point
constexpr const char16_t* kPictureFields = u"folder_id,file_id,file_path,local_path";

platform::DialogTemplate ShowPictureTemplate()
{
    platform::DialogTemplate dialog;
    // Without WS_VISIBLE the popup is created hidden and first appears in ShowProductPicture.
    dialog.style = WS_POPUP | WS_BORDER | DS_SETFONT;
    dialog.cx = 166;
    dialog.cy = 121;
    dialog.fontName = u"System";
    dialog.fontSize = 10;
    dialog.items = {
        {CShowPicture::IDC_PICTURE, u"Button", u"", BS_OWNERDRAW | WS_VISIBLE, 0, 45, 23, 73, 56},
    };
    return dialog;
}

const platform::DialogTemplateRegistrar g_showPictureTemplate(CShowPicture::IDD, ShowPictureTemplate());

bool PicturesOn()
{
    const CClientHost* host = GetClientHost();
    return host != nullptr && host->m_nIsUsePicture != 0;
}

// The balloon: the arrow on the left joined with the rounded box.
HRGN BalloonRegion()
{
    // Window coordinates, as SetWindowRgn expects: the tip is at (1, 20) and the base lies on x =
    // 17, the left edge of the box, so the two shapes join without a gap.
    const POINT arrow[] = {{17, 10}, {1, 20}, {17, 30}};
    HRGN region = ::CreatePolygonRgn(arrow, 3, ALTERNATE);
    HRGN box = ::CreateRoundRectRgn(17, 1, CShowPicture::kWidth, CShowPicture::kHeight, 5, 5);
    ::CombineRgn(region, region, box, RGN_OR);
    ::DeleteObject(box);
    // The caller receives the handle. OnPaint gives it to SetWindowRgn, after which the system
    // owns it and it must not be deleted here.
    return region;
}

} // namespace

BEGIN_MESSAGE_MAP(CShowPicture, CDialog)
ON_WM_PAINT()
ON_WM_SIZE()
ON_WM_ERASEBKGND()
ON_WM_TIMER()
END_MESSAGE_MAP()

CShowPicture::CShowPicture(CWnd* pParent) : CDialog(IDD, pParent) {}

CShowPicture::~CShowPicture() = default;

void CShowPicture::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PICTURE, m_btnPicture);
}

BOOL CShowPicture::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetTimer(kHideTimer, static_cast<UINT>(m_nDisplayMs), nullptr);
    return TRUE;
}

void CShowPicture::ShowProductPicture(CPoint pt, const CString& strProductId)
{
    if (!PicturesOn() || strProductId.IsEmpty() || !m_hWnd)
        return;
    Json::Value reply;
    if (!CMVGetJsonData().QueryPictures(_wtoi(strProductId), kPictureFields, reply) || reply.isNull())
        return;
    const Json::Value& rows = ReplyRows(reply);
    // A reply without rows leaves a popup that is already up alone until its timer runs out; only
    // an empty path hides it at once.
    if (rows.empty())
        return;
    // The column is looked up in the reply's own field names, so its order does not matter here. A
    // missing column gives an empty path and takes the hiding branch. Only the first row is used.
    const int column = CMVGetJsonData::GetFieldIndex(CMVGetJsonData::JoinFieldNames(reply, u"flds"), u"local_path");
    m_strPicPath = column < 0 ? CString() : JsonText(RowCell(rows[0u], column));
    if (m_strPicPath.IsEmpty()) {
        ShowWindow(SW_HIDE);
        return;
    }
    m_btnPicture.SetImage(m_strPicPath, m_strPicPath, m_strPicPath, m_strPicPath, 0);
    m_btnPicture.Invalidate(FALSE);
    // For a point at (400, 300) the window's top is at 270 and the arrow's tip near 290.
    // SWP_NOACTIVATE leaves the focus where the operator is working.
    SetWindowPos(nullptr, pt.x, pt.y - kArrowOffset, kWidth, kHeight,
                 SWP_NOACTIVATE | SWP_NOZORDER | SWP_SHOWWINDOW);
    // Setting a timer with the same id restarts it: with the default 2000 ms, calls at 0 and 1500
    // ms keep the popup up until about 3500 ms.
    SetTimer(kHideTimer, static_cast<UINT>(m_nDisplayMs), nullptr);
}

void CShowPicture::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kHideTimer) {
        ShowWindow(SW_HIDE);
        // A window timer repeats until killed; this makes it fire once per showing.
        KillTimer(kHideTimer);
    }
    CDialog::OnTimer(nIDEvent);
}

void CShowPicture::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    // WM_SIZE can arrive during creation, before DoDataExchange has attached the button.
    if (!m_btnPicture.m_hWnd || nType == SIZE_MINIMIZED)
        return;
    CRect client;
    GetClientRect(&client);
    // The 20 pixels on the left clear the arrow and the box's edge at x = 17; 3 pixels clear the
    // outline on the other sides.
    client.DeflateRect(20, 3, 3, 3);
    m_btnPicture.MoveWindow(&client, TRUE);
}

BOOL CShowPicture::OnEraseBkgnd(CDC*)
{
    // OnPaint covers the whole client area from its bitmap, so erasing first would only flicker.
    return TRUE;
}

void CShowPicture::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    if (client.IsRectEmpty())
        return;
    CDC canvas;
    CBitmap bitmap;
    if (!canvas.CreateCompatibleDC(&paint) || !bitmap.CreateCompatibleBitmap(&paint, client.Width(), client.Height()))
        return;
    CBitmap* oldBitmap = canvas.SelectObject(&bitmap);
    canvas.FillSolidRect(&client, kBackColor);

    CPen pen(PS_SOLID, 1, kLineColor);
    CPen* oldPen = canvas.SelectObject(&pen);
    CGdiObject* oldBrush = canvas.SelectStockObject(WHITE_BRUSH);
    canvas.RoundRect(17, 1, 186, 130, 5, 5);
    canvas.MoveTo(17, 10);
    canvas.LineTo(1, 19);
    canvas.MoveTo(1, 19);
    canvas.LineTo(17, 29);
    // Overdraws the box's left edge in the background colour from y = 11 to 28, between the
    // arrow's two lines, so that the arrow opens into the box.
    CPen gap(PS_SOLID, 1, kBackColor);
    canvas.SelectObject(&gap);
    canvas.MoveTo(17, 11);
    canvas.LineTo(17, 29);
    canvas.SelectObject(oldPen);
    if (oldBrush != nullptr)
        canvas.SelectObject(oldBrush);

    paint.BitBlt(0, 0, client.Width(), client.Height(), &canvas, 0, 0, SRCCOPY);
    canvas.SelectObject(oldBitmap);

    // The shape is the same at every paint: setting it again would only ask for
    // another paint.
    if (!m_bShaped) {
        // Set before the region, so that a paint caused by SetWindowRgn does not set it again.
        m_bShaped = true;
        SetWindowRgn(BalloonRegion(), TRUE);
    }
}
