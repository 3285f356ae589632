/*
 * Gives a skinned button its normal, hover, pressed and disabled pictures from the standard skin
 * folder.
 */
#include "framework/CloseBoxImages.h"

void SetStandardCloseImages(CSkinBtn& button, const CString& strWorkPath)
{
    const CString standard = strWorkPath + u"\\Skin2\\standard\\";
    button.SetImage(standard + u"close_normal.bmp", standard + u"close_over.bmp", standard + u"close_down.bmp",
                    standard + u"close_normal.bmp", 0);
}
