// CDlgVIPSMSTemplate: the template text, its submission and the framed paint.
#include "sms/DlgVIPSMSTemplate.h"

#include "framework/ControlTip.h"
#include "framework/OffscreenPaint.h"
#include "framework/PageSteps.h"
#include "framework/PageTemplate.h"
#include "host/MainHost.h"
#include "host/PortalApi.h"
#include "host/TextRequests.h"
#include "host/WebExchange.h"

#include <Widgetry/MessageBox.h>
#include <Widgetry/SkinImage.h>
#include <Widgetry/VantorWTS.h>

#include <platform/CodePage.h>
#include <platform/mfc/DialogTemplate.h>

namespace viptemplate {

// Only the text goes through FormValue, so an "&" or "=" typed by the owner cannot be taken for a
// separator of the two form fields. The type is a plain number and needs no encoding.
CString SubmitBody(const CString& strText, int nType)
{
    CString body;
    body.Format(u"templateContent=%s&templateType=%d", portal::FormValue(strText).GetString(), nType);
    return body;
}

// Counts the bytes that would go out, not the characters, and the limit itself still fits. With
// the text limit of 300, Chinese text gives about 300 * 3 UTF-8 bytes * 3 characters each = 2700,
// plus 31 for the field names and a one-digit type, so 2731 of 8192.
bool BodyFits(const CString& strBody)
{
    return platform::ToBytes(strBody.str(), CP_ACP).size() <= static_cast<std::size_t>(kMaxBodyBytes);
}

// An empty result means the service is not configured. The submit worker tests for it and returns
// an unsent reply, so the suffix must not be added to an empty base.
CString SubmitAddress()
{
    const CString base = host::ReadServiceAddress(u"PrintOrderService");
    return base.IsEmpty() ? CString() : base + u"/tlx/sc/ajax_addTemplateContent?";
}

} // namespace viptemplate

namespace {

using D = CDlgVIPSMSTemplate;

// Positions are in dialog units. The close button's place here holds until the first paint, when
// OnPaint puts it at the right edge in pixels.
platform::DialogTemplate TemplateDialog()
{
    platform::DialogTemplate dialog = pagetemplate::Popup(240, 150, u"门市版-自定义短信模板");
    dialog.items = {
        {D::IDC_CLOSE, u"BUTTON", u"", BS_PUSHBUTTON | WS_VISIBLE, 0, 214, 0, 26, 15},
        {D::IDC_CAPTION, u"STATIC", u"请编辑您的短信模板内容：", SS_LEFT | WS_VISIBLE, 0, 10, 34, 150, 10},
        {D::IDC_TEXT, u"EDIT", u"", ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE,
         WS_EX_CLIENTEDGE, 10, 46, 220, 72},
        {D::IDC_SUBMIT, u"BUTTON", u"提交", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 0, 182, 124, 48, 16},
    };
    return dialog;
}

// Runs during static initialization, so the template is registered before the program can open a
// window with this IDD.
const platform::DialogTemplateRegistrar g_templateDialog(CDlgVIPSMSTemplate::IDD, TemplateDialog());

// The picture is first filled with this colour, and the same value goes to the drawing calls and
// to ChangeWindowRgn as the key. All of them must agree on it.
constexpr COLORREF kKey = RGB(255, 0, 255);
constexpr COLORREF kTitle = RGB(40, 55, 100);
constexpr DWORD kSubmitLimitMs = 3000;
// The frame's sides run from below the title band to above the bottom pieces.
constexpr FrameSpans kSpans{26, 40, 0, 0};

CString Caption()
{
    return CString(CMainHost::kProductName) + u"提示";
}

} // namespace

BEGIN_MESSAGE_MAP(CDlgVIPSMSTemplate, CDialog)
ON_BN_CLICKED(CDlgVIPSMSTemplate::IDC_SUBMIT, &CDlgVIPSMSTemplate::OnSubmit)
ON_BN_CLICKED(CDlgVIPSMSTemplate::IDC_CLOSE, &CDlgVIPSMSTemplate::OnCloseBox)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
ON_WM_DESTROY()
ON_MESSAGE(CDlgVIPSMSTemplate::WM_SUBMIT_DONE, &CDlgVIPSMSTemplate::OnSubmitDone)
END_MESSAGE_MAP()

CDlgVIPSMSTemplate::CDlgVIPSMSTemplate(CWnd* pParent) : CDialog(IDD, pParent) {}

// Joins here as well as in OnDestroy, so that no request is still running when the members go.
CDlgVIPSMSTemplate::~CDlgVIPSMSTemplate()
{
    m_worker.Join();
}

