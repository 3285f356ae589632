/*
 * Builds a dialog of sample edit boxes from constant tables, one row per control class and one
 * column per state, and shows it modally or has pictures of it saved. The tables feed both the
 * dialog template, registered during static initialisation, and the labels OnSkinPaint draws.
 * EditId ties the parts together: the template creates a plain edit under each id, DoDataExchange
 * binds a member object to it, and the SetUp methods then put single columns into their states by
 * index. That binding happens inside the base OnInitDialog, so the set-up has to follow it.
 */
#include "EditsPage.h"

#include <Widgetry/SkinSubWindow.h>

#include <QDir>

namespace gallery {
namespace {

// One row per control, one column per state; ids 30510 + 10 * row + column.
enum Row { kSkinRow, kDigitRow, kNumberRow, kMyRow, kRows };

constexpr int kLeft = 120;  // the first column, in pixels; the row names stand left of it
constexpr int kTop = 64;
// A step of 134 leaves 12 pixels between edits 122 wide; the row step of 56 leaves 34 below an
// edit, where the next row's captions go.
constexpr int kColumnStep = 134;
constexpr int kRowStep = 56;
constexpr int kEditWidth = 122;
constexpr int kEditHeight = 22;

// The template is written in dialog units; the page is laid out in pixels.
constexpr int Dx(int px) { return px * 4 / 6; }
// This takes the dialog's base units as 6 by 13 pixels. Integer division drops the remainder, so
// Dy(64) = 512 / 13 = 39 units, which is about 63 pixels again; edits can sit a pixel or so off
// the labels drawn at pixel positions.
constexpr int Dy(int px) { return px * 8 / 13; }

// EditId(kNumberRow, 1) is 30510 + 20 + 1 = 30531. A row has room for ten columns before its ids
// run into the next row's.
constexpr int EditId(int row, int column) { return 30510 + 10 * row + column; }

struct Sample {
    const char16_t* state;  // the column's caption, drawn above the edit
    const char16_t* text;
    DWORD style;
    DWORD exStyle;
};

constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_TABSTOP | WS_VISIBLE;

// The order counts: the set-up code addresses these by index (1 hover, 2 focus, 3 disabled, 4 cue
// text, 5 rounded), so a moved entry would put its caption over an edit in another state.
constexpr Sample kSkinSamples[CEditsPage::kSkinEdits] = {
    {u"正常", u"商品名称", kEdit, WS_EX_CLIENTEDGE},       {u"悬停", u"商品名称", kEdit, WS_EX_CLIENTEDGE},
    {u"焦点", u"正在输入", kEdit, WS_EX_CLIENTEDGE},       {u"禁用", u"不可修改", kEdit, WS_EX_CLIENTEDGE},
    {u"提示文字", u"", kEdit, WS_EX_CLIENTEDGE},           {u"圆角", u"圆角边框", kEdit, WS_EX_CLIENTEDGE},
};
constexpr Sample kDigitSamples[CEditsPage::kDigitEdits] = {
    {u"正常", u"12.50", kEdit | ES_NUMBER, WS_EX_CLIENTEDGE},
    {u"悬停", u"3.00", kEdit | ES_NUMBER, WS_EX_CLIENTEDGE},
    {u"禁用", u"0.00", kEdit | ES_NUMBER, WS_EX_CLIENTEDGE},
};
constexpr Sample kNumberSamples[CEditsPage::kNumberEdits] = {
    {u"正常", u"123.45", kEdit, WS_EX_CLIENTEDGE},
    {u"焦点（全选）", u"88.80", kEdit, WS_EX_CLIENTEDGE},
    {u"禁用", u"0", kEdit, WS_EX_CLIENTEDGE},
    {u"空", u"", kEdit, WS_EX_CLIENTEDGE},
};
// These have no WS_EX_CLIENTEDGE, unlike the samples of the other rows.
constexpr Sample kMySamples[CEditsPage::kMyEdits] = {
    {u"提示文字", u"", kEdit, 0},
    {u"文字", u"苹果 500g", kEdit, 0},
    {u"密码", u"secret", kEdit | ES_PASSWORD, 0},
    {u"下划线", u"下划线模式", kEdit | WS_BORDER, 0},
};

struct RowSamples {
    const char16_t* name;
    const Sample* samples;
    int count;
};

// Indexed by Row, so the entries must stay in the order of that enum.
constexpr RowSamples kRowSamples[kRows] = {
    {u"CSkinEdit", kSkinSamples, CEditsPage::kSkinEdits},
    {u"CSkinEdit 数字", kDigitSamples, CEditsPage::kDigitEdits},
    {u"CNumberEdit", kNumberSamples, CEditsPage::kNumberEdits},
    {u"CMyEdit", kMySamples, CEditsPage::kMyEdits},
};

constexpr int ColumnX(int column) { return kLeft + column * kColumnStep; }
constexpr int RowY(int row) { return kTop + row * kRowStep; }

platform::DialogTemplate EditsTemplate()
{
    platform::DialogTemplate dialog;
    dialog.style = WS_POPUP | DS_SETFONT;
    // The skinned edits form the longest row and set the width: 120 + 6 * 134 + 10 = 934 pixels,
    // or 622 units.
    dialog.cx = Dx(ColumnX(CEditsPage::kSkinEdits) + 10);
    dialog.cy = Dy(RowY(kRows) + 10);
    dialog.caption = u"编辑框";
    dialog.fontName = u"System";
    dialog.fontSize = 10;
    for (int row = 0; row < kRows; ++row) {
        const RowSamples& r = kRowSamples[row];
        for (int column = 0; column < r.count; ++column) {
            const Sample& s = r.samples[column];
            dialog.items.push_back({EditId(row, column), u"EDIT", s.text, s.style, s.exStyle, Dx(ColumnX(column)),
                                    Dy(RowY(row)), Dx(kEditWidth), Dy(kEditHeight)});
        }
    }
    return dialog;
}

// The registrar runs before main, and its template has to be in place before a CEditsPage is
// created with this IDD.
const platform::DialogTemplateRegistrar g_edits(CEditsPage::IDD, EditsTemplate());

} // namespace

BEGIN_MESSAGE_MAP(CPinnedSkinEdit, CSkinEdit)
    ON_WM_NCPAINT()
END_MESSAGE_MAP()

void CPinnedSkinEdit::OnNcPaint()
{
    // The values are forced before each frame paint and not once in PinHover, so whatever the base
    // class did to them since the last paint does not show.
    if (m_bPinned) {
        m_nHover = 1;
        m_nFadeStep = 255;
    }
    CSkinEdit::OnNcPaint();
}

BEGIN_MESSAGE_MAP(CEditsPage, CDialog)
    ON_MESSAGE(WM_SKINPAINT, &CEditsPage::OnSkinPaint)
END_MESSAGE_MAP()

CEditsPage::CEditsPage(CWnd* pParent) : CDialog(IDD, pParent) {}

void CEditsPage::DoDataExchange(CDataExchange* pDX)
{
    // CDialog::OnInitDialog calls this through UpdateData; DDX_Control then subclasses each
    // template edit, after which the members can be used as windows.
    CDialog::DoDataExchange(pDX);
    for (int i = 0; i < kSkinEdits; ++i)
        DDX_Control(pDX, EditId(kSkinRow, i), m_skinEdits[static_cast<size_t>(i)]);
    for (int i = 0; i < kDigitEdits; ++i)
        DDX_Control(pDX, EditId(kDigitRow, i), m_digitEdits[static_cast<size_t>(i)]);
    for (int i = 0; i < kNumberEdits; ++i)
        DDX_Control(pDX, EditId(kNumberRow, i), m_numberEdits[static_cast<size_t>(i)]);
    for (int i = 0; i < kMyEdits; ++i)
        DDX_Control(pDX, EditId(kMyRow, i), m_myEdits[static_cast<size_t>(i)]);
}

BOOL CEditsPage::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetUpSkinEdits();
    SetUpNumberEdits();
    SetUpMyEdits();
    CSkinSubWindow::SubclassWindow(m_hWnd, 1, 0);
    m_skinEdits[2].SetFocus();
    // The sample text has four characters, so this puts the caret behind the last one with nothing
    // selected.
    m_skinEdits[2].SetSel(4, 4);
    // FALSE tells the dialog manager that the focus was set here; TRUE would move it to the first
    // tab stop.
    return FALSE;
}

