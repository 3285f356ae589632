// CUserAppCenter: the page's window — template, controls, layout, painting and
// the manage mode's buttons.
#include "appcentre/UserAppCenter.h"

#include "appcentre/UserAppList.h"
#include "framework/OffscreenPaint.h"
#include "framework/PageTemplate.h"
#include "host/MainHost.h"

#include <Widgetry/SkinImage.h>
#include <Widgetry/VantorWTS.h>

#include <platform/mfc/DialogTemplate.h>

namespace {

using D = CUserAppCenter;

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kLink = RGB(0, 101, 169);

// A child page without caption; the tab area sizes it and OnSize places every control.
platform::DialogTemplate CentreTemplate()
{
    platform::DialogTemplate dialog = pagetemplate::Page(420, 280);
    constexpr DWORD kButton = WS_CHILD | WS_VISIBLE | BS_OWNERDRAW | WS_TABSTOP;
    constexpr DWORD kHidden = WS_CHILD | BS_OWNERDRAW | WS_TABSTOP;
    dialog.items = {
        {D::IDC_HINT, u"STATIC", u"", WS_CHILD | SS_LEFT, 0, 150, 8, 120, 12},
        {D::IDC_VIEW_SIGN, u"BUTTON", u"", kHidden, 0, 15, 6, 133, 16},
        {D::IDC_SWITCH_VIEW, u"BUTTON", u"查看停用的应用", kHidden, 0, 155, 6, 80, 16},
        {D::IDC_CANCEL_MANAGE, u"BUTTON", u"取消", kHidden, 0, 370, 5, 36, 17},
        {D::IDC_SAVE_MANAGE, u"BUTTON", u"保存", kHidden, 0, 330, 5, 36, 17},
        {D::IDC_EMPTY_NOTE, u"BUTTON", u"海量应用,应有尽有，就在应用中心", kButton, 0, 142, 60, 135, 12},
        {D::IDC_EMPTY_TITLE, u"BUTTON", u"您还没有添加任何应用哦~", kButton, 0, 142, 45, 135, 14},
        {D::IDC_EMPTY_STORE, u"BUTTON", u"", kButton, 0, 143, 117, 135, 46},
        {D::IDC_MANAGE, u"BUTTON", u"", kHidden, 0, 15, 6, 42, 16},
        {D::IDC_GO_STORE, u"BUTTON", u"", kHidden, 0, 330, 5, 72, 15},
    };
    return dialog;
}

const platform::DialogTemplateRegistrar g_centreTemplate(CUserAppCenter::IDD, CentreTemplate());

} // namespace

BEGIN_MESSAGE_MAP(CUserAppCenter, CDialog)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_CORELIST_CLICK, &CUserAppCenter::OnItemClicked)
    ON_MESSAGE(WM_CORELIST_RESIZED, &CUserAppCenter::OnPanelSized)
    ON_MESSAGE(CUserAppCenter::WM_APP_ADDED, &CUserAppCenter::OnAppAdded)
    ON_BN_CLICKED(CUserAppCenter::IDC_GO_STORE, &CUserAppCenter::OnOpenStore)
    ON_BN_CLICKED(CUserAppCenter::IDC_EMPTY_STORE, &CUserAppCenter::OnOpenStore)
    ON_BN_CLICKED(CUserAppCenter::IDC_MANAGE, &CUserAppCenter::OnManage)
    ON_BN_CLICKED(CUserAppCenter::IDC_SWITCH_VIEW, &CUserAppCenter::OnSwitchView)
    ON_BN_CLICKED(CUserAppCenter::IDC_SAVE_MANAGE, &CUserAppCenter::OnSaveManage)
    ON_BN_CLICKED(CUserAppCenter::IDC_CANCEL_MANAGE, &CUserAppCenter::OnCancelManage)
    ON_COMMAND_RANGE(CUserAppCenter::IDC_FIRST_PAGE, CUserAppCenter::IDC_LAST_PAGE, &CUserAppCenter::OnPageButton)
END_MESSAGE_MAP()

CUserAppCenter::CUserAppCenter(CWnd* pParent) : CDialog(IDD, pParent)
{
    m_strWorkPath = CVantorWTS().GetWorkPath(0);
}

CUserAppCenter::~CUserAppCenter() = default;

void CUserAppCenter::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_HINT, m_stcHint);
    DDX_Control(pDX, IDC_VIEW_SIGN, m_btnViewSign);
    DDX_Control(pDX, IDC_SWITCH_VIEW, m_btnSwitchView);
    DDX_Control(pDX, IDC_CANCEL_MANAGE, m_btnCancel);
    DDX_Control(pDX, IDC_SAVE_MANAGE, m_btnSave);
    DDX_Control(pDX, IDC_EMPTY_NOTE, m_btnEmptyNote);
    DDX_Control(pDX, IDC_EMPTY_TITLE, m_btnEmptyTitle);
    DDX_Control(pDX, IDC_EMPTY_STORE, m_btnEmptyStore);
    DDX_Control(pDX, IDC_MANAGE, m_btnManage);
    DDX_Control(pDX, IDC_GO_STORE, m_btnGoStore);
}

