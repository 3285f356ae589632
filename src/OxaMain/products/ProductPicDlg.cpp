// CProductPicDlg: set-up, layout, browsing and loading, OK and Cancel.
#include "products/ProductPicDlg.h"

#include "client/LocalService.h"
#include "framework/CloseBoxImages.h"
#include "framework/Theme.h"
#include "framework/Utils.h"
#include "host/MainHost.h"

#include <Widgetry/MessageBox.h>
#include <Widgetry/VantorWTS.h>

#include <platform/FileSystem.h>
#include <platform/Paths.h>
#include <platform/mfc/FileDialog.h>

#include <fstream>

namespace {

constexpr UINT kTipLinkMessage = 1005;
constexpr DWORD kTipMs = 3000;
constexpr int kTipDirection = 34;
constexpr int kOkTipDirection = 16;
constexpr COLORREF kMagenta = RGB(255, 0, 255);

platform::DialogTemplate PicDlgTemplate()
{
    // A popup without a caption, hence the close button of its own among the items. Positions are
    // in dialog units; LayoutControls later places five of the buttons in pixels.
    platform::DialogTemplate dialog;
    dialog.style = WS_POPUP | DS_SETFONT;
    dialog.cx = 320;
    dialog.cy = 214;
    dialog.fontName = u"System";
    dialog.fontSize = 10;
    using D = CProductPicDlg;
    constexpr DWORD kShown = WS_VISIBLE;
    constexpr DWORD kOwner = BS_OWNERDRAW;
    // Items without kShown start hidden. LoadPicture shows the two preview boxes once it is given
    // a path.
    dialog.items = {
        {D::IDC_HINT, u"Edit", u"", ES_MULTILINE | ES_READONLY | kShown, 0, 229, 42, 82, 21},
        {D::IDC_STANDARD_LABEL, u"Static", u"标准：164*123", SS_LEFT | kShown, 0, 249, 174, 53, 9},
        {D::IDC_PREVIEW_LABEL, u"Static", u"预览：", SS_LEFT | kShown, 0, 230, 67, 29, 11},
        {D::IDC_SMALL_PREVIEW, u"Button", u"", kOwner, 0, 257, 79, 21, 21},
        {D::IDC_LARGE_PREVIEW, u"Button", u"", kOwner, 0, 229, 108, 83, 62},
        // The buttons below are placed again at run time.
        {D::IDC_BROWSE, u"Button", u"浏览", BS_PUSHBUTTON | WS_TABSTOP | kShown, 0, 226, 23, 50, 15},
        {D::IDC_VIEW_PICTURE, u"Button", u"查看图片", kOwner, 0, 7, 23, 46, 17},
        {D::IDC_PICTURE, u"Button", u"图片", kOwner, 0, 60, 23, 30, 15},
        {IDOK, u"Button", u"确定", BS_PUSHBUTTON | WS_TABSTOP | kShown, 0, 206, 192, 50, 15},
        {IDCANCEL, u"Button", u"取消", BS_PUSHBUTTON | WS_TABSTOP | kShown, 0, 263, 192, 50, 15},
        {D::IDC_CLOSE, u"Button", u"", kOwner | kShown, 0, 294, 0, 26, 16},
    };
    return dialog;
}

// Registered during static initialisation, so the template is known under IDD before any dialog is
// constructed.
const platform::DialogTemplateRegistrar g_picDlgTemplate(CProductPicDlg::IDD, PicDlgTemplate());

CString WorkPath()
{
    return CVantorWTS().GetWorkPath(0);
}

// Takes the handle by reference and clears it, so a repeated release does nothing. OnOK, OnCancel
// and the destructor depend on this, as they release the same members.
void DeleteBitmapHandle(HBITMAP& bitmap)
{
    if (bitmap)
        ::DeleteObject(bitmap);
    bitmap = nullptr;
}

} // namespace

// OK and Cancel have no entry here because CDialog already routes IDOK and IDCANCEL to the virtual
// OnOK and OnCancel.
BEGIN_MESSAGE_MAP(CProductPicDlg, CDialog)
ON_WM_PAINT()
ON_BN_CLICKED(CProductPicDlg::IDC_CLOSE, &CProductPicDlg::OnCloseButton)
ON_WM_LBUTTONDOWN()
ON_WM_ERASEBKGND()
ON_BN_CLICKED(CProductPicDlg::IDC_PICTURE, &CProductPicDlg::OnPictureButton)
ON_BN_CLICKED(CProductPicDlg::IDC_VIEW_PICTURE, &CProductPicDlg::OnViewPicture)
ON_BN_CLICKED(CProductPicDlg::IDC_BROWSE, &CProductPicDlg::OnBrowse)
ON_WM_SIZE()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

