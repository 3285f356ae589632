/*
 * Builds a page with a colour button, three coloured labels and two panes parted by a splitter
 * bar, and can save pictures of it. The template and OnInitDialog both take their positions from
 * the constants below, so the two agree as long as those are what gets edited. Dragging the bar
 * comes back as a notification that resizes both panes. For pictures the page is created modeless,
 * grabbed once as it stands, then grabbed again with the palette open and painted on top.
 */
#include "ControlsPage.h"

#include "Overlay.h"
#include "SectionSupport.h"

// The window core's own map from a window to its widget.
#include "HostAccess.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <cstdio>

namespace gallery {
namespace {

constexpr int kPageWidth = 600;
constexpr int kPageHeight = 300;
constexpr RECT kColorRect{20, 44, 80, 68};
constexpr int kStaticTop = 120;
// Label tops are at 120, 154 and 188; each label is 24 high, which leaves 10 pixels between them.
constexpr int kStaticStep = 34;
constexpr RECT kStaticRect{20, kStaticTop, 240, kStaticTop + 24};
constexpr RECT kTopPane{300, 44, 580, 150};
// Starts 5 pixels below the top pane's bottom edge (150 to 155); that gap is where the splitter
// bar goes.
constexpr RECT kBottomPane{300, 155, 580, 280};

struct Sample {
    const char16_t* text;
    DWORD align;
    COLORREF colour;
};
// The size is tied to kStatics. An extra row fails to compile, but a missing one would leave an
// entry with a null text.
constexpr Sample kSamples[CControlsPage::kStatics] = {
    {u"活动文本颜色：", SS_LEFT, RGB(60, 60, 60)},
    {u"零售价：￥12.50", SS_RIGHT, RGB(0, 0, 165)},
    {u"库存不足", SS_CENTER, RGB(255, 0, 0)},
};

// The template's items are shown.
platform::DialogItem Item(int id, const char16_t* cls, const char16_t* text, DWORD style, const RECT& rc)
{
    return PixelItem(id, cls, text, style | WS_VISIBLE, rc);
}

platform::DialogTemplate ControlsTemplate()
{
    platform::DialogTemplate dialog = PixelTemplate(WS_POPUP | WS_CAPTION | DS_SETFONT, kPageWidth, kPageHeight);
    dialog.caption = u"小控件";
    dialog.items = {
        Item(-1, u"STATIC", u"CColorPicker", SS_LEFT, RECT{20, 16, 240, 36}),
        Item(CControlsPage::IDC_COLOR, u"BUTTON", u"", BS_OWNERDRAW | WS_TABSTOP, kColorRect),
        Item(-1, u"STATIC", u"CSkinStatic", SS_LEFT, RECT{20, 92, 240, 112}),
        Item(-1, u"STATIC", u"CSplitterControl", SS_LEFT, RECT{300, 16, 580, 36}),
        Item(CControlsPage::IDC_PANE_TOP, u"STATIC", u"上方窗格", SS_CENTER | WS_BORDER, kTopPane),
        Item(CControlsPage::IDC_PANE_BOTTOM, u"STATIC", u"下方窗格", SS_CENTER | WS_BORDER, kBottomPane),
    };
    for (int i = 0; i < CControlsPage::kStatics; ++i) {
        RECT rc = kStaticRect;
        OffsetRect(&rc, 0, i * kStaticStep);
        dialog.items.push_back(
            Item(CControlsPage::IDC_STATIC_FIRST + i, u"STATIC", kSamples[i].text, kSamples[i].align, rc));
    }
    return dialog;
}

// Runs during static initialisation. The tables it reads are constexpr, so they are ready by then.
const platform::DialogTemplateRegistrar g_controls(CControlsPage::IDD, ControlsTemplate());

} // namespace

BEGIN_MESSAGE_MAP(CControlsPage, CDialog)
ON_NOTIFY(kSplitterMoved, CControlsPage::IDC_SPLITTER, &CControlsPage::OnSplitterMoved)
END_MESSAGE_MAP()

CControlsPage::CControlsPage(CWnd* pParent) : CDialog(IDD, pParent) {}

void CControlsPage::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_COLOR, m_color);
    // The ids run from 31110 to 31112 and must match those ControlsTemplate hands out in its own
    // loop.
    for (int i = 0; i < kStatics; ++i)
        DDX_Control(pDX, IDC_STATIC_FIRST + i, m_statics[static_cast<size_t>(i)]);
}

