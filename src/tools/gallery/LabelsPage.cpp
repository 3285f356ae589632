/*
 * Lays out labels, icon panels and animated pictures on one page, with hover and press states held
 * so that a still picture can show them. The labels and pictures come from a template registered
 * during static initialisation and are bound to members in DoDataExchange, which the base
 * OnInitDialog triggers; the two panels are created in code afterwards. The headings are no
 * controls but text drawn in OnSkinPaint. Places are kept in pixels in the tables at the top, and
 * only the template converts them to dialog units.
 */
#include "LabelsPage.h"

#include <Widgetry/SkinSubWindow.h>
#include <Widgetry/VantorWTS.h>

#include <QDir>

namespace gallery {
namespace {

// Controls in a group are numbered upwards from these, so the progress bars have ten ids before
// they would run into the texts.
constexpr int kFirstProgress = 30710;
constexpr int kFirstText = 30720;
constexpr int kLoadingId = 30740;
constexpr int kBusyId = 30741;
constexpr UINT kPanelId = 30750;
constexpr UINT kManagedId = 30751;

constexpr int kLeft = 20;      // the labels' column, in pixels
constexpr int kRight = 290;    // the panels' column
constexpr int kLabelWidth = 230;

// The template is written in dialog units; the page is laid out in pixels.
constexpr int Dx(int px) { return px * 4 / 6; }
// Turns pixels into units for a font cell of 6 by 13 pixels, cutting the fraction off: Dx(20) is
// 80 / 6 = 13 units, or 19.5 pixels, so a control may sit a pixel off its table value.
constexpr int Dy(int px) { return px * 8 / 13; }

struct TextSample {
    const char16_t* text;
    int top;
    int height;
};

// In the order of CLabelsPage::m_texts.
constexpr TextSample kTextSamples[CLabelsPage::kTexts] = {
    {u"普通文字（黑色）", 190, 18},
    {u"红色 RGB(255,0,0)", 212, 18},
    {u"绿色 RGB(0,255,0)", 234, 18},
    {u"灰色 RGB(120,120,120)", 256, 18},
    {u"右对齐：", 278, 18},
    {u"必填项（左侧标记）", 300, 18},
    {u"链接（悬停）", 322, 18},
    {u"多行文字：这一段文字较长，在标签的宽度处自动换行。", 346, 30},
    {u"分组框", 400, 60},
};

constexpr int kProgressTop = 60;
// Bars start at 60, 88 and 116 and are 20 high, so the last ends at 136, clear of the heading at
// 170.
constexpr int kProgressStep = 28;
// The panels' rectangles go to Create as they are, in pixels, without Dx and Dy.
constexpr RECT kPanelRect{kRight, 60, kRight + 470, 200};
constexpr RECT kManagedRect{kRight, 240, kRight + 470, 380};
constexpr POINT kLoadingAt{kRight, 420};
constexpr POINT kBusyAt{kRight + 70, 420};

struct Title {
    const char16_t* text;
    int x;
    int y;
};

// A heading stands 20 pixels above the group it names, so moving a group means changing its
// heading here as well.
constexpr Title kTitles[] = {
    {u"进度（0、一半、完成）", kLeft, 40},        {u"文字与颜色", kLeft, 170},
    {u"图标面板（悬停、按下、热门、新）", kRight, 40}, {u"图标面板：管理模式", kRight, 220},
    {u"动画", kRight, 400},
};

platform::DialogTemplate LabelsTemplate()
{
    platform::DialogTemplate dialog;
    dialog.style = WS_POPUP | DS_SETFONT;
    dialog.cx = Dx(780);
    dialog.cy = Dy(540);
    dialog.caption = u"标签与图标面板";
    dialog.fontName = u"System";
    dialog.fontSize = 10;
    constexpr DWORD kStatic = SS_LEFT | WS_VISIBLE;
    for (int i = 0; i < CLabelsPage::kProgress; ++i)
        dialog.items.push_back({kFirstProgress + i, u"STATIC", u"", kStatic, 0, Dx(kLeft),
                                Dy(kProgressTop + i * kProgressStep), Dx(kLabelWidth), Dy(20)});
    for (int i = 0; i < CLabelsPage::kTexts; ++i) {
        const TextSample& s = kTextSamples[i];
        dialog.items.push_back(
            {kFirstText + i, u"STATIC", s.text, kStatic, 0, Dx(kLeft), Dy(s.top), Dx(kLabelWidth), Dy(s.height)});
    }
    dialog.items.push_back({kLoadingId, u"STATIC", u"", kStatic, 0, Dx(kLoadingAt.x), Dy(kLoadingAt.y), Dx(40),
                            Dy(24)});
    dialog.items.push_back({kBusyId, u"STATIC", u"", kStatic, 0, Dx(kBusyAt.x), Dy(kBusyAt.y), Dx(40), Dy(24)});
    return dialog;
}

// The id is the one the constructor and Create use to find the template.
const platform::DialogTemplateRegistrar g_labels(CLabelsPage::IDD, LabelsTemplate());

CString SkinPath(const char16_t* name)
{
    CVantorWTS wts;
    return wts.GetWorkPath(0) + u"\\Skin2\\" + name;
}

} // namespace

BEGIN_MESSAGE_MAP(CLabelsPage, CDialog)
    ON_MESSAGE(WM_SKINPAINT, &CLabelsPage::OnSkinPaint)
END_MESSAGE_MAP()

CLabelsPage::CLabelsPage(CWnd* pParent) : CDialog(IDD, pParent) {}

// The ids are computed as in LabelsTemplate, so the two loops there and here must keep the same
// starts and counts.
void CLabelsPage::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    for (int i = 0; i < kProgress; ++i)
        DDX_Control(pDX, kFirstProgress + i, m_progress[static_cast<size_t>(i)]);
    for (int i = 0; i < kTexts; ++i)
        DDX_Control(pDX, kFirstText + i, m_texts[static_cast<size_t>(i)]);
    DDX_Control(pDX, kLoadingId, m_loading);
    DDX_Control(pDX, kBusyId, m_busy);
}

