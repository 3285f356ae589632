#include "framework/DecorativeBar.h"

#include <Widgetry/VantorWTS.h>

void SkinDecorativeBar(CSkinBtn& up, CSkinBtn& bar, CSkinBtn& down)
{
    const CString strWork = CVantorWTS().GetWorkPath(0);
    const struct {
        CSkinBtn* button;
        const char16_t* picture;
    } parts[] = {{&up, u"\\Skin2\\verbar\\verbar_up.bmp"},
                 {&bar, u"\\Skin2\\verbar\\verbar.bmp"},
                 {&down, u"\\Skin2\\verbar\\verbar_down.bmp"}};
    for (const auto& part : parts) {
        const CString strPath = strWork + part.picture;
        part.button->SetImage(strPath, strPath, strPath, strPath, 0);
        part.button->SetHoverCursor(static_cast<HICON>(nullptr));
    }
}
