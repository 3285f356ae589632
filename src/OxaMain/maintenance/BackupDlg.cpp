// CBackupDlg: the page's window: its template, controls, keys, the rows that
// follow the width, the paint with the network backup section, and the way
// to the network backup screen.
#include "maintenance/BackupDlg.h"

#include "framework/FolderExists.h"
#include "framework/OffscreenPaint.h"
#include "client/LocalService.h"
#include "host/MainHost.h"
#include "maintenance/BackupRules.h"

#include <Widgetry/LayoutWindow.h>
#include <Widgetry/SkinImage.h>
#include <platform/FileSystem.h>
#include <platform/Paths.h>
#include <platform/Profile.h>

namespace {

using D = CBackupDlg;

constexpr COLORREF kHeadingColour = RGB(90, 90, 90);
constexpr COLORREF kRecommendColour = RGB(111, 143, 20);
constexpr COLORREF kAnimationBack = RGB(249, 250, 255);
// Tops of the sections in client pixels. LayoutRows, OnPaint and DrawNetworkSection measure from
// these values, so a section's controls and its painted heading move together. The headings in
// OnPaint still have fixed bottoms (60 and 198), which must be changed along with the tops.
constexpr int kBackupHeadingTop = 40;
constexpr int kRestoreHeadingTop = 180;
constexpr int kNetworkHeadingTop = 340;
constexpr int kNetworkHintTop = 365;

// Builds the page's template in code. Its coordinates are dialog units, scaled by the font named
// here, while kPlaces and LayoutRows work in pixels. The positions below therefore only last until
// the page is laid out, but the ids, classes and styles stay in force. WS_CHILD makes it a page
// inside a parent window, not a window of its own.
platform::DialogTemplate BackupPageTemplate()
{
    platform::DialogTemplate dialog;
    dialog.style = WS_CHILD | WS_CLIPCHILDREN | DS_SETFONT;
    dialog.cx = 400;
    dialog.cy = 280;
    dialog.fontName = u"System";
    dialog.fontSize = 10;
    // Items without this flag start hidden: the two loading pictures and the progress bar, which
    // have nothing to show until work is running.
    constexpr DWORD kShown = WS_VISIBLE;
    constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_TABSTOP | kShown;
    constexpr DWORD kButton = BS_PUSHBUTTON | WS_TABSTOP | kShown;
    dialog.items = {
        {D::IDC_BACKUP_PATH, u"EDIT", u"", kEdit, WS_EX_CLIENTEDGE, 27, 20, 193, 14},
        {D::IDC_BROWSE_BACKUP, u"BUTTON", u"浏览", kButton, 0, 220, 20, 30, 14},
        {D::IDC_START_BACKUP, u"BUTTON", u"开始备份", kButton, 0, 257, 20, 47, 14},
        {D::IDC_BACKUP_LOADING, u"STATIC", u"", SS_LEFT, 0, 310, 20, 27, 14},
        {D::IDC_BACKUP_HINT, u"STATIC",
         u"请先点击\"浏览\"按钮，选择数据储存位置,再点击\"开始备份\"按钮", SS_LEFT | kShown, 0, 27, 45, 267, 10},
        {D::IDC_BACKUP_ADVICE, u"STATIC", u"建议：不要备份到C盘，以免数据丢失", SS_LEFT | kShown, 0, 27, 62, 133, 10},
        {D::IDC_RESTORE_PATH, u"EDIT", u"", kEdit, WS_EX_CLIENTEDGE, 27, 118, 193, 14},
        {D::IDC_BROWSE_RESTORE, u"BUTTON", u"浏览", kButton, 0, 220, 118, 30, 14},
        {D::IDC_START_RESTORE, u"BUTTON", u"开始恢复", kButton, 0, 257, 118, 47, 14},
        {D::IDC_RESTORE_LOADING, u"STATIC", u"", SS_LEFT, 0, 310, 118, 27, 14},
        {D::IDC_RESTORE_HINT, u"STATIC",
         u"请先点击\"浏览\"按钮，选择备份文件,再点击\"开始恢复\"按钮", SS_LEFT | kShown, 0, 27, 141, 267, 10},
        {D::IDC_RESTORE_WARNING, u"STATIC", u"提示：数据恢复将覆盖当前数据", SS_LEFT | kShown, 0, 27, 160, 133, 10},
        {D::IDC_PROGRESS, u"msctls_progress32", u"", 0, 0, 127, 165, 267, 8},
        {D::IDC_NETWORK_BACKUP, u"BUTTON", u"", BS_OWNERDRAW | WS_TABSTOP | kShown, 0, 27, 247, 59, 16},
    };
    return dialog;
}

// Registered while the program's static objects are built, so the template is known under IDD
// before a page is constructed with that id.
const platform::DialogTemplateRegistrar g_backupPageTemplate(CBackupDlg::IDD, BackupPageTemplate());

struct Place {
    int id;
    int x, y, cx, cy;
};
// Starting positions handed to the layout in OnInitDialog, as left, top, width and height.
// LayoutRows later moves these same controls to places that depend on the width, so a lasting
// change of position belongs there.
constexpr Place kPlaces[] = {
    {D::IDC_BACKUP_PATH, 40, 30, 290, 24},     {D::IDC_BROWSE_BACKUP, 330, 30, 45, 24},
    {D::IDC_START_BACKUP, 385, 30, 70, 24},    {D::IDC_BACKUP_LOADING, 465, 30, 40, 24},
    {D::IDC_BACKUP_HINT, 40, 68, 400, 18},     {D::IDC_BACKUP_ADVICE, 40, 93, 200, 18},
    {D::IDC_RESTORE_PATH, 40, 177, 290, 24},   {D::IDC_BROWSE_RESTORE, 330, 177, 45, 24},
    {D::IDC_START_RESTORE, 385, 177, 70, 24},  {D::IDC_RESTORE_LOADING, 465, 177, 40, 24},
    {D::IDC_RESTORE_HINT, 40, 211, 400, 18},   {D::IDC_PROGRESS, 190, 247, 400, 15},
    {D::IDC_RESTORE_WARNING, 40, 240, 200, 18}, {D::IDC_NETWORK_BACKUP, 40, 370, 88, 28},
};

// One local row's controls, by id.
struct Row {
    // heading is a y position from the constants above; the other members are control ids.
    int heading, edit, browse, start, loading, firstLabel, secondLabel;
};
// The two rows have the same shape, so LayoutRows needs a single set of offsets. The initialisers
// follow the member order of Row, and as all members are int, the compiler would not notice two
// swapped ids.
constexpr Row kRows[] = {
    {kBackupHeadingTop, D::IDC_BACKUP_PATH, D::IDC_BROWSE_BACKUP, D::IDC_START_BACKUP, D::IDC_BACKUP_LOADING,
     D::IDC_BACKUP_HINT, D::IDC_BACKUP_ADVICE},
    {kRestoreHeadingTop, D::IDC_RESTORE_PATH, D::IDC_BROWSE_RESTORE, D::IDC_START_RESTORE, D::IDC_RESTORE_LOADING,
     D::IDC_RESTORE_HINT, D::IDC_RESTORE_WARNING},
};

// Takes edges rather than a size, so neighbours can share a value: the edit's right edge is the
// browse button's left edge. An id without a control is skipped.
void Move(HWND page, int id, int left, int top, int right, int bottom)
{
    if (HWND child = ::GetDlgItem(page, id))
        ::MoveWindow(child, left, top, right - left, bottom - top, TRUE);
}

} // namespace