// Only attaches the controls; no value is exchanged. The template text is therefore read with
// GetWindowText in OnSubmit, not by UpdateData.
void CDlgVIPSMSTemplate::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CAPTION, m_lblCaption);
    DDX_Control(pDX, IDC_TEXT, m_edtText);
    DDX_Control(pDX, IDC_SUBMIT, m_btnSubmit);
    DDX_Control(pDX, IDC_CLOSE, m_btnClose);
}

BOOL CDlgVIPSMSTemplate::OnInitDialog()
{
    // The base call runs DoDataExchange, which attaches the control members. The SetImage, SetFont
    // and limit calls below need that done first.
    CDialog::OnInitDialog();
    // OnPaint reads this text back and draws it as the title of the frame.
    SetWindowText(u"门市版-自定义短信模板");
    // The skin cache owns the frame's pictures; a second run of the window takes the same ones.
    m_frame.Load();
    CSkinImageMgr* pCache = CSkinImageMgr::GetInstance();
    m_hLogo = pCache->GetItemHandle(u"\\Skin2\\frame_logo.bmp");
    m_hBackground = pCache->GetItemHandle(u"\\Skin2\\bg.bmp");
    m_hTopBand = pCache->GetItemHandle(u"\\Skin2\\topbgR.jpg");
    m_hBar = pCache->GetItemHandle(u"\\Skin2\\bgBar.bmp");

    CVantorWTS wts;
    const CString dialogSkin = wts.GetWorkPath(0) + u"\\Skin2\\dialog\\";
    m_btnSubmit.SetImage(dialogSkin + u"btn_h_normal.bmp", dialogSkin + u"btn_h_on.bmp",
                         dialogSkin + u"btn_h_press.bmp", dialogSkin + u"btn_h_disable.bmp", 0);
    m_btnClose.SetImage(dialogSkin + u"btn_close_normal.bmp", dialogSkin + u"btn_close_on.bmp",
                        dialogSkin + u"btn_close_press.bmp", dialogSkin + u"btn_close_disable.bmp", 0);
    m_edtText.EnableMultline();
    m_edtText.SetTextLengLimit(viptemplate::kTextLimit);
    // EM_LIMITTEXT makes the edit control itself refuse typing or pasting past the limit. It does
    // not shorten text set by the program.
    m_edtText.SendMessage(EM_LIMITTEXT, viptemplate::kTextLimit, 0);
    // The edit control keeps just the font's handle, so the main window's font must outlive this
    // popup. Without a main window or a created font the control keeps the dialog font.
    if (g_pMainDlg != nullptr && g_pMainDlg->m_font.GetSafeHandle() != nullptr)
        m_edtText.SetFont(&g_pMainDlg->m_font);

    m_tip.SetBehaviour(12);
    m_tip.SetCallbackHyperlink(m_hWnd, WM_TIP_LINK);
    m_tip.SetDelayTime(2, 2000);
    m_tip.Create(this, 1);
    return TRUE;
}

// The tip sees each message before it is dispatched. The handle test covers messages that arrive
// before OnInitDialog has created the tip.
BOOL CDlgVIPSMSTemplate::PreTranslateMessage(MSG* pMsg)
{
    if (m_tip.GetSafeHwnd() != nullptr)
        m_tip.RelayEvent(pMsg);
    return CDialog::PreTranslateMessage(pMsg);
}

// Checks the text and hands the request to the worker; OnSubmitDone finishes the job on the
// window's thread. The button is disabled first, so each way out has to enable it again: the
// empty-text branch here, or OnSubmitDone after the request.
void CDlgVIPSMSTemplate::OnSubmit()
{
    if (m_bSubmitting)
        return;
    m_btnSubmit.EnableWindow(FALSE);
    UpdateData(TRUE);
    CString text;
    m_edtText.GetWindowText(text);
    // Trimming comes before the test, so a text of blanks or line breaks counts as empty. The
    // trimmed text is also what is submitted.
    text.Trim();
    if (text.IsEmpty()) {
        ShowTipAtControl(m_tip, &m_edtText, TipCorner::BottomLeft, CPoint(20, -10), u"请输入模板内容");
        m_edtText.SetFocus();
        m_btnSubmit.EnableWindow(TRUE);
        return;
    }
    // Body and address are built on the window's thread and captured by value. The worker thus
    // touches neither the controls nor the members of the dialog.
    const CString body = viptemplate::SubmitBody(text, m_nTemplateType);
    const CString address = viptemplate::SubmitAddress();
    m_bSubmitting = true;
    m_worker.Start(m_hWnd, WM_SUBMIT_DONE, [body, address] {
        Reply reply;
        // A body over the limit is not sent at all: a cut one would be another template.
        if (address.IsEmpty() || !viptemplate::BodyFits(body))
            return reply;
        // A false result leaves bSent false, the same state as a missing address or an oversized
        // body, so OnSubmitDone needs a single failure branch.
        reply.bSent = host::WebExchange(address, u"POST", platform::ToBytes(body.str(), CP_ACP), reply.strReply,
                                        kSubmitLimitMs) != FALSE;
        return reply;
    });
}

