// CVTMessageBox: the skinned message box dialog.
#include "LibraryFrame.h"

#include <Widgetry/LayoutWindow.h>
#include <Widgetry/MessageBox.h>
#include <Widgetry/SkinSubWindow.h>
#include <Widgetry/VantorWTS.h>

#include <algorithm>

namespace {

// SetMessage or SetMessageImage fills in text, picture and button mode before the dialog runs.
// OnInitDialog then labels the buttons, grows the window until the text fits and hands the frame
// to the skin and layout helpers. The content is drawn in OnSkinPaint, which uses the same font
// and text box as the fitting. Every way of closing stores its code in m_nResult before the modal
// loop ends, and that is the value for the caller to read.
constexpr UINT_PTR kCloseTimer = 1;
constexpr const char16_t* kInfoTitle = u"信息提示";

struct IconKind {
    int kind;
    const char16_t* picture;  // below the work path
    bool infoTitle;           // the title becomes "信息提示"
};

constexpr IconKind kIconKinds[] = {
    {0, u"\\Skin2\\info.bmp", true},         {96, u"\\Skin2\\info.bmp", true},
    {32, u"\\Skin2\\question.bmp", false},   {48, u"\\Skin2\\warning.bmp", true},
    {64, u"\\Skin2\\warning.bmp", true},     {16, u"\\Skin2\\pass.bmp", true},
};

struct ButtonMode {
    int mode;
    const char16_t* okLabel;  // null: the OK-slot button is hidden
    const char16_t* cancelLabel;
};

// Mode 0 has one button, and it is the Cancel one under an OK label, so pressing it yields
// IDCANCEL. Only the timer gives IDOK there.
constexpr ButtonMode kButtonModes[] = {
    {0, nullptr, u"确 定"},
    {1, u"确 定", u"取 消"},
    {4, u"是", u"否"},
    {146, u"登 录", u"取 消"},
};

// The two lower buttons: 80 x 24, their tops 34 pixels above the bottom edge,
// their left edges these distances from the right edge.
constexpr int kCancelSlotLeft = -95;
// In a client of 360 x 160 this puts OK at x 170 to 250 and Cancel at 265 to 345, both from y 126
// to 150.
constexpr int kOkSlotLeft = -190;
constexpr int kSlotTop = -34;
constexpr int kSlotWidth = 80;
constexpr int kSlotHeight = 24;

constexpr int kCloseWidth = 38;
constexpr int kCloseHeight = 24;

// What the text is drawn in.
void CreateTextFont(CFont& font)
{
    // Measuring and painting both take their font from here; a different font in either would make
    // the fitted size wrong.
    font.CreateFont(13, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, u"宋体");
}

// The text box of a client rectangle: right of the picture, above the buttons.
CRect TextBox(const CRect& client, bool picture)
{
    // A 360 x 160 client with a picture gives 90, 39, 355, 113, and after the inset a text area of
    // 261 x 70.
    CRect box(picture ? 90 : 15, 39, client.right - 5, client.bottom - 47);
    box.DeflateRect(2, 2);
    return box;
}

// The largest box: the template's size in the system font's dialog units
// (180 x 80), which the text had there; a text taller than that is cut as before.
constexpr int kWidestClient = 360;
constexpr int kTallestClient = 160;

} // namespace

BEGIN_MESSAGE_MAP(CVTMessageBox, CDialog)
    ON_WM_TIMER()
    ON_WM_SIZE()
    ON_BN_CLICKED(CVTMessageBox::IDC_CLOSE_BUTTON, &CVTMessageBox::OnCloseButton)
    ON_MESSAGE(WM_SKINPAINT, &CVTMessageBox::OnSkinPaint)
END_MESSAGE_MAP()

CVTMessageBox::CVTMessageBox(CWnd* pParent) : CDialog(IDD, pParent), m_strCaption(widgetry::ProductName()) {}

// The box owns the picture: it is deleted here and whenever another one replaces it.
CVTMessageBox::~CVTMessageBox()
{
    if (m_hPicture != nullptr)
        ::DeleteObject(m_hPicture);
}

