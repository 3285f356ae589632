/*
 * Shows combo boxes in four states, one with icons, and two auto-complete edits, and can write the
 * page with its open lists to a PNG. The template holds the four plain combo boxes and the edits;
 * the icon combo box is created in code. OnInitDialog fills the controls but leaves the lists
 * closed, since DropLists opens them once the page is on screen. ShootListsPage therefore keeps a
 * fixed order: create, show, drop, grab the page, then paint the popups over it.
 */
#include "ListsPage.h"

#include "Overlay.h"

// The window core's own map from a window to its widget, for the picture of
// the combo boxes' drop-down popups.
#include "HostAccess.h"

#include <Widgetry/SkinSubWindow.h>
#include <Widgetry/VantorWTS.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <cstdint>
#include <cstdio>
#include <vector>

namespace gallery {
namespace {

constexpr int kFirstCombo = 30810;
constexpr int kTypedId = 30820;
constexpr int kEmptyId = 30821;
constexpr UINT kIconComboId = 30830;
// Positions in m_combos, matching the captions in kComboStates; position 0 is the plain state.
constexpr int kHovered = 1;
constexpr int kDropped = 2;
constexpr int kDisabled = 3;

constexpr int kComboTop = 88;
constexpr int kComboLeft = 20;
constexpr int kComboStep = 150;
constexpr int kComboWidth = 130;
constexpr int kEditTop = 330;
// The template's combo boxes end at 20 + 3 * 150 + 130 = 600, so this one starts 20 pixels after
// them. The height of 200 includes the dropped list, as usual for a combo box.
constexpr RECT kIconComboRect{620, kComboTop, 760, kComboTop + 200};

// The template is written in dialog units; the page is laid out in pixels.
constexpr int Dx(int px) { return px * 4 / 6; }
// Fractions are cut off: Dy(88) is 704 / 13 = 54 units, which is 87.75 pixels.
constexpr int Dy(int px) { return px * 8 / 13; }

constexpr const char16_t* kComboStates[CListsPage::kCombos] = {u"正常", u"悬停", u"展开", u"禁用"};
constexpr const char16_t* kEntries[] = {u"现金", u"银行卡", u"微信支付", u"支付宝", u"会员储值"};
// As the main window fills its product search: code | name | initials.
constexpr const char16_t* kProducts[] = {u"P001|苹果|pg",      u"P002|苹果汁|pgz", u"P003|红富士苹果|hfspg",
                                         u"B001|香蕉|xj",      u"B002|芭蕉|bj",    u"P004|苹果醋|pgc",
                                         u"G001|葡萄|pt"};

struct Title {
    const char16_t* text;
    int x;
    int y;
};

// Drawn at 44, above the state captions, which stand at kComboTop - 20 = 68.
constexpr Title kTitles[] = {
    {u"CSkinComboBox", kComboLeft, 44},
    {u"自绘列表（图标）", kIconComboRect.left, 44},
    {u"CACEdit：输入“苹”之后", kComboLeft, kEditTop - 40},
    {u"CACEdit：空白时的提示文字", 320, kEditTop - 40},
};

platform::DialogTemplate ListsTemplate()
{
    platform::DialogTemplate dialog;
    dialog.style = WS_POPUP | DS_SETFONT;
    dialog.cx = Dx(800);
    dialog.cy = Dy(520);
    dialog.caption = u"下拉框与自动完成";
    dialog.fontName = u"System";
    dialog.fontSize = 10;
    constexpr DWORD kCombo = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE;
    for (int i = 0; i < CListsPage::kCombos; ++i)
        dialog.items.push_back({kFirstCombo + i, u"COMBOBOX", u"", kCombo, 0, Dx(kComboLeft + i * kComboStep),
                                Dy(kComboTop), Dx(kComboWidth), Dy(160)});
    constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_TABSTOP | WS_VISIBLE;
    dialog.items.push_back(
        {kTypedId, u"EDIT", u"", kEdit, WS_EX_CLIENTEDGE, Dx(kComboLeft), Dy(kEditTop), Dx(240), Dy(24)});
    dialog.items.push_back({kEmptyId, u"EDIT", u"", kEdit, WS_EX_CLIENTEDGE, Dx(320), Dy(kEditTop), Dx(240), Dy(24)});
    return dialog;
}

// Built from constants alone, so it does not depend on the order in which other files' static
// objects are initialised.
const platform::DialogTemplateRegistrar g_lists(CListsPage::IDD, ListsTemplate());

CString SkinPath(const char16_t* name)
{
    CVantorWTS wts;
    return wts.GetWorkPath(0) + u"\\Skin2\\" + name;
}

// A 16 x 16 square of one colour, for the icon list.
void AddSquare(CImageList& list, COLORREF colour)
{
    // Red and blue change places here, as a COLORREF has red in the lowest byte and the pixel has
    // blue.
    const std::uint32_t argb = 0xFF000000u | (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
    std::vector<std::uint32_t> bits(16 * 16, argb);
    for (int i = 0; i < 16; ++i) {  // a lighter frame, so the squares read as icons
        // First and last row, then first and last column: for i = 3 that is pixels 3 and 243, then
        // 48 and 63.
        bits[static_cast<std::size_t>(i)] = bits[static_cast<std::size_t>(15 * 16 + i)] = 0xFFFFFFFFu;
        bits[static_cast<std::size_t>(i * 16)] = bits[static_cast<std::size_t>(i * 16 + 15)] = 0xFFFFFFFFu;
    }
    CBitmap bitmap;
    bitmap.CreateBitmap(16, 16, 1, 32, bits.data());
    // Pixels in the mask colour turn transparent; neither the white frame nor the four fills use
    // it. The list keeps its own copy, so the local bitmap may go.
    list.Add(&bitmap, RGB(255, 0, 255));
}

} // namespace

BEGIN_MESSAGE_MAP(CListsPage, CDialog)
    ON_MESSAGE(WM_SKINPAINT, &CListsPage::OnSkinPaint)
END_MESSAGE_MAP()

CListsPage::CListsPage(CWnd* pParent) : CDialog(IDD, pParent) {}

// Binds what the template made. The icon combo box is missing here because SetUpOwnerDrawn creates
// its window.
void CListsPage::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    for (int i = 0; i < kCombos; ++i)
        DDX_Control(pDX, kFirstCombo + i, m_combos[static_cast<size_t>(i)]);
    DDX_Control(pDX, kTypedId, m_typed);
    DDX_Control(pDX, kEmptyId, m_empty);
}

BOOL CListsPage::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetUpCombos();
    SetUpOwnerDrawn();
    SetUpAutoComplete(m_typed);
    SetUpAutoComplete(m_empty);
    CSkinSubWindow::SubclassWindow(m_hWnd, 1, 0);
    return TRUE;
}

