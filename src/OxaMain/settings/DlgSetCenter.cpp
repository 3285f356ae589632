// CDlgSetCenter: the settings centre's window, its pages and its messages.
#include "settings/DlgSetCenter.h"

#include "settings/DlgSetCenterItemUserMgr.h"
#include "settings/ModifyPswChildDlg.h"
#include "settings/SetCenterPageMakers.h"
#include "settings/SystemInfoDlg.h"
#include "host/MainHost.h"
#include "framework/NotProvided.h"

#include <Widgetry/LayoutWindow.h>

using namespace setcenter;

namespace {

platform::DialogTemplate SetCenterTemplate()
{
    platform::DialogTemplate dialog;
    dialog.style = WS_CHILD | WS_CLIPCHILDREN | DS_SETFONT;
    dialog.cx = 800;
    dialog.cy = 500;
    dialog.items = {
        {IDOK, u"Button", u"确定", BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 530, 466, 80, 24},
        {IDCANCEL, u"Button", u"取消", BS_PUSHBUTTON | WS_TABSTOP, 0, 620, 466, 80, 24},
        {CDlgSetCenter::IDC_SAVE, u"Button", u"保存", BS_PUSHBUTTON | WS_TABSTOP, 0, 275, 466, 80, 24},
    };
    return dialog;
}

// Registered during static initialisation, under the same IDD that the constructor passes to
// CDialog.
const platform::DialogTemplateRegistrar g_setCenterTemplate(CDlgSetCenter::IDD, SetCenterTemplate());

} // namespace

BEGIN_MESSAGE_MAP(CDlgSetCenter, CDialog)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_TIMER()
ON_WM_SIZE()
ON_WM_DESTROY()
ON_BN_CLICKED(CDlgSetCenter::IDC_SAVE, &CDlgSetCenter::OnSave)
ON_MESSAGE(setcenter::WM_SHOW_PAGE, &CDlgSetCenter::OnShowPageMsg)
ON_MESSAGE(setcenter::WM_NOTICE, &CDlgSetCenter::OnNoticeMsg)
ON_MESSAGE(setcenter::WM_RELOAD_PAGE, &CDlgSetCenter::OnReloadPage)
ON_MESSAGE(setcenter::WM_IDLE_10068, &CDlgSetCenter::OnIdle10068)
END_MESSAGE_MAP()

CDlgSetCenter::CDlgSetCenter(int nPage, CWnd* pParent) : CDialog(IDD, pParent), m_nCurPage(nPage) {}

CDlgSetCenter::~CDlgSetCenter()
{
    // A centre whose window never existed, or whose destruction skipped OnDestroy.
    delete m_pOptions;
    // OnDestroy sets the page pointers to null after deleting them, so after a normal close these
    // deletes do nothing.
    delete m_pOperators;
    delete m_pPassword;
    for (CWnd* pPage : m_pInstalled)
        delete pPage;
}

// Fills one title for each page index, so the order of both tables must follow the page numbers.
// An empty title marks a page this user is not offered; ShowPage does not look at the titles and
// makes its own checks.
void CDlgSetCenter::ItemTitles(bool bAdmin, bool bBackupRight, CString (&titles)[PAGE_COUNT])
{
    static const char16_t* const kAdmin[PAGE_COUNT] = {
        u"店铺信息", u"系统设置", u"用户管理", u"", u"数据备份与恢复", u"导入青禾簿账套", u"迁移到青禾簿", u"数据清空与转结",
        u"",
    };
    static const char16_t* const kOther[PAGE_COUNT] = {
        u"店铺信息", u"系统设置", u"", u"修改密码", u"数据备份与恢复", u"导入青禾簿账套", u"", u"", u"",
    };
    for (int i = 0; i < PAGE_COUNT; ++i)
        titles[i] = bAdmin ? kAdmin[i] : kOther[i];
    // The backup and the old-ledger import go with the data right.
    if (!bAdmin && !bBackupRight) {
        titles[PAGE_BACKUP].Empty();
        titles[PAGE_OLD_LEDGER].Empty();
    }
}