BOOL CUserAppCenter::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_panel.Create(CRect(0, 0, 100, 100), this, IDC_PANEL);
    m_hTitleStrip = CSkinImageMgr::GetInstance()->GetItemHandle(u"\\Skin2\\childtitle.bmp");
    SetUpButtons();
    for (CWnd* pHidden : {static_cast<CWnd*>(&m_btnSave), static_cast<CWnd*>(&m_btnCancel),
                          static_cast<CWnd*>(&m_btnManage), static_cast<CWnd*>(&m_btnGoStore)})
        pHidden->ShowWindow(SW_HIDE);
    if (LoadServiceList() > 0) {
        m_btnEmptyNote.ShowWindow(SW_HIDE);
        m_btnEmptyTitle.ShowWindow(SW_HIDE);
        m_btnEmptyStore.ShowWindow(SW_HIDE);
        m_btnManage.ShowWindow(SW_SHOW);
        m_btnGoStore.ShowWindow(SW_SHOW);
    }
    CreatePageButtons();
    m_btnGoStore.SetFocus();
    // The first page is filled when the panel reports its size.
    return FALSE;
}

void CUserAppCenter::SetUpButtons()
{
    const CString& w = m_strWorkPath;
    const auto folder = [&](const char16_t* name) { return w + u"\\skin2\\appStroe\\" + name; };
    const CString strSign = folder(u"管理停用.bmp");
    m_btnViewSign.SetImage(strSign, strSign, strSign, strSign, 0);
    m_btnViewSign.SetHoverCursor(static_cast<HICON>(nullptr));
    m_btnViewSign.SetAlignLeft(1);

    m_btnSwitchView.SetTextHeight(13);
    m_btnSwitchView.SetFontType(400, 1);
    m_btnSwitchView.SetColor(kLink, kLink);
    m_btnSwitchView.SetAlignLeft(1);

    m_btnCancel.SetImage(folder(u"取消_普通.bmp"), folder(u"取消_划过.bmp"), folder(u"取消_点击.bmp"),
                         folder(u"取消_普通.bmp"), 0);
    m_btnSave.SetImage(folder(u"普通.bmp"), folder(u"划过.bmp"), folder(u"点击.bmp"), folder(u"普通.bmp"), 0);
    m_btnSave.SetColor(kWhite, kWhite);

    m_btnEmptyNote.SetHoverCursor(static_cast<HICON>(nullptr));
    m_btnEmptyNote.SetAlignLeft(1);
    m_btnEmptyTitle.SetTextHeight(16);
    m_btnEmptyTitle.SetFontType(800, 0);
    m_btnEmptyTitle.SetHoverCursor(static_cast<HICON>(nullptr));
    m_btnEmptyTitle.SetAlignLeft(1);

    m_btnEmptyStore.SetImage(folder(u"To_appstore_normal.bmp"), folder(u"To_appstore_on.bmp"),
                             folder(u"To_appstore_press.bmp"), folder(u"To_appstore_normal.bmp"), 0);
    // Hover and pressed as the skin has them named, the other way round.
    m_btnManage.SetImage(folder(u"管理_NORMAL.bmp"), folder(u"管理_Press.bmp"), folder(u"管理_ON.bmp"),
                         folder(u"管理_NORMAL.bmp"), 0);
    m_btnManage.SetButtonTip(u"管理（停用/启用）您的应用!");
    m_btnGoStore.SetImage(folder(u"gostore_normal.bmp"), folder(u"gostore_on.bmp"), folder(u"gostore_press.bmp"),
                          folder(u"gostore_normal.bmp"), 0);
    m_btnGoStore.SetButtonTip(u"应用商店有丰富的应用等您去添加哦!");
}

// Enter and Esc would end the page as a dialog.
BOOL CUserAppCenter::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE))
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

void CUserAppCenter::OnDestroy()
{
    KillTimer(kViewTimer);
    if (m_panel.GetSafeHwnd() != nullptr)
        m_panel.DestroyWindow();
    CDialog::OnDestroy();
}

