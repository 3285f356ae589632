#include "framework/DecorativeBar.h"

#include <Widgetry/VantorWTS.h>

void SkinBarPictures(CSkinBtn& up, CSkinBtn& bar, CSkinBtn& down, const CString& strWork)
{
    const struct {
        CSkinBtn* button;
        const char16_t* picture;
    } parts[] = {{&up, u"\\Skin2\\verbar\\verbar_up.bmp"},
                 {&bar, u"\\Skin2\\verbar\\verbar.bmp"},
                 {&down, u"\\Skin2\\verbar\\verbar_down.bmp"}};
    for (const auto& part : parts) {
        const CString strPath = strWork + part.picture;
        part.button->SetImage(strPath, strPath, strPath, strPath, 0);
    }
}

void SkinDecorativeBar(CSkinBtn& up, CSkinBtn& bar, CSkinBtn& down)
{
    SkinBarPictures(up, bar, down, CVantorWTS().GetWorkPath(0));
    for (CSkinBtn* pPart : {&up, &bar, &down})
        pPart->SetHoverCursor(static_cast<HICON>(nullptr));
}