bool CDlgSetCenter::PageProvided(int nPage)
{
    // The pages from shop information to password are built by this class itself; a later one
    // exists only when a maker is installed for it.
    return (nPage >= PAGE_SHOP_INFO && nPage <= PAGE_PASSWORD) || setcenter::HasPageMaker(nPage);
}

bool CDlgSetCenter::MayImportOldLedger() const
{
    // Without a main window both tests fail, so the import is refused.
    return IsAdmin() || (g_pMainDlg != nullptr && g_pMainDlg->HasRight(u"2800"));
}

bool CDlgSetCenter::IsAdmin() const
{
    return g_pMainDlg != nullptr && g_pMainDlg->m_bIsAdmin != 0;
}

BOOL CDlgSetCenter::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The three buttons stay hidden: every page carries its own.
    CLayoutWindow::AddLayoutItemEx(m_hWnd, ::GetDlgItem(m_hWnd, IDCANCEL), -90, -34, 80, 24);
    CLayoutWindow::AddLayoutItemEx(m_hWnd, ::GetDlgItem(m_hWnd, IDOK), -180, -34, 80, 24);
    CLayoutWindow::AddLayoutItemEx(m_hWnd, ::GetDlgItem(m_hWnd, IDC_SAVE), 275, -34, 80, 24);
    // Only two buttons are hidden here; Show hides IDC_SAVE each time it runs.
    for (int id : {IDOK, IDCANCEL})
        ::ShowWindow(::GetDlgItem(m_hWnd, id), SW_HIDE);

    m_noticeFont.CreateFont(13, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                            CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, u"宋体");
    ItemTitles(IsAdmin(), g_pMainDlg != nullptr && g_pMainDlg->HasRight(u"2800"), m_titles);

    // A page that is not there yet leaves a new centre on its first page.
    int nFirst = m_nCurPage;
    // Without this, ShowPage would greet the user with its message about a page that is not
    // provided.
    if (nFirst >= PAGE_BACKUP && nFirst < PAGE_COUNT && !PageProvided(nFirst))
        nFirst = PAGE_SHOP_INFO;
    // ShowPage may refuse nFirst for want of a right and return early. With -1 set beforehand, no
    // page then counts as current.
    m_nCurPage = -1;
    ShowPage(nFirst);
    return TRUE;
}

// Checks the user's rights, builds the page on its first visit, shows it and makes it current. A
// refusal returns before any member changes, so the earlier page stays up: silently for a missing
// right, with a message for a page that has no maker.
void CDlgSetCenter::ShowPage(int nPage)
{
    if ((nPage == PAGE_OPERATORS || nPage == PAGE_MIGRATE || nPage == PAGE_CLEAR) && !IsAdmin())
        return;
    if (nPage == PAGE_OLD_LEDGER && !MayImportOldLedger())
        return;
    if (nPage >= PAGE_BACKUP && nPage < PAGE_COUNT && !PageProvided(nPage)) {
        ShowNotProvided(this);
        return;
    }
    // Cleared on every switch, so the notice for users who are not administrators does not follow
    // them to another page.
    m_bAdminNotice = false;
    switch (nPage) {
    case PAGE_SHOP_INFO:
    case PAGE_OPTIONS:
        MakeOptionsPage();
        if (!IsAdmin()) {
            m_bAdminNotice = true;
            m_strNotice = u"非管理员无法修改！";
        }
        // Shop information and system settings are two modes of one window, so moving between them
        // keeps the same object.
        m_pOptions->SetMode(nPage == PAGE_SHOP_INFO ? 0 : 1);
        Show(m_pOptions);
        if (nPage == PAGE_OPTIONS && g_pMainDlg != nullptr)
            g_pMainDlg->AddOperateInfo(u"341");
        break;
    case PAGE_OPERATORS:
        // The window is kept between visits, so the list is loaded again on each return; the first
        // visit creates the window instead.
        if (m_pOperators != nullptr)
            m_pOperators->LoadUserList();
        else
            MakeOperatorsPage();
        Show(m_pOperators);
        if (g_pMainDlg != nullptr)
            g_pMainDlg->AddOperateInfo(u"340");
        break;
    case PAGE_PASSWORD:
        // The first visit passes the user name before the window is created; later visits set it
        // again on the window that exists.
        if (m_pPassword == nullptr)
            MakePasswordPage();
        else
            m_pPassword->SetOperatorName(g_pMainDlg != nullptr ? g_pMainDlg->m_strUserName : CString());
        Show(m_pPassword);
        break;
    case PAGE_BACKUP:
    case PAGE_OLD_LEDGER:
    case PAGE_MIGRATE:
    case PAGE_CLEAR:
    case PAGE_SMS:
        // The slots are indexed by page number. If the maker returns null, PlacePage and Show pass
        // over it and the next visit asks the maker again.
        if (m_pInstalled[nPage] == nullptr) {
            m_pInstalled[nPage] = setcenter::MakeInstalledPage(nPage, this);
            PlacePage(m_pInstalled[nPage], 0);
        }
        Show(m_pInstalled[nPage]);
        break;
    default:
        break; // no page of that index: nothing shows as current
    }
    m_nCurPage = nPage;
    // Stops a timed notice, so that a message meant for the previous page does not run on over the
    // new one.
    m_nCountdown = 0;
    KillTimer(kNoticeTimer);
    Invalidate();
}