CProductPicDlg::CProductPicDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CProductPicDlg::~CProductPicDlg()
{
    // Covers a dialog that ends without OnOK or OnCancel; after those the handles are already
    // null.
    ReleaseBitmaps();
}

// The pictures live under the program's work path, as the product pictures do.
CString CProductPicDlg::TempPicturePath()
{
    // The global path wins when it is set. With "D:\App" the result is "D:\App\pic\~tmp.jpg". The
    // name is fixed, so every OK overwrites the picture of the previous one and the caller has to
    // use it before then.
    const CString work = g_strWorkPath.IsEmpty() ? WorkPath() : g_strWorkPath;
    CString path;
    path.Format(u"%s\\pic\\%s.jpg", work.GetString(), u"~tmp");
    return path;
}

void CProductPicDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_HINT, m_editHint);
    DDX_Control(pDX, IDC_STANDARD_LABEL, m_lblStandard);
    DDX_Control(pDX, IDC_PREVIEW_LABEL, m_lblPreview);
    DDX_Control(pDX, IDC_SMALL_PREVIEW, m_btnSmallPreview);
    DDX_Control(pDX, IDC_LARGE_PREVIEW, m_btnLargePreview);
    DDX_Control(pDX, IDC_BROWSE, m_btnBrowse);
    DDX_Control(pDX, IDC_VIEW_PICTURE, m_btnViewPicture);
    DDX_Control(pDX, IDC_PICTURE, m_btnPicture);
    DDX_Control(pDX, IDOK, m_btnOK);
    DDX_Control(pDX, IDCANCEL, m_btnCancel);
    // Keep this binding last: LayoutControls takes a bound close button as the sign that the other
    // controls are bound too.
    DDX_Control(pDX, IDC_CLOSE, m_btnClose);
}

BOOL CProductPicDlg::OnInitDialog()
{
    // The base call runs DoDataExchange, which binds the control members; every use of them below
    // needs that.
    CDialog::OnInitDialog();
    const CString work = WorkPath();
    CVantorWTS wts;
    // The members outlive the window, so a handle left from an earlier run is freed before it is
    // overwritten. The background below is treated the same way.
    DeleteBitmapHandle(m_hDecoration);
    m_hDecoration = wts.LoadImageFile(work + u"\\Skin2\\Headpic\\preview.bmp");

    SetStandardCloseImages(m_btnClose, work);
    m_btnSmallPreview.SetHoverCursor(static_cast<HICON>(nullptr));
    m_btnLargePreview.SetHoverCursor(static_cast<HICON>(nullptr));

    SetWindowText(CString(CMainHost::kProductName) + u"-图片选择");

    DeleteBitmapHandle(m_hBackground);
    m_hBackground = wts.LoadImageFile(work + u"\\skin2\\standard\\windowbk.bmp");

    m_editHint.SetWindowTextW(u"    可以调整选择框的大小和位置，选中的部分将作为该商品的图片。");
    if (g_pMainDlg != nullptr)
        m_editHint.SetFont(&g_pMainDlg->m_font);
    m_editHint.SetTextColor(RGB(0, 0, 0), RGB(250, 250, 250));

    if (CTheme* theme = CTheme::Application())
        theme->LoadHeadImages();

    // Only shows the caller's picture. It does not set m_bFileChosen, so this picture alone is not
    // enough for OnOK.
    if (!m_strInitPath.IsEmpty())
        LoadPicture(m_strInitPath);

    m_tip.Create(this);
    m_tip.SetDelayTime(PPTOOLTIP_TIME_AUTOPOP, kTipMs);
    m_tip.SetBehaviour(PPTOOLTIP_RESTART_INSIDE | PPTOOLTIP_STAY_OVER_TIP);
    m_tip.SetCallbackHyperlink(m_hWnd, kTipLinkMessage);
    m_tip.SetDirection(kTipDirection);

    // The order matters: OnViewPicture invalidates the area where the view button stands, so the
    // button must have its final place first.
    LayoutControls();
    OnViewPicture();
    return TRUE;
}

