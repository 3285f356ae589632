// COXAUpdateDlg: the old-ledger import page's window (dialog 345): its controls,
// paint, keys and the file choice. The worker and its messages are in
// OXAUpdateDlgImport.cpp.
#include "maintenance/OXAUpdateDlg.h"

#include "framework/OffscreenPaint.h"
#include "host/MainHost.h"

#include <Widgetry/LayoutWindow.h>
#include <Widgetry/SkinImage.h>
#include <platform/mfc/FileDialog.h>

namespace {

using D = COXAUpdateDlg;

constexpr COLORREF kTitleColour = RGB(90, 90, 90);
constexpr COLORREF kAnimationBack = RGB(241, 244, 253);

// Lays the page out in dialog units, but OnInitDialog hands the layout the pixel places of
// kPlaces, so a control moved only here keeps its old place on the page. The progress label and
// bar lack WS_VISIBLE and therefore start hidden.
platform::DialogTemplate UpdateTemplate()
{
    platform::DialogTemplate dialog;
    dialog.style = WS_CHILD | WS_CLIPCHILDREN | DS_SETFONT;
    dialog.cx = 236;
    dialog.cy = 164;
    dialog.fontName = u"System";
    dialog.fontSize = 10;
    constexpr DWORD kShown = WS_VISIBLE;
    dialog.items = {
        {D::IDC_IMPORT, u"BUTTON", u"", BS_PUSHBUTTON | WS_TABSTOP | kShown, 0, 25, 145, 42, 14},
        {D::IDC_PROGRESS_LABEL, u"STATIC", u"正在升级...", SS_LEFT, 0, 25, 128, 40, 8},
        {D::IDC_PATH, u"EDIT", u"", ES_READONLY | ES_AUTOHSCROLL | WS_TABSTOP | kShown, WS_EX_CLIENTEDGE, 25, 110,
         155, 12},
        {D::IDC_BROWSE, u"BUTTON", u"浏览", BS_PUSHBUTTON | WS_TABSTOP | kShown, 0, 180, 110, 22, 12},
        {D::IDC_HINT, u"BUTTON", u"请先点击\"浏览\"按钮，选择青禾簿账套存放位置,再点击\"导入\"按钮",
         BS_PUSHBUTTON | kShown, 0, 25, 92, 225, 12},
        {D::IDC_PROGRESS, u"msctls_progress32", u"", 0, 0, 65, 128, 135, 8},
        {D::IDC_LOADING, u"STATIC", u"", SS_LEFT | kShown, 0, 72, 145, 20, 14},
    };
    return dialog;
}

// Constructed with the program's globals, so the template is registered before a page created
// later passes IDD to CDialog.
const platform::DialogTemplateRegistrar g_updateTemplate(COXAUpdateDlg::IDD, UpdateTemplate());

// Where each control stands, in pixels of the page's client area.
struct Place {
    int id;
    int x, y, cx, cy;
};
// Neighbours share edges here: the path field ends at 50 + 310 = 360, where the browse button
// begins, and the progress label ends at 50 + 80 = 130, where the bar begins. Changing one width
// means moving the control beside it. An entry's id must also be in the template, since
// OnInitDialog looks the window up by it.
constexpr Place kPlaces[] = {
    {D::IDC_HINT, 50, 185, 450, 24},     {D::IDC_PATH, 50, 220, 310, 24},
    {D::IDC_BROWSE, 360, 220, 45, 24},   {D::IDC_PROGRESS_LABEL, 50, 255, 80, 16},
    {D::IDC_PROGRESS, 130, 255, 270, 16}, {D::IDC_IMPORT, 50, 290, 85, 28},
    {D::IDC_LOADING, 145, 290, 40, 28},
};

} // namespace

BEGIN_MESSAGE_MAP(COXAUpdateDlg, CDialog)
    ON_BN_CLICKED(COXAUpdateDlg::IDC_IMPORT, &COXAUpdateDlg::OnStartImport)
    ON_BN_CLICKED(COXAUpdateDlg::IDC_BROWSE, &COXAUpdateDlg::OnBrowseFile)
    ON_WM_PAINT()
    ON_MESSAGE(COXAUpdateDlg::WM_IMPORT_UI, &COXAUpdateDlg::OnImportUi)
END_MESSAGE_MAP()

COXAUpdateDlg::COXAUpdateDlg(CWnd* pParent) : CDialog(IDD, pParent), m_import(ImportPage())
{
    // Both pointers are borrowed from the image manager and are not deleted by this class; OnPaint
    // tests them for null before drawing.
    m_pImgTitle = CSkinImageMgr::GetInstance()->GetImage(u"\\skin2\\SetCenter\\setcenter_import.png");
    m_pImgBack = CSkinImageMgr::GetInstance()->GetImage(u"\\skin2\\SetCenter\\setcenter_bg.jpg");
    m_fontTitle.CreateFont(15, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, 0, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                           DEFAULT_QUALITY, FF_SWISS, u"宋体");
}

COXAUpdateDlg::~COXAUpdateDlg()
{
    // A page destroyed without its window going first still ends its worker.
    StopImport();
    // Closed only after StopImport, because the worker opens and reads this same ledger object.
    m_dbOld.close();
}

BOOL COXAUpdateDlg::DestroyWindow()
{
    // The worker uses the controls and the ledger: it ends before they go.
    StopImport();
    // The destructor repeats the stop and the ledger's close but not this; the font goes here,
    // together with the window that paints with it.
    m_fontTitle.DeleteObject();
    m_dbOld.close();
    return CDialog::DestroyWindow();
}

