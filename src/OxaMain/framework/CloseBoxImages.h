// The close box most dialogs put at their top right.
#pragma once

#include <Widgetry/SkinBtn.h>

#include <platform/CString.h>

// The standard pictures of "<work path>\Skin2\standard\": close_normal,
// close_over and close_down, close_normal again while disabled.
void SetStandardCloseImages(CSkinBtn& button, const CString& strWorkPath);