void CVTMessageBox::SetMessage(CString strCaption, CString strText, int nIconKind, int nButtonMode, int nDelay)
{
    m_nDelay = nDelay;
    m_strText = strText;
    // An empty caption keeps the product name set by the constructor. Kinds marked infoTitle
    // replace the title further down, even one passed by the caller.
    if (!strCaption.IsEmpty())
        m_strCaption = strCaption;
    m_nButtonMode = nButtonMode;

    CVantorWTS wts;
    const CString workPath = wts.GetWorkPath(0);
    // A kind that is not in the table changes neither picture nor title.
    for (const IconKind& icon : kIconKinds) {
        if (icon.kind != nIconKind)
            continue;
        if (icon.infoTitle)
            m_strCaption = kInfoTitle;
        if (m_hPicture != nullptr)
            ::DeleteObject(m_hPicture);
        m_hPicture = wts.LoadImageFile(workPath + icon.picture);
        break;
    }
}

// The caption is ignored, so the title stays the product name unless an earlier call changed it.
// The delay is not touched either.
void CVTMessageBox::SetMessageImage(CString, CString strText, CString strImagePath, int nButtonMode)
{
    m_strText = strText;
    if (m_hPicture != nullptr)
        ::DeleteObject(m_hPicture);
    CVantorWTS wts;
    m_hPicture = wts.LoadImageFile(strImagePath);
    m_nButtonMode = nButtonMode;
}

void CVTMessageBox::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDOK, m_btnOK);
    DDX_Control(pDX, IDCANCEL, m_btnCancel);
    DDX_Control(pDX, IDC_CLOSE_BUTTON, m_btnClose);
}

BOOL CVTMessageBox::OnInitDialog()
{
    // The base call runs DoDataExchange, which attaches the button members; nothing below may use
    // them before it.
    CDialog::OnInitDialog();
    SetWindowText(m_strCaption);

    CVantorWTS wts;
    const CString workPath = wts.GetWorkPath(0);
    m_btnClose.SetImage(workPath + u"\\skin2\\standard\\close_normal.bmp", workPath + u"\\skin2\\standard\\close_over.bmp",
                        workPath + u"\\skin2\\standard\\close_down.bmp",
                        workPath + u"\\Skin2\\standard\\close_normal.bmp", 0);

    SetupButtons();
    // The fitting comes before the layout calls, so that the buttons are placed in the final
    // client size.
    FitToText();

    if (m_nDelay > 0) {
        // A timed box cannot be answered with its two lower buttons. It closes by itself after
        // m_nDelay milliseconds, while the close button stays usable.
        SetTimer(kCloseTimer, static_cast<UINT>(m_nDelay));
        m_btnOK.EnableWindow(FALSE);
        m_btnCancel.EnableWindow(FALSE);
    }

    CSkinSubWindow::SubclassWindow(m_hWnd, 1, 1);

    CLayoutWindow::AddLayoutItemEx(m_hWnd, m_btnCancel.m_hWnd, kCancelSlotLeft, kSlotTop, kSlotWidth, kSlotHeight);
    CLayoutWindow::AddLayoutItemEx(m_hWnd, m_btnOK.m_hWnd, kOkSlotLeft, kSlotTop, kSlotWidth, kSlotHeight);
    CLayoutWindow::LayoutWindow(m_hWnd);
    return TRUE;
}

