// CDlgClearData: the page's window, its check boxes and the two operations.
#include "maintenance/DlgClearData.h"

#include "client/JsonAccess.h"
#include "client/LocalService.h"
#include "client/MVGetJsonData.h"
#include "framework/FolderExists.h"
#include "framework/OffscreenPaint.h"
#include "host/MainHost.h"
#include "host/TextRequests.h"
#include "maintenance/BackUpBeforExit.h"
#include "maintenance/BackupFileCheck.h"

#include <Widgetry/MessageBox.h>
#include <Widgetry/SkinImage.h>
#include <platform/FileSystem.h>
#include <platform/Paths.h>
#include <platform/Profile.h>
#include <platform/SuperLog.h>

namespace {

using D = CDlgClearData;
using cleardata::Operation;

// Runs the clear and carry-forward operations from a page whose buttons stay disabled until their
// boxes are ticked. Both click handlers lead to RunOperation, which questions the operator, calls
// BackUpAndApply and restarts the program when that answers TRUE or throws. The Operation value
// selects the texts, the check box and the service call, so the two operations share one path. The
// order inside it must hold: the backup is written and verified before the service is told to
// change data.
constexpr COLORREF kWhite = RGB(255, 255, 255);
// 8553090 is 0x828282, so red, green and blue are each 130: a mid grey.
constexpr COLORREF kDisabledText = 8553090;

platform::DialogTemplate ClearTemplate()
{
    platform::DialogTemplate dialog;
    dialog.style = WS_CHILD | WS_CLIPCHILDREN | DS_SETFONT;
    // Sizes and positions here are dialog units and only a starting point: LayoutControls moves
    // the four controls to fixed pixel positions.
    dialog.cx = 236;
    dialog.cy = 164;
    dialog.fontName = u"System";
    dialog.fontSize = 10;
    constexpr DWORD kOwner = BS_OWNERDRAW | WS_TABSTOP | WS_VISIBLE;
    dialog.items = {
        {D::IDC_CHECK_CLEAR, u"BUTTON", u"我已了解清空数据功能", kOwner, 0, 40, 33, 75, 10},
        {D::IDC_CLEAR, u"BUTTON", u"清空数据", kOwner, 0, 145, 30, 45, 13},
        {D::IDC_CHECK_CARRY, u"BUTTON", u"我已了解转结数据功能", kOwner, 0, 40, 115, 75, 10},
        {D::IDC_CARRY, u"BUTTON", u"转结数据", kOwner, 0, 145, 113, 45, 13},
    };
    return dialog;
}

// Constructed during static initialisation, which hands the template over under the dialog's id
// without a call from the class.
const platform::DialogTemplateRegistrar g_clearTemplate(CDlgClearData::IDD, ClearTemplate());

// The backup root as the operator reads it, without its closing separator.
CString BackupRootText()
{
    CString root = platform::BackupRootFolder();
    while (!root.IsEmpty() && (root.Right(1) == u"\\" || root.Right(1) == u"/"))
        root = root.Left(root.GetLength() - 1);
    return root;
}

} // namespace

BEGIN_MESSAGE_MAP(CDlgClearData, CDialog)
    ON_BN_CLICKED(CDlgClearData::IDC_CHECK_CLEAR, &CDlgClearData::OnCheckClear)
    ON_BN_CLICKED(CDlgClearData::IDC_CLEAR, &CDlgClearData::ClearAllData)
    ON_BN_CLICKED(CDlgClearData::IDC_CHECK_CARRY, &CDlgClearData::OnCheckCarry)
    ON_BN_CLICKED(CDlgClearData::IDC_CARRY, &CDlgClearData::CarryForward)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_SIZE()
END_MESSAGE_MAP()

CDlgClearData::CDlgClearData(CWnd* pParent) : CDialog(IDD, pParent)
{
    m_fontTitle.CreateFont(16, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, u"黑体");
    m_fontText.CreateFont(12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                          CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, u"宋体");
    // Comes from the shared image manager and is not freed by this class; DrawNotes tests it for
    // null before drawing.
    m_pImgBack = CSkinImageMgr::GetInstance()->GetImage(u"\\skin2\\SetCenter\\setcenter_bg.jpg");
}

CDlgClearData::~CDlgClearData() = default;

void CDlgClearData::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CHECK_CLEAR, m_chkClear);
    DDX_Control(pDX, IDC_CLEAR, m_btnClear);
    DDX_Control(pDX, IDC_CHECK_CARRY, m_chkCarry);
    DDX_Control(pDX, IDC_CARRY, m_btnCarry);
}