BEGIN_MESSAGE_MAP(CBackupDlg, CDialog)
    ON_BN_CLICKED(CBackupDlg::IDC_START_BACKUP, &CBackupDlg::DoLocalBackup)
    ON_BN_CLICKED(CBackupDlg::IDC_START_RESTORE, &CBackupDlg::StartRestore)
    ON_BN_CLICKED(CBackupDlg::IDC_BROWSE_BACKUP, &CBackupDlg::BrowseBackupFolder)
    ON_BN_CLICKED(CBackupDlg::IDC_BROWSE_RESTORE, &CBackupDlg::BrowseRestoreFile)
    ON_BN_CLICKED(CBackupDlg::IDC_NETWORK_BACKUP, &CBackupDlg::OnNetworkBackup)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(CBackupDlg::WM_RESTORE_UI, &CBackupDlg::OnRestoreUi)
END_MESSAGE_MAP()

CBackupDlg::CBackupDlg(CWnd* pParent) : CDialog(IDD, pParent), m_restore(RestorePage())
{
    // The image comes from the shared image manager and the page does not delete it. OnPaint
    // checks the pointer and the width before drawing it.
    m_pImgBack = CSkinImageMgr::GetInstance()->GetImage(u"\\skin2\\SetCenter\\setcenter_bg.jpg");
    m_fontHeading.CreateFont(13, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, u"宋体");
}