void CUserAppCenter::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    if (m_btnGoStore.GetSafeHwnd() == nullptr || m_panel.GetSafeHwnd() == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    const int w = client.Width();
    const int h = client.Height();
    m_panel.MoveWindow(CRect(client.left, client.top + 45, client.right, client.bottom - 30), TRUE);
    m_btnManage.MoveWindow(CRect(22, client.top + 10, 85, client.top + 35), TRUE);
    m_btnViewSign.MoveWindow(CRect(22, 10, 222, 35), TRUE);
    m_btnSwitchView.MoveWindow(CRect(232, 9, 352, 34), TRUE);
    m_btnGoStore.MoveWindow(CRect(client.right - 124, 8, client.right - 16, 32), TRUE);
    CRect store(w / 2 - 100, h / 2 - 37, w / 2 - 100 + 203, h / 2 - 37 + 75);
    m_btnEmptyStore.MoveWindow(store, TRUE);
    CRect note = store;
    note.InflateRect(0, 30);
    note.OffsetRect(3, -70);
    m_btnEmptyNote.MoveWindow(note, TRUE);
    CRect title = note;
    title.OffsetRect(0, -25);
    m_btnEmptyTitle.MoveWindow(title, TRUE);
    m_btnSave.MoveWindow(CRect(client.right - 140, 8, client.right - 85, 35), TRUE);
    m_btnCancel.MoveWindow(CRect(client.right - 75, 8, client.right - 20, 35), TRUE);
    LayoutPageButtons();
}

BOOL CUserAppCenter::OnEraseBkgnd(CDC* /*pDC*/)
{
    return TRUE;
}

void CUserAppCenter::OnPaint()
{
    OffscreenPaint paint(this);
    if (!paint.Ready())
        return;
    CVantorWTS wts;
    paint.DrawTitleStrip(wts, m_hTitleStrip, CRect(0, 0, paint.Width(), 45));
}

// ---- opening and managing ----

LRESULT CUserAppCenter::OnItemClicked(WPARAM wParam, LPARAM lParam)
{
    const auto* pItem = reinterpret_cast<const tagCORELISTITEM*>(wParam);
    if (pItem == nullptr)
        return 1;
    // The click is posted: the panel may have been refilled since, so only an item it still holds counts.
    if (lParam != 0 || !HoldsItem(m_panel, pItem))
        return 0;
    OpenTitle(CString(pItem->szName));
    return 0;
}

void CUserAppCenter::OnOpenStore()
{
    OpenTitle(u"应用商店");
}

void CUserAppCenter::OpenTitle(const CString& strTitle)
{
    if (g_pMainDlg != nullptr)
        g_pMainDlg->OpenPageByTitle(strTitle, 0);
}

void CUserAppCenter::OnManage()
{
    m_btnSave.ShowWindow(SW_SHOW);
    m_btnCancel.ShowWindow(SW_SHOW);
    m_btnGoStore.ShowWindow(SW_HIDE);
    m_btnManage.ShowWindow(SW_HIDE);
    m_nMode = 1;
    m_bManage = 1;
    ShowManageView();
}

void CUserAppCenter::OnSwitchView()
{
    m_nMode = m_nMode == 1 ? 0 : 1;
    m_nFirstIndex = 0;
    Refresh(false);
    ShowManageView();
    SetTimer(kViewTimer, kViewTimerMs, nullptr);
}

void CUserAppCenter::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kViewTimer) {
        KillTimer(kViewTimer);
        m_panel.UserManagerApplicationLeave();
        m_btnSave.ShowWindow(SW_HIDE);
        m_btnCancel.ShowWindow(SW_HIDE);
        m_btnGoStore.ShowWindow(SW_SHOW);
        m_panel.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        return;
    }
    CDialog::OnTimer(nIDEvent);
}

void CUserAppCenter::OnSaveManage()
{
    const CString strFile = userapps::UserAppFile(m_strWorkPath);
    // Only the tiles of the page shown carry marks.
    for (int i = 1; i <= m_panel.GetItemCount(); ++i) {
        const tagCORELISTITEM* pItem = m_panel.GetItem(i);
        if (pItem == nullptr)
            continue;
        if (m_nMode == 1 && pItem->bMarked != 0)
            userapps::SetServiceUse(strFile, CString(pItem->szCode), 0);
        else if (m_nMode == 0 && pItem->bMarked == 0)
            userapps::SetServiceUse(strFile, CString(pItem->szCode), 1);
    }
    LeaveManageMode();
}

void CUserAppCenter::OnCancelManage()
{
    LeaveManageMode();
}

void CUserAppCenter::LeaveManageMode()
{
    KillTimer(kViewTimer);
    for (CWnd* pHidden : {static_cast<CWnd*>(&m_btnSave), static_cast<CWnd*>(&m_btnCancel),
                          static_cast<CWnd*>(&m_btnSwitchView), static_cast<CWnd*>(&m_stcHint),
                          static_cast<CWnd*>(&m_btnViewSign)})
        pHidden->ShowWindow(SW_HIDE);
    m_btnGoStore.ShowWindow(SW_SHOW);
    m_btnManage.ShowWindow(SW_SHOW);
    m_nMode = 1;
    m_bManage = 0;
    Refresh(true);
    m_panel.UserManagerApplicationLeave();
    m_panel.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}
