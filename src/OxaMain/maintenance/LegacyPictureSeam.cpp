// The installed conversion of the products' old pictures.
#include "maintenance/LegacyPictureSeam.h"

#include "client/MVGetJsonData.h"

#include <mutex>

namespace oldledger {

namespace {

std::mutex g_mutex;
PictureConversion g_convert;

} // namespace

void SetLegacyPictureConversion(PictureConversion convert)
{
    const std::lock_guard<std::mutex> lock(g_mutex);
    g_convert = std::move(convert);
}

BOOL ConvertLegacyPicturesAfterTakeOver()
{
    PictureConversion convert;
    {
        const std::lock_guard<std::mutex> lock(g_mutex);
        convert = g_convert;
    }
    return convert ? convert() : TRUE;
}

BOOL FinishTakeOver()
{
    ConvertLegacyPicturesAfterTakeOver();
    // Every text empty: the request carries "ptype" 1 only.
    return CMVGetJsonData().UpdateShopInfo(CString(), CString(), CString(), CString(), CString(), CString(),
                                           CString());
}

} // namespace oldledger