CBackupDlg::~CBackupDlg()
{
    // A page destroyed without its window going first still ends its worker.
    StopRestore();
    // Closed only after StopRestore has waited for the worker, so no step of a run can still be
    // using the connection. After DestroyWindow both calls happen a second time, and on a page
    // that never restored there is no worker to stop; both must accept that.
    m_db.close();
}

BOOL CBackupDlg::DestroyWindow()
{
    // The worker uses the controls: it ends before they go.
    StopRestore();
    // Same order as in the destructor: first the worker, then the connection, and the window last.
    m_db.close();
    return CDialog::DestroyWindow();
}

void CBackupDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_BACKUP_PATH, m_editBackupPath);
    DDX_Control(pDX, IDC_BROWSE_BACKUP, m_btnBrowseBackup);
    DDX_Control(pDX, IDC_START_BACKUP, m_btnStartBackup);
    DDX_Control(pDX, IDC_BACKUP_LOADING, m_picBackupLoading);
    DDX_Control(pDX, IDC_BACKUP_HINT, m_stcBackupHint);
    DDX_Control(pDX, IDC_BACKUP_ADVICE, m_stcBackupAdvice);
    DDX_Control(pDX, IDC_RESTORE_PATH, m_editRestorePath);
    DDX_Control(pDX, IDC_BROWSE_RESTORE, m_btnBrowseRestore);
    DDX_Control(pDX, IDC_START_RESTORE, m_btnStartRestore);
    DDX_Control(pDX, IDC_RESTORE_LOADING, m_picRestoreLoading);
    DDX_Control(pDX, IDC_RESTORE_HINT, m_stcRestoreHint);
    DDX_Control(pDX, IDC_RESTORE_WARNING, m_stcRestoreWarning);
    DDX_Control(pDX, IDC_PROGRESS, m_progress);
    DDX_Control(pDX, IDC_NETWORK_BACKUP, m_btnNetworkBackup);
}

BOOL CBackupDlg::PreTranslateMessage(MSG* pMsg)
{
    // The tooltip sees every message first, including the keys swallowed below.
    m_tooltip.RelayEvent(pMsg);
    if (pMsg->message == WM_KEYDOWN) {
        // Esc is swallowed; Enter goes to the focused control, never to a button.
        if (pMsg->wParam == VK_ESCAPE)
            return TRUE;
        // Translating and dispatching here bypasses the dialog's own key handling, which would
        // turn Enter into a click on the default button. TRUE then reports the message as handled,
        // so it is not dispatched a second time.
        if (pMsg->wParam == VK_RETURN) {
            ::TranslateMessage(pMsg);
            ::DispatchMessageW(pMsg);
            return TRUE;
        }
    }
    return CDialog::PreTranslateMessage(pMsg);
}

// Built from the global work path on each call. OnInitDialog reads PATH from this file, and
// DoLocalBackup and BrowseRestoreFile write it, so they must all take the name from here.
CString CBackupDlg::SettingsFile()
{
    return g_strWorkPath + u"\\UserCfg\\SysSetting.ini";
}

