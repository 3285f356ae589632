/*
 * Shows four classes of skinned button in five states each, with the labels painted by the dialog
 * itself. Hover and pressed are held by pins, while disabled, checked and focused are real control
 * states set after the base OnInitDialog has bound the members. Two messages then drive the
 * painting: OnSkinPaint places the labels around the controls' actual positions, and OnPaintBack
 * copies the dialog's own pixels into a button that asks for its background.
 */
#include "GalleryDialog.h"

#include "BoxTour.h"

#include <Widgetry/SkinSubWindow.h>
#include <Widgetry/VantorWTS.h>

namespace gallery {
namespace {

// The index is the column, so the order must agree with kHover to kChecked below.
constexpr const char16_t* kStateNames[kStates] = {u"正常", u"悬停", u"按下", u"禁用", u"选中"};
constexpr const char16_t* kRowNames[] = {u"CSkinBtn", u"CSkinButton", u"CGrapChexBox", u"CGrapRadioBox"};
constexpr int kHover = 1;
constexpr int kPressed = 2;
constexpr int kDisabled = 3;
constexpr int kChecked = 4;

// Columns 0, 3 and 4 get no pin: normal needs none, and the last two are produced by EnableWindow
// and by a check or the focus.
Pin PinOf(int column)
{
    return column == kHover ? Pin::Hover : column == kPressed ? Pin::Pressed : Pin::None;
}

CString WorkPath()
{
    CVantorWTS wts;
    return wts.GetWorkPath(0);
}

} // namespace

BEGIN_MESSAGE_MAP(CGalleryDlg, CDialog)
    ON_MESSAGE(WM_SKINPAINT, &CGalleryDlg::OnSkinPaint)
    ON_MESSAGE(WM_SKINBUTTON_PAINTBACK, &CGalleryDlg::OnPaintBack)
    ON_BN_CLICKED(CGalleryDlg::IDC_TOUR, &CGalleryDlg::OnTour)
END_MESSAGE_MAP()

CGalleryDlg::CGalleryDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

void CGalleryDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // The row numbers 0 to 3 follow the order of kRowNames, which OnSkinPaint uses to label the
    // same rows.
    for (int column = 0; column < kStates; ++column) {
        DDX_Control(pDX, ControlId(0, column), m_skinBtns[column]);
        DDX_Control(pDX, ControlId(1, column), m_skinButtons[column]);
        DDX_Control(pDX, ControlId(2, column), m_checkBoxes[column]);
        DDX_Control(pDX, ControlId(3, column), m_radioBoxes[column]);
    }
    DDX_Control(pDX, IDC_TOUR, m_btnTour);
}

BOOL CGalleryDlg::OnInitDialog()
{
    // The base call runs DoDataExchange, so the controls have no windows to set up before it.
    CDialog::OnInitDialog();
    SetUpSkinBtns();
    SetUpSkinButtons();
    SetUpMarks();
    CSkinSubWindow::SubclassWindow(m_hWnd, 1, 0);
    // The bitmap button's fifth state is the focus; give it to that sample.
    m_skinButtons[kChecked].SetFocus();
    // FALSE keeps the focus just set; with TRUE the dialog manager would pass it to the first tab
    // stop and that sample would lose its state.
    return FALSE;
}

void CGalleryDlg::SetUpSkinBtns()
{
    const CString skin = WorkPath() + u"\\Skin2\\";
    for (int column = 0; column < kStates; ++column) {
        Pinned<CSkinBtn>& button = m_skinBtns[column];
        button.SetImage(skin + u"btn\\btn_normal.bmp", skin + u"btn\\btn_on.bmp", skin + u"btn\\btn_press.bmp",
                        skin + u"btn\\btn_disable.bmp", 0);
        button.SetPin(PinOf(column));
        button.SetWindowText(kStateNames[column]);
    }
    m_skinBtns[kDisabled].EnableWindow(FALSE);
    // Only the last column becomes a check box, on top of the four images it was given in the
    // loop.
    m_skinBtns[kChecked].SetCheckBox(skin + u"checkbox1a.bmp", skin + u"checkbox1a.bmp", skin + u"checkbox2a.bmp",
                                     skin + u"checkbox2a.bmp", 1);
}