// Success takes both a completed exchange and a reply of exactly "000". Any other reply, and a
// request that was not sent, shows the network message and keeps the window and its text for
// another try.
LRESULT CDlgVIPSMSTemplate::OnSubmitDone(WPARAM, LPARAM)
{
    const Reply reply = m_worker.Take();
    // Cleared before the message box, while the button stays disabled until the box is gone. A
    // click on it cannot start a second request under the open box.
    m_bSubmitting = false;
    if (reply.bSent && reply.strReply == u"000") {
        ShowMessageBox(Caption(), u"您的短信模板已经提交成功！", 96, 0, this);
        m_btnSubmit.EnableWindow(TRUE);
        OnCancel();
        return 0;
    }
    ShowMessageBox(Caption(), u"网络出现问题，请稍后再试！", 96, 0, this);
    m_btnSubmit.EnableWindow(TRUE);
    return 0;
}

// Records for OnCancel how the window is run. The flag is reset after the run, so the same object
// can later be created modeless.
INT_PTR CDlgVIPSMSTemplate::DoModal()
{
    m_bModal = true;
    const INT_PTR result = CDialog::DoModal();
    m_bModal = false;
    return result;
}

// EndDialog, which the base calls, merely hides a modeless dialog. Such a window has to be
// destroyed instead.
void CDlgVIPSMSTemplate::OnCancel()
{
    if (m_bModal)
        CDialog::OnCancel();
    else
        DestroyWindow();
}

// The close box does nothing while a request runs; the window stays to show the outcome.
void CDlgVIPSMSTemplate::OnCloseBox()
{
    if (m_bSubmitting)
        return;
    OnCancel();
}

// A window destroyed during a request waits here for the worker, which was given this window's
// handle for its done message. The join must come before the base call and the end of the window.
void CDlgVIPSMSTemplate::OnDestroy()
{
    m_worker.Join();
    CDialog::OnDestroy();
}

// OnPaint covers the whole client area from an offscreen picture, so erasing first would just add
// flicker.
BOOL CDlgVIPSMSTemplate::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

// Reports a press on the client area as one on a caption, which lets the owner drag the
// captionless popup by any spot not covered by a control.
void CDlgVIPSMSTemplate::OnLButtonDown(UINT nFlags, CPoint point)
{
    PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(point.x, point.y));
    CDialog::OnLButtonDown(nFlags, point);
}

// Layers go on in order: key colour, background, frame pieces, logo, top band, title. Later ones
// cover earlier ones, and the logo and band are skipped when their pictures did not load.
void CDlgVIPSMSTemplate::OnPaint()
{
    OffscreenPaint paint(this);
    if (!paint.Ready())
        return;
    const int R = paint.Width();
    const int B = paint.Height();
    CDC& mem = paint.Memory();
    mem.FillSolidRect(0, 0, R, B, kKey);
    CVantorWTS wts;
    DrawBetweenEdges(mem, m_frame, m_hBackground, 0, R, B, kKey);
    DrawFramePieces(mem, m_frame, R, B, kSpans);
    if (m_hLogo != nullptr)
        wts.DrawBitmap(&mem, m_hLogo, CRect(6, 6, 22, 22), kKey, 255);
    if (m_hTopBand != nullptr) {
        CSize band(0, 0);
        wts.GetBitmapSize(m_hTopBand, band);
        // The band starts at y 25 and is drawn 5 pixels taller than its picture: a picture 30 high
        // fills 25 to 60.
        wts.DrawBitmap(&mem, m_hTopBand, CRect(1, 25, R - 1, 25 + band.cy + 5), kKey, 255);
    }
    CString title;
    GetWindowText(title);
    DrawFrameTitle(mem, title, CRect(32, 7, R - 120, 27), kTitle);
    // The region is taken from the finished picture, so this must follow all drawing. Remembering
    // the size avoids setting a new region, which can itself cause a repaint, on each paint.
    if (m_szRegion != CSize(R, B)) {
        m_szRegion = CSize(R, B);
        wts.ChangeWindowRgn(m_hWnd, &mem, kKey, 0);
    }
    paint.Show();
    pagesteps::PlaceIfMoved(m_btnClose, CRect(R - 39, 0, R, 24));
}