// Each box gets the same look, entries and selection; two of the states are set afterwards. The
// box at kDropped stays closed until DropLists.
void CListsPage::SetUpCombos()
{
    for (CPinnedCombo& combo : m_combos) {
        combo.SetCombBoxSytle(SkinPath(u"dropdown.bmp"), SkinPath(u"dropdown_on.bmp"), RGB(178, 178, 178));
        for (const char16_t* entry : kEntries)
            combo.AddString(entry, 0);
        combo.SetCurSel(0);
    }
    m_combos[kHovered].PinHover();
    m_combos[kDisabled].EnableWindow(FALSE);
}

void CListsPage::SetUpOwnerDrawn()
{
    // Room for the four squares added below, growing by one if more follow.
    m_icons.Create(16, 16, ILC_COLOR32 | ILC_MASK, 4, 1);
    for (COLORREF colour : {RGB(230, 90, 60), RGB(60, 160, 90), RGB(60, 120, 220), RGB(220, 170, 40)})
        AddSquare(m_icons, colour);
    m_iconCombo.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST, kIconComboRect, this,
                       kIconComboId);
    m_iconCombo.SetCombBoxSytle(SkinPath(u"login\\下拉箭头\\dropdown.bmp"),
                                SkinPath(u"login\\下拉箭头\\dropdown_on.bmp"), RGB(113, 174, 231));
    m_iconCombo.SetImageList(&m_icons, 16);
    int image = 0;
    for (const char16_t* entry : kEntries)
        m_iconCombo.AddString(entry, image++ % 4);
    m_iconCombo.SetCurSel(1);
}