void CGalleryDlg::SetUpSkinButtons()
{
    for (int column = 0; column < kStates; ++column) {
        Pinned<CSkinButton>& button = m_skinButtons[column];
        button.SetPin(PinOf(column));
        // This class shows the focus in the fifth column, so the button's own caption differs from
        // the column heading.
        button.SetWindowText(column == kChecked ? u"焦点" : kStateNames[column]);
    }
    m_skinButtons[kDisabled].EnableWindow(FALSE);
}

void CGalleryDlg::SetUpMarks()
{
    for (int column = 0; column < kStates; ++column) {
        m_checkBoxes[column].SetPin(PinOf(column));
        m_checkBoxes[column].SetWindowText(kStateNames[column]);
        m_radioBoxes[column].SetPin(PinOf(column));
        m_radioBoxes[column].SetWindowText(kStateNames[column]);
    }
    // The check box is disabled in two ways, by its own flag and as a window; the radio box only
    // as a window.
    m_checkBoxes[kDisabled].SetCheckDisable(1);
    m_checkBoxes[kDisabled].EnableWindow(FALSE);
    m_radioBoxes[kDisabled].EnableWindow(FALSE);
    m_checkBoxes[kChecked].SetCheck(1);
    m_radioBoxes[kChecked].SetRadio(1);
}

LRESULT CGalleryDlg::OnSkinPaint(WPARAM wParam, LPARAM)
{
    CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
    CFont font;
    font.CreateFont(12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, u"宋体");
    CFont* old = dc->SelectObject(&font);
    // Row names left of the first sample, state names above each column.
    for (int row = 0; row < static_cast<int>(std::size(kRowNames)); ++row) {
        CRect place;
        // Positions are read from the live controls, so the labels follow any change of layout.
        // For a first sample at x 100, y 60, the row name spans x 6 to 96 and the state name above
        // it y 38 to 56.
        GetDlgItem(ControlId(row, 0))->GetWindowRect(&place);
        ScreenToClient(&place);
        CRect name(6, place.top, place.left - 4, place.bottom);
        dc->DrawText(kRowNames[row], &name, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    }
    for (int column = 0; column < kStates; ++column) {
        CRect place;
        GetDlgItem(ControlId(0, column))->GetWindowRect(&place);
        ScreenToClient(&place);
        CRect name(place.left, place.top - 22, place.right, place.top - 4);
        dc->DrawText(kStateNames[column], &name, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    }
    // The font is local and has to leave the device context before it is destroyed.
    dc->SelectObject(old);
    return 1;
}

// The bitmap buttons paint over what the window shows under them.
LRESULT CGalleryDlg::OnPaintBack(WPARAM wParam, LPARAM)
{
    const auto* back = reinterpret_cast<const SkinButtonBackground*>(wParam);
    // 0 reports that no background was painted.
    if (back == nullptr)
        return 0;
    CRect place;
    ::GetWindowRect(back->hWnd, &place);
    // The button's screen rectangle becomes client coordinates of the dialog, which are the source
    // origin of the copy; the target is back->rc in the button's own device context.
    ScreenToClient(&place);
    // This reads what the dialog's client area shows at that moment, so the dialog's background
    // has to be painted before the button asks.
    HDC own = ::GetDC(m_hWnd);
    ::BitBlt(back->hDC, back->rc.left, back->rc.top, back->rc.right - back->rc.left, back->rc.bottom - back->rc.top,
             own, place.left, place.top, SRCCOPY);
    ::ReleaseDC(m_hWnd, own);
    return 1;
}

void CGalleryDlg::OnTour() { ShowEveryBox({}); }

} // namespace gallery