// The base call has to come first: until it has run, the members have no windows behind them to
// style.
BOOL CLabelsPage::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetUpLabels();
    SetUpPanels();
    SetUpAnimations();
    CSkinSubWindow::SubclassWindow(m_hWnd, 1, 0);
    return TRUE;
}

void CLabelsPage::SetUpLabels()
{
    constexpr int kPositions[kProgress] = {0, 50, 100};
    for (int i = 0; i < kProgress; ++i) {
        CMyStatic& bar = m_progress[static_cast<size_t>(i)];
        bar.SetStyle(2, u"下载");
        bar.SetProgressStyle(RGB(120, 120, 120));
        bar.SetPos(kPositions[i]);
    }
    // The indexes follow kTextSamples. Entry 0 is left alone and shows the label's default look.
    m_texts[1].SetTextColor(RGB(255, 0, 0));
    m_texts[2].SetTextColor(RGB(0, 255, 0));
    m_texts[3].SetTextColor(RGB(120, 120, 120));
    m_texts[4].SetAlignRight(TRUE);
    m_texts[5].SetTextNoNULL(TRUE);
    m_texts[6].SetHyLink(u"https://127.0.0.1/");
    m_texts[6].PinHover();
    m_texts[7].EnableMulLine(TRUE);
    m_texts[7].SetTextColor(RGB(60, 60, 60));
    m_texts[8].SetGroupBoxStyle(RGB(40, 55, 100), 0, RGB(140, 160, 200), TRUE);
}

void CLabelsPage::SetUpPanels()
{
    m_panel.Create(kPanelRect, this, kPanelId);
    m_panel.AddItem(u"店铺管理", u"F1", SkinPath(u"FunIcon\\店铺管理.png"), CORELIST_HOT);
    m_panel.AddItem(u"网店管理", u"F2", SkinPath(u"FunIcon\\网店管理.png"), CORELIST_NEW);
    m_panel.AddItem(u"应用中心", u"F3", SkinPath(u"FunIcon\\应用中心.png"), 0);
    m_panel.AddItem(u"店铺体检", u"F4", SkinPath(u"FunIcon\\店铺体检.png"), 0);
    // Comes after the last AddItem, since the tiles are looked up by position: 应用中心 is held as
    // hovered and 店铺体检 as pressed.
    m_panel.Pin(3, 4);

    m_managed.Create(kManagedRect, this, kManagedId);
    m_managed.AddItem(u"店铺管理", u"F1", SkinPath(u"FunIcon\\店铺管理.png"), 0);
    m_managed.AddItem(u"网店管理", u"F2", SkinPath(u"FunIcon\\网店管理.png"), 0);
    m_managed.AddItem(u"系统设置", u"F5", SkinPath(u"FunIcon\\系统设置.png"), CORELIST_SYSTEM);
    m_managed.AddItem(u"应用中心", u"F3", SkinPath(u"FunIcon\\应用中心.png"), 0);
    m_managed.UserManagerApplicationEnter(1);
    // Marks the second tile, 网店管理. The pointer is used unchecked, so the panel must hold at least
    // two items by now.
    m_managed.GetItem(2)->bMarked = 1;
    m_managed.Pin(3, 0);
}

void CLabelsPage::SetUpAnimations()
{
    // A picture that does not load is skipped by itself; the other one and the rest of the page
    // still come up.
    if (m_loading.Load(SkinPath(u"SetCenter\\setcenter_loading.gif"))) {
        m_loading.Draw();
        // A COLORREF written as a number has blue first: this is RGB(241, 244, 253), a very light
        // blue.
        m_loading.SetBkColor(0xFDF4F1);
    }
    if (m_busy.Load(SkinPath(u"uploadnet\\yy.gif"))) {
        m_busy.Draw();
        m_busy.SetBkColor(RGB(255, 255, 255));
    }
}

// Draws the headings into the device context that arrives in wParam, which belongs to the sender
// and is not released here.
LRESULT CLabelsPage::OnSkinPaint(WPARAM wParam, LPARAM)
{
    CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
    CFont font;
    font.CreateFont(12, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, u"宋体");
    CFont* old = dc->SelectObject(&font);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(RGB(60, 60, 60));
    for (const Title& title : kTitles)
        dc->TextOut(title.x, title.y, title.text);
    // The font is a local object, so it must be out of the context before its destructor deletes
    // it.
    dc->SelectObject(old);
    return 1;
}

void ShowLabelsPage()
{
    CLabelsPage page;
    page.DoModal();
}

// Create runs OnInitDialog before it returns, so the page is fully set up when it is shown. The
// window is destroyed whether or not the writer succeeded.
bool ShootLabelsPage(const QString& dir, bool (*save)(HWND hwnd, const QString& file))
{
    CLabelsPage page;
    if (!page.Create(CLabelsPage::IDD, nullptr))
        return false;
    page.ShowWindow(SW_SHOW);
    const bool saved = save(page.m_hWnd, QDir(dir).filePath(QStringLiteral("labels.png")));
    page.DestroyWindow();
    return saved;
}

} // namespace gallery
