// What the member dialogs share of their look: the main window's fonts, the
// skins of their buttons, their one-pixel rules and their list grids (set up
// once, placed and given their widths at each layout).
#pragma once

#include <Widgetry/SkinBtn.h>
#include <Widgetry/SkinButton.h>

#include <platform/CString.h>
#include <platform/afxwin.h>

#include <initializer_list>

namespace memberlook {

inline constexpr int kRowHeight = 25;
inline constexpr int kHeaderHeight = 26;

// The main window's text font and its bold title font; null without a main window.
CFont* TextFont();
CFont* TitleFont();

// The red close box of the member dialogs ("\Skin2\Member\close_*.png").
void SkinCloseBox(CSkinBtn& button, const CString& strWork);
// The same pictures on a bitmap button, named below the work path.
void SkinCloseBox(CSkinButton& button);
// The blue action button ("\skin2\btn\Btn_Bitmap_*"), light text.
void SkinBlueButton(CSkinBtn& button, const CString& strWork);
// The program's common grey button ("\Skin2\btn\btn_*").
void SkinCommonButton(CSkinBtn& button, const CString& strWork);
// A picture button of "\skin2\btn\" by its stem ("Btn_level": Btn_level_normal.bmp, _on, _press).
void SkinPictureButton(CSkinBtn& button, const CString& strWork, const char16_t* stem);

// Grey one-pixel lines across the client from left + 1 to right - 1 at each y.
void DrawRules(CDC& dc, const CRect& client, std::initializer_list<int> ys);

// A read-only list grid: the standard look, columns 1 to nLastCol under the
// headers (column 0 first), nRows rows of 25 pixels under a header of 26, the
// arrow and hand cursors.
void PrepareListGrid(HWND hGrid, long nLastCol, long nRows, const char16_t* const* headers);
// The grid placed at rect; the column shares applied when its width changed
// (nWidth keeps the last one); its rows raised to those that fit when above nMinRows.
void PlaceListGrid(HWND hGrid, const CRect& rect, int& nWidth, const double* shares, long nLastCol, long nMinRows);

} // namespace memberlook