void CDlgSetCenter::MakeOptionsPage()
{
    // ShowPage calls this on every visit to either mode, so a window already there must be kept.
    if (m_pOptions != nullptr)
        return;
    m_pOptions = new CSystemInfoDlg();
    if (!m_pOptions->Create(CSystemInfoDlg::IDD, this)) {
        // Back to null after a failed Create, so that no object without a window is kept and the
        // next call tries again.
        delete m_pOptions;
        m_pOptions = nullptr;
        return;
    }
    // Starts below the strip at the top, where the notice is drawn, and leaves a gap of 1 at the
    // right.
    PlacePage(m_pOptions, kNoticeStrip, 1);
}

void CDlgSetCenter::MakeOperatorsPage()
{
    // Call only while m_pOperators is null, as ShowPage does; an existing page would otherwise be
    // lost without being deleted.
    m_pOperators = new CDlgSetCenterItemUserMgr();
    if (!m_pOperators->Create(CDlgSetCenterItemUserMgr::IDD, this)) {
        delete m_pOperators;
        m_pOperators = nullptr;
        return;
    }
    PlacePage(m_pOperators, 0);
}

void CDlgSetCenter::MakePasswordPage()
{
    m_pPassword = new CModifyPswChildDlg(nullptr, 0);
    // Set before Create, so that the name is already there while the window initialises.
    if (g_pMainDlg != nullptr)
        m_pPassword->m_strUserName = g_pMainDlg->m_strUserName;
    if (!m_pPassword->Create(CModifyPswChildDlg::IDD, this)) {
        delete m_pPassword;
        m_pPassword = nullptr;
        return;
    }
    PlacePage(m_pPassword, 0);
}

void CDlgSetCenter::Show(CWnd* pPage)
{
    // A page that is shown again, as on a reload, is not hidden first, which would make it
    // flicker.
    if (m_pShown != nullptr && m_pShown != pPage && m_pShown->GetSafeHwnd() != nullptr)
        m_pShown->ShowWindow(SW_HIDE);
    if (pPage != nullptr && pPage->GetSafeHwnd() != nullptr)
        pPage->ShowWindow(SW_SHOW);
    // Only points at the page on show and owns nothing; the page members do the owning.
    m_pShown = pPage;
    ::ShowWindow(::GetDlgItem(m_hWnd, IDC_SAVE), SW_HIDE);
}