void CProductPicDlg::LayoutControls()
{
    // WM_SIZE can arrive while the window is being created, before the controls are bound; there
    // is nothing to place then.
    if (!m_btnClose.m_hWnd)
        return;
    CRect rc;
    GetClientRect(&rc);
    struct Place {
        CWnd& control;
        int x;
        int y;
        int cx;
        // Measured from the edges in pixels. In a client area 500 wide and 400 high, OK spans x
        // 330 to 405 and Cancel 415 to 490, both from y 368 to 390, which leaves a margin of 10.
        int cy;
    } const places[] = {
        {m_btnViewPicture, rc.left + 10, rc.top + 34, 69, 26},
        {m_btnBrowse, rc.right - 140, rc.top + 44, 75, 22},
        {m_btnCancel, rc.right - 85, rc.bottom - 32, 75, 22},
        {m_btnOK, rc.right - 170, rc.bottom - 32, 75, 22},
        {m_btnClose, rc.right - 39, rc.top, 39, 24},
    };
    // The five moves are applied in one step, so the buttons do not shift one after another while
    // the dialog is resized.
    HDWP batch = ::BeginDeferWindowPos(static_cast<int>(std::size(places)));
    for (const Place& place : places)
        if (batch != nullptr && place.control.m_hWnd)
            batch = ::DeferWindowPos(batch, place.control.m_hWnd, nullptr, place.x, place.y, place.cx, place.cy,
                                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
    if (batch != nullptr)
        ::EndDeferWindowPos(batch);
}

void CProductPicDlg::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    LayoutControls();
}

BOOL CProductPicDlg::OnEraseBkgnd(CDC*)
{
    // Claims the background as erased, which avoids a flash before painting. OnPaint therefore has
    // to cover the client area itself.
    return TRUE;
}

void CProductPicDlg::OnPictureButton() {}

void CProductPicDlg::OnViewPicture()
{
    m_btnBrowse.ShowWindow(SW_SHOW);
    if (!m_btnViewPicture.m_hWnd)
        return;
    CRect area;
    m_btnViewPicture.GetWindowRect(&area);
    // GetWindowRect answers in screen coordinates, while InvalidateRect expects client ones.
    ScreenToClient(&area);
    InvalidateRect(&area);
}

// Replaces the picture even when the new file does not decode: the old image, frame and crop are
// gone either way, and only the result tells. The dialog is not invalidated here; OnBrowse redraws
// it afterwards.
BOOL CProductPicDlg::LoadPicture(const CString& strPath)
{
    if (strPath.IsEmpty())
        return FALSE;
    m_crop.Clear();
    m_image = CUtils::LoadImageByContent(strPath, TRUE);
    // The crop of an earlier picture must not outlive it.
    DeleteBitmapHandle(m_hCropBitmap);
    // The old place belongs to the old picture and would be wrong for one of another size.
    m_rcPicture.SetRectEmpty();
    for (CSkinBtn* box : {&m_btnLargePreview, &m_btnSmallPreview}) {
        box->SetImage(static_cast<HBITMAP>(nullptr), nullptr, nullptr, nullptr);
        // The method is public and may run before the window exists, when there is no box to show.
        if (box->m_hWnd)
            box->ShowWindow(SW_SHOW);
    }
    return m_image.IsValid() ? TRUE : FALSE;
}

// TRUE means that the file passed the checks and was handed to LoadPicture, not that it decoded. A
// refusal returns before LoadPicture, so the current picture and crop stay.
BOOL CProductPicDlg::OpenChosenFile(const CString& strPath)
{
    std::ifstream file(platform::NativePath(strPath), std::ios::binary);
    if (!CUtils::FileExists(strPath) || !file) {
        ShowMessageBox(u"", u"加载图片文件不存在！", 64, 0, nullptr);
        return FALSE;
    }
    char head[64] = {};
    file.read(head, 32);
    const std::size_t count = static_cast<std::size_t>(file.gcount());
    // A file shorter than 32 bytes sets the end-of-file and fail bits but not the bad bit. It goes
    // on with its real length in count, and the header check decides.
    if (file.bad()) {
        ShowMessageBox(u"", u"加载图片文件失败！文件格式错误。", 64, 0, nullptr);
        return FALSE;
    }
    if (!piccrop::IsAcceptedPictureHeader(head, count)) {
        ShowMessageBox(u"", u"图片文件格式错误！", 64, 0, nullptr);
        return FALSE;
    }
    // Closed first, because LoadPicture opens the file again by its path.
    file.close();
    LoadPicture(strPath);
    return TRUE;
}

