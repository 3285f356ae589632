// The gallery window's template: a row per control class, a column per state.
#include "GalleryDialog.h"

namespace gallery {
namespace {

constexpr int kRows = 4;
constexpr int kColumnLeft = 72;  // dialog units; the row names stand left of it
constexpr int kColumnStep = 58;
constexpr int kRowTop = 40;
constexpr int kRowStep = 24;

platform::DialogTemplate GalleryTemplate()
{
    platform::DialogTemplate dialog;
    dialog.style = WS_POPUP | DS_SETFONT;
    dialog.cx = kColumnLeft + kStates * kColumnStep + 6;
    dialog.cy = kRowTop + (kRows + 1) * kRowStep + 8;
    dialog.caption = u"控件一览";
    dialog.fontName = u"System";
    dialog.fontSize = 10;
    constexpr DWORD kButton = BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE;
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kStates; ++column)
            dialog.items.push_back({ControlId(row, column), u"BUTTON", u"", kButton, 0,
                                    kColumnLeft + column * kColumnStep, kRowTop + row * kRowStep, 52, 14});
    dialog.items.push_back({CGalleryDlg::IDC_TOUR, u"BUTTON", u"消息框", kButton, 0, kColumnLeft,
                            kRowTop + kRows * kRowStep, 52, 16});
    return dialog;
}

const platform::DialogTemplateRegistrar g_gallery(CGalleryDlg::IDD, GalleryTemplate());

} // namespace

int ControlId(int row, int column) { return 30000 + 10 * (row + 1) + column; }

} // namespace gallery