// Binds the members to their controls by id. CDialog::OnInitDialog triggers it, so the members
// have no window behind them before that call.
void COXAUpdateDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PROGRESS, m_progress);
    DDX_Control(pDX, IDC_PROGRESS_LABEL, m_stcProgress);
    DDX_Control(pDX, IDC_HINT, m_btnHint);
    DDX_Control(pDX, IDC_IMPORT, m_btnImport);
    DDX_Control(pDX, IDC_PATH, m_editPath);
    DDX_Control(pDX, IDC_BROWSE, m_btnBrowse);
    DDX_Control(pDX, IDC_LOADING, m_picLoading);
}

// Answering TRUE swallows the key press before the dialog's keyboard handling can turn it into a
// cancel or a default-button click. This also holds while a child such as the path field has the
// focus; other keys go on to the base class.
BOOL COXAUpdateDlg::PreTranslateMessage(MSG* pMsg)
{
    // The page never closes on Esc or Enter.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_ESCAPE || pMsg->wParam == VK_RETURN))
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

BOOL COXAUpdateDlg::OnInitDialog()
{
    // Must come first: it runs DoDataExchange, and the calls below need the members attached to
    // their controls.
    CDialog::OnInitDialog();
    // The same 0..100 scale that ProgressSink reports, so a position can be shown without
    // conversion.
    m_progress.SetRange(0, 100);
    m_progress.ShowWindow(SW_HIDE);
    m_stcProgress.ShowWindow(SW_HIDE);

    const CString work = m_wts.GetWorkPath(0);
    m_btnImport.SetImage(work + u"\\skin2\\SetCenter\\setcenter_import_normal.bmp",
                         work + u"\\skin2\\SetCenter\\setcenter_import_on.bmp",
                         work + u"\\skin2\\SetCenter\\setcenter_import_press.bmp",
                         work + u"\\skin2\\SetCenter\\setcenter_import_normal.bmp", FALSE);
    m_btnBrowse.SetImage(work + u"\\skin2\\btn\\btn_print_right_normal.bmp",
                         work + u"\\skin2\\btn\\btn_print_right_over.bmp",
                         work + u"\\skin2\\btn\\btn_print_right_down.bmp",
                         work + u"\\skin2\\btn\\btn_print_right_normal.bmp", FALSE);

    // A missing animation is tolerated: drawing and back colour are skipped and the page still
    // opens. The control is hidden either way until the worker's begin step shows it.
    if (m_picLoading.Load(work + u"\\skin2\\SetCenter\\setcenter_loading.gif")) {
        m_picLoading.Draw();
        m_picLoading.SetBkColor(kAnimationBack);
    }
    m_picLoading.ShowWindow(SW_HIDE);

    m_btnHint.SetHoverCursor(static_cast<HICON>(nullptr));
    m_btnHint.SetAlignLeft(TRUE);
    // Without a main window the path field keeps the font from the template.
    if (g_pMainDlg != nullptr)
        m_editPath.SetFont(&g_pMainDlg->m_font);

    // Runs last, when the controls exist, and registers them with their pixel places as children
    // of this page.
    for (const Place& place : kPlaces)
        CLayoutWindow::AddLayoutItemEx(m_hWnd, ::GetDlgItem(m_hWnd, place.id), place.x, place.y, place.cx,
                                       place.cy);
    return TRUE;
}

void COXAUpdateDlg::OnStartImport()
{
    // Returns at once; the checks and the conversion run in ImportThread. The worker keeps the raw
    // pointer to this page, which is why both DestroyWindow and the destructor stop it before
    // anything it uses is released.
    m_import.Start(&COXAUpdateDlg::ImportThread, this);
}

void COXAUpdateDlg::OnBrowseFile()
{
    // Only picks a name: the file is neither opened nor checked here. RunImport reads the path
    // back from the field and tests its ending, existence and kind. Cancelling leaves the earlier
    // choice in place.
    CFileDialog dialog(TRUE, u"*.db", u"", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       u"青禾簿数据文件(*.bak;*.db;*.qor)|*.bak;*.db;*.qor||", nullptr, 0, TRUE);
    if (dialog.DoModal() == IDOK)
        m_editPath.SetWindowText(dialog.GetPathName());
}

void COXAUpdateDlg::OnPaint()
{
    OffscreenPaint paint(this);
    if (!paint.Ready())
        return;
    CDC& memory = paint.Memory();
    const CRect client(0, 0, paint.Width(), paint.Height());
    // The background goes first because it covers the whole client area; the title picture and the
    // text are drawn over it. An image that is absent or has no width is skipped, and the rest is
    // still painted.
    if (m_pImgBack != nullptr && m_pImgBack->GetWidth() > 0)
        m_pImgBack->Draw(memory.GetSafeHdc(), client);
    if (m_pImgTitle != nullptr && m_pImgTitle->GetWidth() > 0)
        m_pImgTitle->Draw(memory.GetSafeHdc(), CRect(50, 85, 422, 186));
    CFont* pOldFont = memory.SelectObject(&m_fontTitle);
    memory.SetTextColor(kTitleColour);
    memory.SetBkMode(TRANSPARENT);
    CRect title(50, 35, 180, 58);
    memory.DrawText(u"导入青禾簿账套", -1, &title, DT_SINGLELINE);
    // The page's font must leave the memory context before that context goes, since GDI does not
    // delete a font that is still selected.
    memory.SelectObject(pOldFont);
    paint.Show();
}
