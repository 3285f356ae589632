/*
 * Lets pages be laid out in pixels although dialog templates count in units. PixelItem and
 * PixelTemplate convert with rounding, so a page calls SizeClientArea and PlaceItem once its
 * window exists to get the exact sizes.
 */
#include "SectionSupport.h"

#include "PageUnits.h"

#include <Widgetry/VantorWTS.h>

namespace gallery {

platform::DialogItem PixelItem(int id, const char16_t* cls, const char16_t* text, DWORD style, const RECT& rc)
{
    // Position and size are rounded down separately: left 10 and width 70 become 6 and 46, ending
    // at 52, while Dx(80) is 53.
    return {id, cls, text, style, 0, Dx(rc.left), Dy(rc.top), Dx(rc.right - rc.left), Dy(rc.bottom - rc.top)};
}

platform::DialogTemplate PixelTemplate(DWORD style, int width, int height)
{
    platform::DialogTemplate dialog;
    dialog.style = style;
    dialog.cx = Dx(width);
    dialog.cy = Dy(height);
    dialog.fontName = u"System";
    dialog.fontSize = 10;
    return dialog;
}

platform::DialogTemplate ChildSectionTemplate(int width, int height)
{
    return PixelTemplate(WS_CHILD | WS_CLIPCHILDREN | DS_SETFONT, width, height);
}

void SizeClientArea(CWnd* page, int width, int height)
{
    RECT client{};
    page->GetClientRect(&client);
    RECT window{};
    page->GetWindowRect(&window);
    // The client rectangle starts at 0, so window size minus client size is the frame. For a
    // wanted width of 560, a window of 566 with a client of 550 becomes 576.
    page->SetWindowPos(nullptr, 0, 0, width + (window.right - window.left) - client.right,
                       height + (window.bottom - window.top) - client.bottom, SWP_NOMOVE | SWP_NOZORDER);
}

void PlaceItem(CWnd* parent, int id, const RECT& rc)
{
    if (CWnd* control = parent->GetDlgItem(id))
        control->MoveWindow(&rc, FALSE);
}

CString GallerySkinPath(const char16_t* file)
{
    // Just joins the path; whether the file exists is not checked.
    return CVantorWTS().GetWorkPath(0) + u"\\Skin2\\gallery\\" + file;
}

} // namespace gallery
