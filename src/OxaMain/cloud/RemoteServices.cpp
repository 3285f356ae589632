/*
 * Shows a child page with one centred picture and a skinned help button laid over it. OnInitDialog
 * binds the button and loads the images, then sizing and painting both take the button's place
 * from the same two phonesync functions, so they agree on it. A click looks up the help address
 * and either opens it or reports that none is configured.
 */
#include "cloud/RemoteServices.h"

#include "framework/NotProvided.h"
#include "framework/OffscreenPaint.h"
#include "cloud/PhoneSyncRules.h"
#include "host/PortalSettings.h"

#include <Widgetry/SkinImage.h>
#include <Widgetry/VantorWTS.h>

#include <platform/ui/SysMetrics.h>

namespace {

constexpr const char16_t* kFolder = u"\\skin2\\4.0\\远程服务\\";

platform::DialogTemplate RemoteServicesTemplate()
{
    platform::DialogTemplate dialog;
    // WS_VISIBLE is not among these bits, so the page stays hidden until its owner shows it.
    dialog.style = 0x40000040; // a child with its own font
    dialog.cx = 187;
    dialog.cy = 96;
    dialog.fontName = u"System";
    dialog.fontSize = 10;
    dialog.items = {
        {CRemoteServices::IDC_REMOTE_HELP, u"BUTTON", u"", BS_PUSHBUTTON | WS_VISIBLE | WS_TABSTOP, 0, 50, 62, 50, 14},
    };
    return dialog;
}

// This runs during static initialisation, so the template function must not depend on globals set
// up in other source files.
const platform::DialogTemplateRegistrar g_remoteServicesTemplate(CRemoteServices::IDD, RemoteServicesTemplate());

} // namespace

BEGIN_MESSAGE_MAP(CRemoteServices, CDialog)
ON_WM_PAINT()
ON_WM_SIZE()
ON_WM_ERASEBKGND()
ON_BN_CLICKED(CRemoteServices::IDC_REMOTE_HELP, &CRemoteServices::OnRemoteHelp)
END_MESSAGE_MAP()

CRemoteServices::CRemoteServices(CWnd* pParent) : CDialog(IDD, pParent) {}

CRemoteServices::~CRemoteServices() = default;

void CRemoteServices::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_REMOTE_HELP, m_btnHelp);
}

BOOL CRemoteServices::OnInitDialog()
{
    CDialog::OnInitDialog();
    const CString strFolder = kFolder;
    m_pPicture = CSkinImageMgr::GetInstance()->GetImage(strFolder + u"远程服务居中图片.png");
    const CString strNormal = strFolder + u"立即远程默认.png";
    m_btnHelp.SetBackgroundImage(strNormal, strFolder + u"立即远程滑过.png", strFolder + u"立即远程按下.png", strNormal,
                                 strNormal);
    m_btnHelp.SetWindowText(CString());
    m_btnHelp.SetButtonTip(u"如果你有什么困难，请联系我的远程服务。");
    return TRUE;
}

BOOL CRemoteServices::PreTranslateMessage(MSG* pMsg)
{
    // Left to CDialog, these keys would become IDCANCEL or IDOK and end the dialog, which would
    // hide the page inside its tab.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_ESCAPE || pMsg->wParam == VK_RETURN))
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

void CRemoteServices::OnPaint()
{
    OffscreenPaint paint(this);
    if (!paint.Ready())
        return;
    const CPoint origin = phonesync::RemoteHelpOrigin(paint.Width(), paint.Height());
    if (m_pPicture != nullptr && m_pPicture->GetWidth() > 0)
        m_pPicture->Draw(paint.Memory().GetSafeHdc(), origin.x, origin.y);
    if (m_btnHelp.GetSafeHwnd() != nullptr && !IsIconic()) {
        m_btnHelp.ShowWindow(SW_SHOW);
        CRect now;
        m_btnHelp.GetWindowRect(&now);
        // GetWindowRect answers in screen coordinates while the wanted place is in client ones, so
        // the two can be compared only after this conversion. Moving the button only on a
        // difference keeps a paint from causing further moves and repaints.
        ScreenToClient(&now);
        const CRect place = phonesync::RemoteHelpButtonRect(origin);
        if (now != place)
            m_btnHelp.MoveWindow(place);
    }
    // The call is handed the memory picture, so it has to come after the drawing above.
    CVantorWTS().ChangeWindowRgn(m_hWnd, &paint.Memory(), 0xFFC8FF, GetSystemMetrics(SM_CXDLGFRAME));
    paint.Show();
}

void CRemoteServices::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    // Placed before the first paint too, so the template's place never shows.
    if (m_btnHelp.GetSafeHwnd() != nullptr && nType != SIZE_MINIMIZED)
        m_btnHelp.MoveWindow(phonesync::RemoteHelpButtonRect(phonesync::RemoteHelpOrigin(cx, cy)));
}

BOOL CRemoteServices::OnEraseBkgnd(CDC* pDC)
{
    return CDialog::OnEraseBkgnd(pDC);
}

void CRemoteServices::OnRemoteHelp()
{
    const CString strPage = host::RemoteHelpAddress();
    if (strPage.IsEmpty()) {
        ShowServiceNotConfigured(nullptr);
        return;
    }
    CVantorWTS().OpenUrl(strPage);
}
