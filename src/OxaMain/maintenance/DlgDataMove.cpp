// CDlgDataMove: the migration page's window (dialog 398): the agreement box,
// the start button, the picture and the notice. The wizard is in
// DlgDataMoveWizard.cpp, the transfer in DlgDataMoveTransfer.cpp.
#include "maintenance/DlgDataMove.h"

#include "host/MainHost.h"

#include <Widgetry/LayoutWindow.h>
#include <Widgetry/VantorWTS.h>

namespace {

using D = CDlgDataMove;

platform::DialogTemplate DataMoveTemplate()
{
    platform::DialogTemplate dialog;
    dialog.style = WS_CHILD | WS_CLIPCHILDREN | DS_SETFONT;
    dialog.cx = 310;
    dialog.cy = 225;
    dialog.fontName = u"宋体";
    dialog.fontSize = 9;
    constexpr DWORD kShown = WS_VISIBLE;
    dialog.items = {
        {D::IDC_PICTURE, u"STATIC", u"", SS_BITMAP | kShown, 0, 60, 50, 200, 70},
        {D::IDC_AGREE, u"BUTTON", u"我已了解数据迁移功能", BS_OWNERDRAW | WS_TABSTOP | kShown, 0, 42, 150, 92, 10},
        // Disabled until the agreement is ticked.
        {D::IDC_START, u"BUTTON", u"立即迁移", BS_OWNERDRAW | WS_TABSTOP | WS_DISABLED | kShown, 0, 245, 150, 58,
         15},
        {D::IDC_NOTICE, u"STATIC", u"", SS_LEFT | kShown, 0, 42, 180, 256, 40},
    };
    return dialog;
}

const platform::DialogTemplateRegistrar g_dataMoveTemplate(CDlgDataMove::IDD, DataMoveTemplate());

// Where each control stands, in pixels of the page's client area.
struct Place {
    int id;
    int left, top, right, bottom;
};
constexpr Place kPlaces[] = {
    {D::IDC_PICTURE, 130, 100, 570, 240},
    {D::IDC_AGREE, 90, 300, 290, 320},
    {D::IDC_START, 530, 300, 655, 330},
    {D::IDC_NOTICE, 90, 360, 640, 440},
};

constexpr COLORREF kWhite = RGB(255, 255, 255);

} // namespace

BEGIN_MESSAGE_MAP(CDlgDataMove, CDialog)
    ON_BN_CLICKED(CDlgDataMove::IDC_AGREE, &CDlgDataMove::OnAgreeClicked)
    ON_BN_CLICKED(CDlgDataMove::IDC_START, &CDlgDataMove::StartMigration)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CDlgDataMove::CDlgDataMove(CWnd* pParent) : CDialog(IDD, pParent)
{
    InstallDefaultSeams();
}

CDlgDataMove::~CDlgDataMove()
{
    // A page destroyed without its window going first still waits for its worker.
    m_bClosing = true;
    JoinWorker();
    if (m_hMainPicture != nullptr)
        ::DeleteObject(m_hMainPicture);
}

BOOL CDlgDataMove::DestroyWindow()
{
    // The worker reads the page and sends to its progress window: it ends first.
    m_bClosing = true;
    JoinWorker();
    return CDialog::DestroyWindow();
}

void CDlgDataMove::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_AGREE, m_chkAgree);
    DDX_Control(pDX, IDC_START, m_btnStart);
    DDX_Control(pDX, IDC_PICTURE, m_picMain);
    DDX_Control(pDX, IDC_NOTICE, m_stcNotice);
}

BOOL CDlgDataMove::PreTranslateMessage(MSG* pMsg)
{
    // The page never closes on Esc or Enter.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_ESCAPE || pMsg->wParam == VK_RETURN))
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

BOOL CDlgDataMove::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_btnStart.SetBackgroundImage(u"\\skin2\\普通.bmp", u"\\skin2\\划过.bmp", u"\\skin2\\点击.bmp",
                                  u"\\skin2\\直接确认.bmp", u"\\skin2\\禁止.bmp");
    m_btnStart.SetTextColor(RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
                            RGB(0x82, 0x82, 0x82));
    CVantorWTS wts;
    const CString work = wts.GetWorkPath(0);
    m_chkAgree.SetCheckSkin(work + u"\\Skin2\\login\\ChexBox.bmp", 16, 17);
    m_chkAgree.SetCtrlBkColor(kWhite);
    m_hMainPicture = wts.LoadImageFile(work + u"\\skin2\\SetCenter\\migrate_main.bmp");
    if (m_hMainPicture != nullptr)
        m_picMain.SetBitmap(m_hMainPicture);
    if (g_pMainDlg != nullptr && g_pMainDlg->m_font.GetSafeHandle() != nullptr) {
        m_stcNotice.SetFont(&g_pMainDlg->m_font);
        m_btnStart.SetFont(&g_pMainDlg->m_font);
        m_chkAgree.SetFont(&g_pMainDlg->m_font);
    }
    m_stcNotice.EnableMulLine(TRUE);
    m_stcNotice.SetWindowText(migration::kPageNotice);

    for (const Place& place : kPlaces)
        CLayoutWindow::AddLayoutItemEx(m_hWnd, ::GetDlgItem(m_hWnd, place.id), place.left, place.top,
                                       place.right - place.left, place.bottom - place.top);
    return TRUE;
}

void CDlgDataMove::OnAgreeClicked()
{
    m_chkAgree.SkinDataUpDate();
    m_btnStart.EnableWindow(m_chkAgree.GetCheck() ? TRUE : FALSE);
}

BOOL CDlgDataMove::OnEraseBkgnd(CDC*)
{
    // The paint covers the whole client area.
    return TRUE;
}

void CDlgDataMove::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, kWhite);
}