// Prepares the controls once: fonts, images, the remembered path, the proposed backup file, the
// tooltip and the hidden animations. The base call has to come first, because it runs
// DoDataExchange, which attaches the members to their windows; before it, calls such as
// m_progress.SetRange would have no window to act on.
BOOL CBackupDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_progress.SetRange(0, 100);
    m_progress.ShowWindow(SW_HIDE);
    if (g_pMainDlg != nullptr) {
        m_editBackupPath.SetFont(&g_pMainDlg->m_font);
        m_editRestorePath.SetFont(&g_pMainDlg->m_font);
    }

    const CString work = m_wts.GetWorkPath(0);
    m_btnNetworkBackup.SetImage(work + u"\\skin2\\SetCenter\\setcenter_back_normal.bmp",
                                work + u"\\skin2\\SetCenter\\setcenter_back_press.bmp",
                                work + u"\\skin2\\SetCenter\\setcenter_back_on.bmp",
                                work + u"\\skin2\\SetCenter\\setcenter_back_normal.bmp", FALSE);
    m_btnBrowseBackup.SetPrintButtonMode(1);
    m_btnBrowseRestore.SetPrintButtonMode(1);

    // The size passed counts the terminating zero, so at most 259 characters of the path arrive
    // and a longer one is cut. A missing file or key gives an empty text, which leaves the restore
    // edit empty.
    char16_t remembered[MAX_PATH + 1] = {};
    ::GetPrivateProfileStringW(u"DataBackup", u"PATH", u"", remembered, MAX_PATH, SettingsFile());
    // The paths a person reads and types are in this system's own form; the settings keep the layer's.
    m_editRestorePath.SetWindowText(platform::PathForPeople(remembered));

    const CString folder = backuprules::DefaultBackupFolder();
    if (!FolderExists(folder))
        ::CreateDirectoryW(folder, nullptr);  // a failure leaves the proposal as it is
    // The proposal is made from the remembered path, the default folder and the current time. It
    // is only text in the edit: DoLocalBackup checks whatever stands there when the button is
    // pressed.
    m_editBackupPath.SetWindowText(platform::PathForPeople(
        backuprules::InitialBackupFile(CString(remembered), folder, CTime::GetCurrentTime())));

    m_tooltip.Create(this);
    m_tooltip.SetDelayTime(2, 3000);
    for (CPictureEx* picture : {&m_picBackupLoading, &m_picRestoreLoading}) {
        // A picture that does not load is left without a background colour, but it is hidden below
        // like the other, so the page opens either way.
        if (picture->Load(work + u"\\skin2\\SetCenter\\setcenter_loading.gif")) {
            picture->Draw();
            picture->SetBkColor(kAnimationBack);
        }
        picture->ShowWindow(SW_HIDE);
    }

    // The child windows already exist at this point, created from the template, so each id can be
    // resolved to its handle.
    for (const Place& place : kPlaces)
        CLayoutWindow::AddLayoutItemEx(m_hWnd, ::GetDlgItem(m_hWnd, place.id), place.x, place.y, place.cx,
                                       place.cy);
    return TRUE;
}

// Reports the background as erased without drawing. OnPaint composes the whole page off screen,
// and an erase before it would show as flicker.
BOOL CBackupDlg::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

// Places both rows from the right edge inwards; the edit takes the remaining width. With nWidth
// 800 the start button spans 605 to 690, the browse button 535 to 585, the loading picture 700 to
// 740 and the edit 50 to 535. The backup row, with heading 40, lies at 70 to 95, its labels at 105
// to 125 and 135 to 155.
void CBackupDlg::LayoutRows(int nWidth)
{
    // Noted before the controls move, so a paint arriving meanwhile finds the width already
    // handled and does not start the layout again. The initial -1 matches no real width, which
    // makes the first paint lay the page out.
    m_nLaidOutWidth = nWidth;
    const int startLeft = nWidth - 195, startRight = nWidth - 110;
    const int browseRight = startLeft - 20, browseLeft = browseRight - 50;
    for (const Row& row : kRows) {
        const int top = row.heading + 30, bottom = row.heading + 55;
        Move(m_hWnd, row.start, startLeft, top, startRight, bottom);
        Move(m_hWnd, row.loading, nWidth - 100, top, nWidth - 60, bottom);
        Move(m_hWnd, row.browse, browseLeft, top, browseRight, bottom);
        Move(m_hWnd, row.edit, 50, top, browseLeft, bottom);
        Move(m_hWnd, row.firstLabel, 50, bottom + 10, browseLeft, bottom + 30);
        Move(m_hWnd, row.secondLabel, 50, bottom + 40, browseLeft, bottom + 60);
    }
    // The bar lies under the restore row's labels.
    Move(m_hWnd, IDC_PROGRESS, 50, kRestoreHeadingTop + 123, browseLeft, kRestoreHeadingTop + 136);
    // The network backup button under its hint, where it can be seen and clicked.
    Move(m_hWnd, IDC_NETWORK_BACKUP, 55, kNetworkHintTop + 25, 55 + 90, kNetworkHintTop + 25 + 28);
}