BOOL CDlgClearData::OnInitDialog()
{
    // The base call runs the data exchange that attaches the four control members, so it must come
    // before they are used below.
    CDialog::OnInitDialog();
    for (CSkinButton* pButton : {&m_btnClear, &m_btnCarry}) {
        pButton->SetBackgroundImage(u"\\skin2\\普通.bmp", u"\\skin2\\划过.bmp", u"\\skin2\\点击.bmp",
                                    u"\\skin2\\直接确认.bmp", u"\\skin2\\禁止.bmp");
        pButton->SetTextColor(kWhite, kWhite, kWhite, kWhite, kDisabledText);
        // Matches the boxes, which start unticked; OnCheckClear and OnCheckCarry switch the
        // buttons from then on.
        pButton->EnableWindow(FALSE);
    }
    const CString skin = m_wts.GetWorkPath(0) + u"\\Skin2\\login\\ChexBox.bmp";
    m_chkClear.SetCheckSkin(skin, 16, 16);
    m_chkCarry.SetCheckSkin(skin, 16, 16);
    LayoutControls();
    return TRUE;
}

BOOL CDlgClearData::PreTranslateMessage(MSG* pMsg)
{
    // The page never closes on Esc or Enter.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_ESCAPE || pMsg->wParam == VK_RETURN))
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

void CDlgClearData::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    LayoutControls();
}

void CDlgClearData::LayoutControls()
{
    // A size message can arrive before the controls are attached, when there is nothing to move.
    // OnInitDialog calls this again once they exist.
    if (!::IsWindow(m_chkClear.GetSafeHwnd()))
        return;
    // Client pixels. The notes in DlgClearDataPaint.cpp are placed to match, 30 below each box (65
    // and 95, 230 and 260), so move both together.
    m_chkClear.MoveWindow(80, 65, 150, 20, TRUE);
    m_btnClear.MoveWindow(290, 60, 90, 25, TRUE);
    m_chkCarry.MoveWindow(80, 230, 150, 20, TRUE);
    m_btnCarry.MoveWindow(290, 225, 90, 25, TRUE);
}

BOOL CDlgClearData::OnEraseBkgnd(CDC*)
{
    // Nonzero tells Windows the background is done: OnPaint fills the whole client area, and an
    // erase before it would only flicker.
    return TRUE;
}

void CDlgClearData::OnPaint()
{
    OffscreenPaint paint(this);
    if (!paint.Ready())
        return;
    CDC& memory = paint.Memory();
    const CRect client(0, 0, paint.Width(), paint.Height());
    // The base coat, which stays visible if the background picture is missing.
    memory.FillSolidRect(&client, kWhite);
    DrawNotes(memory, client);
    paint.Show();
}

void CDlgClearData::OnCheckClear()
{
    m_chkClear.SkinDataUpDate();
    m_btnClear.EnableWindow(m_chkClear.GetCheck() ? TRUE : FALSE);
}

void CDlgClearData::OnCheckCarry()
{
    m_chkCarry.SkinDataUpDate();
    m_btnCarry.EnableWindow(m_chkCarry.GetCheck() ? TRUE : FALSE);
}

void CDlgClearData::ClearAllData()
{
    RunOperation(Operation::Clear);
}

void CDlgClearData::CarryForward()
{
    RunOperation(Operation::CarryForward);
}

// A net id that cannot be read, an exception included, answers FALSE. RunOperation then treats the
// shop as unbound: no cloud prompt, no report page and no change to the auto-sync setting.
BOOL CDlgClearData::GetCloudReportUrl(CString& strUrl)
{
    try {
        CMVGetJsonData data;
        Json::Value reply;
        if (!data.ReadNetId(reply) || reply.isNull())
            return FALSE;
        const CString netId = JsonText(JsonMember(reply, "netid"));
        if (netId.IsEmpty())
            return FALSE;
        strUrl = cleardata::CloudReportAddress(host::ReadServiceAddress(u"CloudReportsPage"), netId);
        return TRUE;
    } catch (...) {
    }
    return FALSE;
}

