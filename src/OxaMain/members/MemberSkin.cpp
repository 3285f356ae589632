/*
 * Applies the member dialogs' shared button pictures, with full paths built from the work path for
 * CSkinBtn and paths below it for CSkinButton.
 */
#include "members/MemberSkin.h"

#include <Widgetry/VantorWTS.h>

namespace memberskin {

namespace {

constexpr COLORREF kLightText = RGB(250, 250, 250);

// Ends in a backslash, so callers append a bare file name.
CString ButtonFolder()
{
    return CVantorWTS().GetWorkPath(0) + u"\\Skin2\\btn\\";
}

} // namespace

void SetCloseBox(CSkinButton& button)
{
    button.SetBackgroundImage(u"\\Skin2\\Member\\close_normal.png", u"\\Skin2\\Member\\close_on.png",
                              u"\\Skin2\\Member\\close_press.png", u"\\Skin2\\Member\\close_normal.png");
}

void SetActionButton(CSkinBtn& button)
{
    const CString btn = ButtonFolder();
    // The normal picture also fills the fourth slot, where SetPlainButton has its disabled one.
    button.SetImage(btn + u"Btn_Bitmap_normal.bmp", btn + u"Btn_Bitmap_on.bmp", btn + u"Btn_Bitmap_press.bmp",
                    btn + u"Btn_Bitmap_normal.bmp", 0);
    button.SetColor(kLightText, kLightText);
}

void SetPlainButton(CSkinBtn& button)
{
    const CString btn = ButtonFolder();
    button.SetImage(btn + u"btn_normal.bmp", btn + u"btn_on.bmp", btn + u"btn_press.bmp", btn + u"btn_disable.bmp", 0);
}

} // namespace memberskin