BOOL CControlsPage::OnInitDialog()
{
    CDialog::OnInitDialog();
    PlaceItem(this, IDC_COLOR, kColorRect);
    PlaceItem(this, IDC_PANE_TOP, kTopPane);
    PlaceItem(this, IDC_PANE_BOTTOM, kBottomPane);
    m_color.SetColor(RGB(0, 102, 204));

    // The font is a member because the label is given its address, which has to stay valid after
    // this method returns.
    m_titleFont.CreateFont(14, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, u"宋体");
    for (int i = 0; i < kStatics; ++i) {
        CSkinStatic& label = m_statics[static_cast<size_t>(i)];
        RECT rc = kStaticRect;
        OffsetRect(&rc, 0, i * kStaticStep);
        label.MoveWindow(&rc, FALSE);
        label.SetTextColor(kSamples[i].colour);
        // Just the price label gets the bold font.
        if (i == 1)
            label.SetTextFont(&m_titleFont);
    }

    // Between the two panes, as the order list has it between its grids.
    const RECT bar{kTopPane.left, kTopPane.bottom, kTopPane.right, kBottomPane.top};
    // The bar has no template item, so it is created here, 280 wide and 5 high, in the gap between
    // the panes.
    m_splitter.CreateBar(WS_CHILD | WS_VISIBLE, bar, this, IDC_SPLITTER);
    m_splitter.SetOrientation(CSplitterControl::kHorizontal);
    // The limits are 74 and 250, each 30 pixels in from the outer edge of a pane, so neither pane
    // can be dragged shut.
    m_splitter.SetDragRange(kTopPane.top + 30, kBottomPane.bottom - 30);
    return TRUE;
}

void CControlsPage::OnSplitterMoved(NMHDR* pNotify, LRESULT* pResult)
{
    // The header is the start of a larger SplitterNotify. The cast holds because the message map
    // sends just kSplitterMoved from IDC_SPLITTER here.
    const auto* moved = reinterpret_cast<const SplitterNotify*>(pNotify);
    // The panes get opposite changes: with a delta of 10 the top one grows by 10 and the bottom
    // one shrinks by 10, so together they keep their height.
    CSplitterControl::ResizeHeight(GetDlgItem(IDC_PANE_TOP), moved->delta, 3);
    CSplitterControl::ResizeHeight(GetDlgItem(IDC_PANE_BOTTOM), -moved->delta, 4);
    *pResult = 0;
}

HWND CControlsPage::OpenPalette()
{
    // The release that follows a press on the button leaves the palette open: it is not sent.
    m_color.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    // SendMessage returns after the press has been handled, so the palette can be asked for at
    // once. Callers should expect a null handle, as ShootControlsPage does.
    return m_color.GetPaletteWindow();
}

void ShowControlsPage()
{
    CControlsPage page;
    page.DoModal();
}

bool ShootControlsPage(const QString& dir)
{
    CControlsPage page;
    if (!page.Create(CControlsPage::IDD, nullptr))
        return false;
    page.ShowWindow(SW_SHOW);
    Settle();
    QWidget* widget = platform::ui::WidgetOfWindow(page.m_hWnd);
    if (widget == nullptr)
        return false;
    const QDir into(dir);
    // This result is kept and joined with the second picture's below, so one failure makes the
    // whole run report false.
    bool saved = widget->grab().save(into.filePath(QStringLiteral("controls.png")), "PNG");
    HWND palette = page.OpenPalette();
    Settle();
    QImage picture = widget->grab().toImage();
    {
        // The inner block ends the painter before the image is saved; an image should not be
        // written while a painter is still active on it.
        QPainter painter(&picture);
        if (palette)
            DrawOver(painter, page.m_hWnd, palette);
    }
    // A missing palette skips the second file and counts as failure. The first result is tested
    // last, so the second picture is still written when the first could not be.
    saved = palette && picture.save(into.filePath(QStringLiteral("controls_palette.png")), "PNG") && saved;
    if (!saved)
        std::fprintf(stderr, "gallery: could not write the controls pictures into %s\n", qPrintable(dir));
    page.DestroyWindow();
    return saved;
}

} // namespace gallery