// Up to three gates stand before the work: the ticked box, the cloud prompt for a bound shop and
// the final confirmation. At either prompt, an answer other than 1 ends the run with no data
// changed.
void CDlgClearData::RunOperation(Operation operation)
{
    const cleardata::OperationTexts& texts = cleardata::TextsOf(operation);
    CGrapChexBox& check = operation == Operation::Clear ? m_chkClear : m_chkCarry;
    // The button is disabled while its box is unticked, but ClearAllData and CarryForward are
    // public and can be called without it.
    if (!check.GetCheck()) {
        ShowMessageBox(texts.untickedCaption, texts.untickedText, 32, 4, this);
        return;
    }
    CString url;
    // Kept apart from the address, because a bound shop may have none; BackUpAndApply also needs
    // it for the auto-sync setting.
    const BOOL bound = GetCloudReportUrl(url);
    if (bound) {
        if (ShowMessageBox(u"提示信息", texts.cloudText, 96, 146, this) != 1)
            return;
        // Without a configured report page there is nothing to open or wait for.
        if (!url.IsEmpty()) {
            // The sleep after it blocks this thread, so the confirmation appears two seconds after
            // the page was opened.
            m_wts.OpenUrl(url);
            ::Sleep(2000);
        }
    }
    if (ShowMessageBox(texts.confirmCaption, texts.confirmText, 32, 4, this) != 1)
        return;

    // The catch block below does not return, so the cursor saved here is put back after a failure
    // too.
    const HCURSOR oldCursor = ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
    BOOL restart = FALSE;
    try {
        restart = BackUpAndApply(operation, bound);
    } catch (...) {
        ShowMessageBox(u"提示信息", texts.failedText, 16, 0, this);
        // After an exception it is unknown how far the operation got, so the program restarts as
        // it does after a success.
        restart = TRUE;
    }
    ::SetCursor(oldCursor);
    if (restart)
        RequestRestart();
}

void CDlgClearData::RequestRestart()
{
    // SendMessage returns only after the main window has handled the command. Without a live main
    // window the request is dropped.
    if (g_pMainDlg != nullptr && ::IsWindow(g_pMainDlg->m_hWnd))
        g_pMainDlg->SendMessage(WM_COMMAND, kRestartCommand, 0);
}

// Up to the service's command each failure returns FALSE with the shop's data unchanged. Once the
// command has been applied the answer is TRUE, even if the setting cannot be written, because the
// running program must be restarted over the changed data.
BOOL CDlgClearData::BackUpAndApply(Operation operation, BOOL bBound)
{
    const cleardata::OperationTexts& texts = cleardata::TextsOf(operation);
    const CString folder = CBackUpBeforExit::BackupFolder();
    if (!FolderExists(folder))
        ::CreateDirectoryW(folder, nullptr);
    const CString file = cleardata::SafetyBackupFile(folder, operation, CTime::GetCurrentTime());
    // The name is built from the operation and the current time, so a file may already stand
    // there. Declining to overwrite it stops the run before anything is written.
    if (::PathFileExistsW(file)
        && ShowMessageBox(texts.overwriteCaption, cleardata::kOverwriteText, 32, 4, this) != 1)
        return FALSE;

    CMVGetJsonData data;
    Json::Value reply;
    if (!data.BackupData(file, reply)) {
        // The service's refusal (a failed copy has told the operator already).
        const CString reason = reply.isObject() ? JsonText(JsonMember(reply, "msg")) : CString();
        // A reply that is not an object leaves the reason empty, and then no box is shown here.
        if (!reason.IsEmpty())
            ShowMessageBox(u"提示信息", reason, 48, 0, this);
        return FALSE;
    }
    // Nothing is cleared on the strength of a backup that cannot be read back.
    CString reason;
    if (!VerifyBackupFile(file, reason)) {
        ShowMessageBox(u"提示信息", reason, 48, 0, this);
        return FALSE;
    }
    // Set only after the file has passed the check, so a failed backup leaves the earlier value in
    // place.
    m_strLastBackup = file;

    if (operation == Operation::CarryForward)
        m_chkCarry.EnableWindow(FALSE);
    // The same object held the backup's reply; it is emptied so that nothing of it mixes with the
    // command's.
    reply.clear();
    // The gateway shows a refusal of either command itself.
    const BOOL applied = operation == Operation::Clear ? data.ClearData(0, reply) : data.CarryForwardData(reply);
    if (!applied)
        return FALSE;

    // Written only after the service has applied the command, so a refused operation leaves no
    // flag behind.
    if (!data.WriteSysSetting(texts.settingKey, texts.settingValue)) {
        ShowMessageBox(u"提示信息", texts.failedText, 16, 0, this);
        return TRUE;
    }
    if (operation == Operation::CarryForward)
        m_chkCarry.EnableWindow(TRUE);
    // A cleared shop must not be synchronised over its cloud data by itself.
    if (bBound)
        ::WritePrivateProfileStringW(u"AutoSync", u"bAutoSync", u"0",
                                     g_strWorkPath + u"\\UserCfg\\SysSetting.ini");
    CString done;
    // Format is variadic, so the path goes in as a plain character pointer; the temporary behind
    // it lives until the statement ends.
    done.Format(texts.doneFormat, platform::PathForPeople(BackupRootText() + u"\\TlmsDataBackup").GetString());
    ShowMessageBox(u"提示信息", done, 16, 0, this);
    CString line;
    line.Format(texts.logFormat, g_pMainDlg != nullptr ? g_pMainDlg->m_strUserName.GetString() : u"");
    CSuperLog::WriteLog(line, enLogError);
    return TRUE;
}