void CDlgSetCenter::PlacePage(CWnd* pPage, int nTop, int nRightGap)
{
    // Lets OnSize call this for every page without asking which ones have been built.
    if (pPage == nullptr || pPage->GetSafeHwnd() == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    pPage->MoveWindow(kColumnWidth, nTop, std::max(0, client.Width() - kColumnWidth - nRightGap),
                      std::max(0, client.Height() - nTop));
}

void CDlgSetCenter::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    // A size message can arrive during creation, before the buttons exist; the missing IDC_SAVE
    // tells that case.
    if (nType == SIZE_MINIMIZED || ::GetDlgItem(m_hWnd, IDC_SAVE) == nullptr)
        return;
    if (m_pOptions != nullptr && m_pOptions->GetSafeHwnd() != nullptr) {
        // The options page keeps its top: the notice strip stays uncovered while it shows.
        CRect rc;
        // GetWindowRect answers in screen coordinates, while PlacePage takes a top within the
        // centre's client area.
        m_pOptions->GetWindowRect(&rc);
        ScreenToClient(&rc);
        PlacePage(m_pOptions, rc.top, 1);
    }
    PlacePage(m_pOperators, 0);
    PlacePage(m_pPassword, 0);
    for (CWnd* pPage : m_pInstalled)
        PlacePage(pPage, 0);
}

void CDlgSetCenter::SaveCurrentPage()
{
    // Both modes of the options window save through the same call, and only for an administrator.
    // On pages other than these and the password page nothing is saved here.
    if (m_nCurPage == PAGE_SHOP_INFO || m_nCurPage == PAGE_OPTIONS) {
        if (m_pOptions != nullptr && IsAdmin())
            m_pOptions->SaveSettings();
    } else if (m_nCurPage == PAGE_PASSWORD && m_pPassword != nullptr) {
        m_pPassword->OnSave();
    }
}

void CDlgSetCenter::OnSave()
{
    SaveCurrentPage();
}

void CDlgSetCenter::OnOK()
{
    // Saves first, because the base call ends the dialog.
    SaveCurrentPage();
    CDialog::OnOK();
}

void CDlgSetCenter::OnCancel()
{
    CDialog::OnCancel();
}

// TRUE marks the key as handled, so the control that has the focus does not receive it either.
BOOL CDlgSetCenter::PreTranslateMessage(MSG* pMsg)
{
    // Enter and Esc never reach the centre (its 确定 and 取消 are hidden).
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE))
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

LRESULT CDlgSetCenter::OnShowPageMsg(WPARAM wParam, LPARAM)
{
    ShowPage(static_cast<int>(wParam));
    return 0;
}

LRESULT CDlgSetCenter::OnNoticeMsg(WPARAM wParam, LPARAM lParam)
{
    // The message carries a bare pointer, so the sender's text must still exist when the message
    // is handled. A null pointer gives an empty notice.
    const auto* text = reinterpret_cast<const char16_t*>(wParam);
    ShowNotice(text != nullptr ? CString(text) : CString(), static_cast<int>(lParam));
    return 1;
}

LRESULT CDlgSetCenter::OnReloadPage(WPARAM, LPARAM)
{
    // Going through ShowPage repeats the check of rights and the page's own refresh, such as
    // loading the user list again.
    ShowPage(m_nCurPage);
    Invalidate();
    return 1;
}

LRESULT CDlgSetCenter::OnIdle10068(WPARAM, LPARAM)
{
    return 1;
}

void CDlgSetCenter::OnDestroy()
{
    KillTimer(kNoticeTimer);
    // An installed page's window, going, stops its running work and waits for its worker.
    for (CWnd* pPage : {static_cast<CWnd*>(m_pOptions), static_cast<CWnd*>(m_pOperators),
                        static_cast<CWnd*>(m_pPassword)}) {
        // All page windows are destroyed before the first object is deleted, so a page's own
        // handling of its destruction still finds every page object alive.
        if (pPage != nullptr && pPage->GetSafeHwnd() != nullptr)
            pPage->DestroyWindow();
    }
    for (CWnd* pPage : m_pInstalled) {
        if (pPage != nullptr && pPage->GetSafeHwnd() != nullptr)
            pPage->DestroyWindow();
    }
    delete m_pOptions;
    delete m_pOperators;
    delete m_pPassword;
    // Taken by reference so that the slot itself becomes null; the destructor walks the same slots
    // later and must not delete a page twice.
    for (CWnd*& pPage : m_pInstalled) {
        delete pPage;
        pPage = nullptr;
    }
    m_pOptions = nullptr;
    m_pOperators = nullptr;
    m_pPassword = nullptr;
    m_pShown = nullptr;
    m_noticeFont.DeleteObject();
    CDialog::OnDestroy();
}