// Both edits are prepared alike; the typing in DropLists makes the difference between them.
void CListsPage::SetUpAutoComplete(CACEdit& edit)
{
    edit.Init(u"输入货品名称或拼音首字母");
    edit.SetMode(ACEDIT_MODE_FIELDS);
    edit.SetSeparator(u"\\", 0);
    for (const char16_t* product : kProducts)
        edit.AddSearchString(product);
}

// Brings about the states that need a visible page: a typed character and two open lists.
void CListsPage::DropLists()
{
    m_typed.SetFocus();
    // Sent, not posted, so the edit has handled the character before the lists open. Four of the
    // seven products have it in their names.
    m_typed.SendMessage(WM_CHAR, u'苹', 0);
    m_combos[kDropped].ShowDropDown(TRUE);
    m_iconCombo.ShowDropDown(TRUE);
    m_iconCombo.SetCurSel(1);
}

// Gives the popups in painting order, the plain box's before the icon box's. A box without a list
// window is left out, so the result may be empty.
std::vector<HWND> CListsPage::DroppedLists() const
{
    std::vector<HWND> lists;
    for (HWND list : {m_combos[kDropped].DroppedList(), m_iconCombo.DroppedList()})
        if (list != nullptr)
            lists.push_back(list);
    return lists;
}

LRESULT CListsPage::OnSkinPaint(WPARAM wParam, LPARAM)
{
    CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
    CFont font;
    font.CreateFont(12, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, u"宋体");
    // The old font goes back in before the return, because the local one is deleted there.
    CFont* old = dc->SelectObject(&font);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(RGB(60, 60, 60));
    for (const Title& title : kTitles)
        dc->TextOut(title.x, title.y, title.text);
    // Uses the same left edge and step as the template, so a caption stays over its box when the
    // spacing changes.
    for (int i = 0; i < kCombos; ++i)
        dc->TextOut(kComboLeft + i * kComboStep, kComboTop - 20, kComboStates[i]);
    dc->SelectObject(old);
    return 1;
}

void ShowListsPage()
{
    CListsPage page;
    page.DoModal();
}

// Writes the picture itself instead of taking a writer, since it has to combine several windows.
// False means that the page or its widget was not to be had, or that the file could not be
// written.
bool ShootListsPage(const QString& dir)
{
    CListsPage page;
    if (!page.Create(CListsPage::IDD, nullptr))
        return false;
    page.ShowWindow(SW_SHOW);
    Settle();
    page.DropLists();
    Settle();
    QWidget* widget = platform::ui::WidgetOfWindow(page.m_hWnd);
    if (widget == nullptr)
        return false;
    QImage picture = widget->grab().toImage();
    // The combo boxes' lists are popups of their own: laid over the page where they show.
    QPainter painter(&picture);
    // Both rectangles are in screen coordinates, so their difference is the place in the picture:
    // a page at (100, 50) and a popup at (420, 160) give (320, 110). What reaches beyond the page
    // is cut off.
    CRect pageRect;
    page.GetWindowRect(&pageRect);
    for (HWND popup : page.DroppedLists()) {
        QWidget* list = platform::ui::WidgetOfWindow(popup);
        if (list == nullptr)
            continue;
        CRect at;
        ::GetWindowRect(popup, &at);
        painter.drawPixmap(at.left - pageRect.left, at.top - pageRect.top, list->grab());
    }
    // The painter must let go of the image before it is saved.
    painter.end();
    const QString file = QDir(dir).filePath(QStringLiteral("lists.png"));
    // save makes no directories, so dir has to exist; otherwise it returns false and the path is
    // printed.
    const bool saved = picture.save(file, "PNG");
    if (!saved)
        std::fprintf(stderr, "gallery: could not write %s\n", qPrintable(file));
    page.DestroyWindow();
    return saved;
}

} // namespace gallery