void CProductPicDlg::OnBrowse()
{
    CFileDialog dialog(TRUE, u"*.jpg", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       u"支持图片格式(*.jpg;*.jpeg;*.BMP;*.png;*.gif)|*.jpg;*.jpeg;*.BMP;*.png;*.gif||", this, 0, TRUE);
    if (dialog.DoModal() == IDOK) {
        m_bFileChosen = TRUE;
        const CString path = dialog.GetPathName();
        if (!path.IsEmpty())
            OpenChosenFile(path);
    }
    // Runs after a cancelled choice as well. RDW_UPDATENOW paints before the call returns instead
    // of waiting for the next WM_PAINT.
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CProductPicDlg::OnOK()
{
    // Nothing browsed, a file that did not decode, or a frame without area:
    // there is no picture to write.
    if (!m_bFileChosen || !m_image.IsValid() || m_hCropBitmap == nullptr) {
        CRect browse;
        m_btnBrowse.GetWindowRect(&browse);
        // The tip is placed in screen coordinates at the top left corner of the browse button, the
        // control the operator needs next.
        CPoint at(browse.left, browse.top);
        m_tip.SetDirection(kOkTipDirection);
        m_tip.SetDelayTime(PPTOOLTIP_TIME_AUTOPOP, kTipMs);
        m_tip.ShowHelpTooltip(&at, u"请选择图片!\r\n");
        return;
    }
    const CString path = TempPicturePath();
    // Must come before the bitmaps are released, since it draws from m_hCropBitmap. On failure the
    // dialog stays open with the crop intact, so the operator can try again, and m_strPicPath is
    // not changed.
    if (!SaveCropPicture(path)) {
        ShowMessageBox(u"", u"图片保存失败！", 48, 0, nullptr);
        return;
    }
    m_strPicPath = path;
    DeleteBitmapHandle(m_hCropBitmap);
    ReleaseBitmaps();
    EndDialog(IDOK);
}

BOOL CProductPicDlg::SaveCropPicture(const CString& strPath)
{
    // Everything before the last backslash: "D:\App\pic\~tmp.jpg" gives "D:\App\pic".
    // SHCreateDirectoryExW also creates missing parent folders.
    const CString folder = strPath.Left(strPath.ReverseFind(u'\\'));
    if (!CUtils::FileExists(folder))
        ::SHCreateDirectoryExW(nullptr, folder, nullptr);

    CClientDC screen(this);
    CDC memory;
    CBitmap canvas;
    // The canvas is made from the screen's DC; a fresh memory DC holds a monochrome bitmap and
    // would give a canvas without colours.
    if (!memory.CreateCompatibleDC(&screen) || !canvas.CreateCompatibleBitmap(&screen, kOutputSize, kOutputSize))
        return FALSE;
    CBitmap* old = memory.SelectObject(&canvas);
    CRect all(0, 0, kOutputSize, kOutputSize);
    // A JPEG has no transparency, so whatever the crop leaves unpainted comes out white.
    memory.FillSolidRect(&all, RGB(255, 255, 255));
    CVantorWTS wts;
    wts.DrawBitmap(&memory, m_hCropBitmap, all, kMagenta, 255);
    HBITMAP copy = wts.CopyDCToBitmap(memory.GetSafeHdc(), &all);
    // The canvas is declared after the DC and so destroyed before it, and GDI does not delete a
    // bitmap that is still selected. Restoring the old one ahead of the null test covers both ways
    // out.
    memory.SelectObject(old);
    if (copy == nullptr)
        return FALSE;
    CxImage picture;
    // The copy belongs to this method and is deleted after the attempt, whether or not the file
    // was written.
    const bool saved = picture.CreateFromHBITMAP(copy) && picture.Save(strPath, CXIMAGE_FORMAT_JPG);
    ::DeleteObject(copy);
    return saved ? TRUE : FALSE;
}

void CProductPicDlg::OnCancel()
{
    ReleaseBitmaps();
    // Gives the caller back its own path, so a cancelled run reads as no change.
    m_strPicPath = m_strInitPath;
    EndDialog(IDCANCEL);
}

void CProductPicDlg::OnCloseButton()
{
    // Goes through OnCancel so that the close button releases and reports exactly as Cancel does.
    OnCancel();
}

// Frees the three GDI handles the dialog owns; a new bitmap member has to be added here. m_image
// is not touched, as CxImage manages its own memory.
void CProductPicDlg::ReleaseBitmaps()
{
    DeleteBitmapHandle(m_hCropBitmap);
    DeleteBitmapHandle(m_hDecoration);
    DeleteBitmapHandle(m_hBackground);
}
