// What the gallery's pages and sections share: templates and their items laid
// out in pixels (written in dialog units), exact placing, the gallery's skin
// pictures and the sections' factory.
#pragma once

#include <platform/afxwin.h>
#include <platform/mfc/DialogTemplate.h>

#include <memory>

namespace gallery {

// A template item at rc (pixels); style is taken as it stands.
platform::DialogItem PixelItem(int id, const char16_t* cls, const char16_t* text, DWORD style, const RECT& rc);

// A template of width x height pixels in the pages' font (System 10).
platform::DialogTemplate PixelTemplate(DWORD style, int width, int height);

// A section's template: a child of its page, clipping its controls.
platform::DialogTemplate ChildSectionTemplate(int width, int height);

// The template's units round; a control gets its exact pixels (no repaint:
// the window is not shown yet). A missing control is skipped.
void PlaceItem(CWnd* parent, int id, const RECT& rc);
// The page's client area takes width x height pixels; the frame grows around it.
void SizeClientArea(CWnd* page, int width, int height);

// A picture of the gallery's own skin folder.
CString GallerySkinPath(const char16_t* file);

// Creates a section of class T (a CDialog with its IDD) on page; nullptr when
// the window cannot be made.
template <class T> std::unique_ptr<CDialog> MakeSection(CWnd* page)
{
    auto section = std::make_unique<T>(page);
    if (!section->Create(T::IDD, page))
        return nullptr;
    return section;
}

} // namespace gallery