void CVTMessageBox::FitToText()
{
    CRect client;
    GetClientRect(&client);
    CClientDC dc(this);
    CFont font;
    CreateTextFont(font);
    CFont* oldFont = dc.SelectObject(&font);
    // Gives the number of pixels by which the wrapped text is taller than its box; zero or less
    // means it fits.
    auto needed = [&](const CRect& area) {
        CRect box = TextBox(area, m_hPicture != nullptr);
        CRect measured = box;
        dc.DrawText(m_strText, &measured, DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL | DT_CENTER);
        return measured.Height() - box.Height();
    };
    CRect fitted = client;
    // Width is tried first, in steps of 20 up to 360, because a wider box wraps into fewer lines.
    // Only what is still missing is added to the height.
    while (needed(fitted) > 0 && fitted.right < kWidestClient)
        fitted.right = std::min(kWidestClient, static_cast<int>(fitted.right) + 20);
    const int rest = needed(fitted);
    // Growth stops at 160, and the outer max keeps a taller client from shrinking. A bottom of 130
    // with 50 missing becomes 160, while one of 200 stays 200.
    if (rest > 0)
        fitted.bottom = std::max(static_cast<int>(fitted.bottom), std::min(static_cast<int>(fitted.bottom) + rest, kTallestClient));
    dc.SelectObject(oldFont);
    if (fitted == client)
        return;
    CRect window;
    GetWindowRect(&window);
    // Only the client size was computed, so the difference is added to the outer size and any
    // border is kept.
    SetWindowPos(nullptr, 0, 0, window.Width() + fitted.Width() - client.Width(),
                 window.Height() + fitted.Height() - client.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CenterWindow();
}

// A mode outside the table leaves both buttons visible with the template's texts.
void CVTMessageBox::SetupButtons()
{
    for (const ButtonMode& mode : kButtonModes) {
        if (mode.mode != m_nButtonMode)
            continue;
        if (mode.okLabel != nullptr)
            m_btnOK.SetWindowText(mode.okLabel);
        else
            m_btnOK.ShowWindow(SW_HIDE);
        m_btnCancel.SetWindowText(mode.cancelLabel);
        return;
    }
}

BOOL CVTMessageBox::PreTranslateMessage(MSG* pMsg)
{
    // Enter confirms only when the OK button has the focus. Anywhere else it is swallowed, so it
    // cannot trigger the dialog's default button.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) {
        if (pMsg->hwnd == m_btnOK.m_hWnd)
            OnOK();
        return TRUE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

void CVTMessageBox::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kCloseTimer) {
        // Stopped first, so the timer cannot fire again while the box is closing.
        KillTimer(kCloseTimer);
        OnOK();
    }
    CDialog::OnTimer(nIDEvent);
}

void CVTMessageBox::OnSize(UINT nType, int cx, int cy) { CDialog::OnSize(nType, cx, cy); }

void CVTMessageBox::OnOK()
{
    m_nResult = IDOK;
    CDialog::OnOK();
}

// Esc also ends here, since the dialog turns it into IDCANCEL.
void CVTMessageBox::OnCancel()
{
    m_nResult = IDCANCEL;
    CDialog::OnCancel();
}

void CVTMessageBox::OnCloseButton()
{
    m_nResult = 8;
    CDialog::OnCancel();  // not the override: the result stays 8
}

LRESULT CVTMessageBox::OnSkinPaint(WPARAM wParam, LPARAM lParam)
{
    const HDC hdc = reinterpret_cast<HDC>(wParam);
    const RECT* client = reinterpret_cast<const RECT*>(lParam);
    if (hdc == nullptr || client == nullptr)
        return 0;
    const CRect rc(*client);
    CDC* dc = CDC::FromHandle(hdc);

    // The close button is not among the layout items, so each paint moves it to the top right
    // corner.
    m_btnClose.MoveWindow(rc.right - kCloseWidth, 0, kCloseWidth, kCloseHeight, TRUE);

    CFont font;
    CreateTextFont(font);
    CFont* oldFont = dc->SelectObject(&font);

    // The text box right of the picture and above the buttons, centred on the
    // text's wrapped height; a text too tall for it moves down and is cut.
    CRect box = TextBox(rc, m_hPicture != nullptr);
    CRect measured = box;
    dc->DrawText(m_strText, &measured, DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL | DT_CENTER);
    // A 70 pixel box from 41 with 30 pixels of text gets a margin of 20 and becomes 61 to 91. With
    // 110 pixels of text the margin is -20, giving 21 to 131; that is above 30, so it moves to 56
    // to 166 and is then cut at 112 in a client 160 high.
    const int margin = (box.Height() - measured.Height()) / 2;
    box.top += margin;
    box.bottom -= margin;
    if (box.top < 30)
        box.OffsetRect(0, 35);
    if (box.bottom > rc.bottom - 48)
        box.bottom = rc.bottom - 48;
    // DT_CENTER was used for measuring only, where it does not affect the height; the lines are
    // drawn left-aligned.
    dc->DrawText(m_strText, &box, DT_WORDBREAK | DT_EDITCONTROL);

    dc->SelectObject(oldFont);
    font.DeleteObject();

    if (m_hPicture != nullptr) {
        CVantorWTS wts;
        CSize size;
        wts.GetBitmapSize(m_hPicture, size);
        // Centred and then raised by 10 to stay clear of the buttons: 160 high with a picture of
        // 48 gives 80 - 24 - 10 = 46. From x = 20 there are 70 pixels before the text box begins.
        const int top = rc.Height() / 2 - size.cy / 2 - 10;
        wts.DrawBitmap(dc, m_hPicture, CRect(CPoint(20, top), size), RGB(255, 0, 255), 255);
    }
    return 1;
}
