// The pictures the member dialogs share.
#pragma once

#include <Widgetry/SkinBtn.h>
#include <Widgetry/SkinButton.h>

namespace memberskin {

// The title-bar close box of "\Skin2\Member\".
void SetCloseBox(CSkinButton& button);
// The blue action button ("\skin2\btn\Btn_Bitmap_*") with its light text.
void SetActionButton(CSkinBtn& button);
// The common grey button ("\Skin2\btn\btn_*").
void SetPlainButton(CSkinBtn& button);

} // namespace memberskin