// Expects the transparent background mode that OnPaint sets on the same DC, and puts the previous
// font back before it returns.
void CBackupDlg::DrawNetworkSection(CDC& dc)
{
    // Drawn with a height of its own (the layout gave none, which hid it).
    CFont* pOld = dc.SelectObject(&m_fontHeading);
    dc.SetTextColor(kHeadingColour);
    const CString title = u"网络备份";
    // The title is measured with the heading font, so that font must be selected first. The
    // recommendation starts 4 pixels after the measured end: a title 56 pixels wide ends at 111,
    // and the next text starts at 115.
    CRect heading(55, kNetworkHeadingTop, 55 + dc.GetTextExtent(title).cx, kNetworkHeadingTop + 18);
    dc.DrawText(title, -1, &heading, DT_SINGLELINE);
    dc.SetTextColor(kRecommendColour);
    CRect recommend(heading.right + 4, kNetworkHeadingTop, heading.right + 80, kNetworkHeadingTop + 18);
    dc.DrawText(u"(推荐)", -1, &recommend, DT_SINGLELINE);
    // The hint uses the main window's font; without a main window it is drawn in the heading font.
    if (g_pMainDlg != nullptr)
        dc.SelectObject(&g_pMainDlg->m_font);
    dc.SetTextColor(RGB(0, 0, 0));
    CRect hint(55, kNetworkHintTop, 55 + 480, kNetworkHintTop + 18);
    dc.DrawText(u"使用岚舟云盘实现数据网络备份，第三方、安全保密、永不丢失！", -1, &hint, DT_SINGLELINE);
    dc.SelectObject(pOld);
}

// Composes the page in a memory DC: background first, then the texts over it, and the finished
// picture is shown last. A text drawn before the background image would be covered by it.
void CBackupDlg::OnPaint()
{
    OffscreenPaint paint(this);
    if (!paint.Ready())
        return;
    // The layout is done here and not in a size handler, so a new width takes effect with the next
    // paint. A change of height alone moves nothing.
    if (paint.Width() != m_nLaidOutWidth)
        LayoutRows(paint.Width());
    CDC& memory = paint.Memory();
    if (m_pImgBack != nullptr && m_pImgBack->GetWidth() > 0)
        m_pImgBack->Draw(memory.GetSafeHdc(), CRect(0, 0, paint.Width(), paint.Height()));
    CFont* pOld = memory.SelectObject(&m_fontHeading);
    memory.SetTextColor(kHeadingColour);
    memory.SetBkMode(TRANSPARENT);
    CRect backup(50, kBackupHeadingTop, 230, 60);
    memory.DrawText(u"本地数据备份", -1, &backup, DT_SINGLELINE);
    CRect restore(50, kRestoreHeadingTop, 230, 198);
    memory.DrawText(u"本地数据恢复", -1, &restore, DT_SINGLELINE);
    // The page's own font is deselected before the memory DC goes, since a font still selected
    // into a DC cannot be deleted.
    memory.SelectObject(pOld);
    DrawNetworkSection(memory);
    paint.Show();
}

// Leaves the work to the main window, which opens the page with this title; without a main window
// the click does nothing.
void CBackupDlg::OnNetworkBackup()
{
    if (g_pMainDlg != nullptr)
        g_pMainDlg->OpenPageByTitle(u"网络备份", 3);
}