void CEditsPage::SetUpSkinEdits()
{
    m_skinEdits[1].PinHover();
    m_skinEdits[3].EnableWindow(FALSE);
    m_skinEdits[4].SetTips(u"输入货品名称或拼音首字母");
    m_skinEdits[5].SetBorderStyles(RGB(149, 149, 149), RGB(87, 199, 255), 1);
    for (CSkinEdit& edit : m_skinEdits)
        edit.SetTextLengLimit(100);
    m_digitEdits[1].PinHover();
    m_digitEdits[2].EnableWindow(FALSE);
}

void CEditsPage::SetUpNumberEdits()
{
    // Column 1 is not given its focus state here; ShootEditsPage focuses it for the second
    // picture.
    for (CNumberEdit& edit : m_numberEdits) {
        edit.SetIntegerDigits(9);
        edit.SetDecimalDigits(2);
    }
    m_numberEdits[2].EnableWindow(FALSE);
}

void CEditsPage::SetUpMyEdits()
{
    m_myEdits[0].SetTips(u"输入货品或拼音首字母");
    m_myEdits[3].SetUnderline(1);
}

LRESULT CEditsPage::OnSkinPaint(WPARAM wParam, LPARAM)
{
    CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
    CFont font;
    font.CreateFont(12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, u"宋体");
    CFont* old = dc->SelectObject(&font);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(RGB(60, 60, 60));
    for (int row = 0; row < kRows; ++row) {
        const RowSamples& r = kRowSamples[row];
        // Labels use the same pixel grid as the template: for row 1 the name stands at y 120 to
        // 142 and the captions at 102 to 118, just above the edits.
        CRect name(8, RowY(row), kLeft - 6, RowY(row) + kEditHeight);
        dc->DrawText(r.name, &name, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
        for (int column = 0; column < r.count; ++column) {
            CRect state(ColumnX(column), RowY(row) - 18, ColumnX(column) + kEditWidth, RowY(row) - 2);
            dc->DrawText(r.samples[column].state, &state, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
        }
    }
    // The local font must be deselected before its destructor runs, since GDI does not delete an
    // object still selected into a device context.
    dc->SelectObject(old);
    return 1;
}

void ShowEditsPage()
{
    CEditsPage page;
    page.DoModal();
}

bool ShootEditsPage(const QString& dir, bool (*save)(HWND hwnd, const QString& file))
{
    CEditsPage page;
    if (!page.Create(CEditsPage::IDD, nullptr))
        return false;
    // The template has no WS_VISIBLE, so a page made with Create stays hidden until this call.
    page.ShowWindow(SW_SHOW);
    bool saved = save(page.m_hWnd, QDir(dir).filePath(QStringLiteral("edits.png")));
    // An edit shows its selection only while it has the focus: the number
    // edit's focus sample gets a picture of its own.
    ::SetFocus(::GetDlgItem(page.m_hWnd, EditId(kNumberRow, 1)));
    // The save call stands before "&& saved" so that the second picture is written even when the
    // first one failed.
    saved = save(page.m_hWnd, QDir(dir).filePath(QStringLiteral("edits_number_focus.png"))) && saved;
    page.DestroyWindow();
    return saved;
}

} // namespace gallery
