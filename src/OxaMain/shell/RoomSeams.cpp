// The seams of the lower rooms, installed by the main window.
#include "shell/RoomSeams.h"

#include "maintenance/LegacyPictureSeam.h"
#include "maintenance/OXAUpdateDlg.h"
#include "products/ProductPictures.h"
#include "settings/SetCenterMessages.h"
#include "settings/SetCenterPageMakers.h"

void InstallRoomSeams()
{
    setcenter::SetPageMaker(setcenter::PAGE_OLD_LEDGER, [](CWnd* pCentre) -> CWnd* {
        auto* pPage = new COXAUpdateDlg();
        if (!pPage->Create(COXAUpdateDlg::IDD, pCentre)) {
            delete pPage;
            return nullptr;
        }
        return pPage;
    });
    oldledger::SetLegacyPictureConversion([] { return ConvertLegacyProductPictures(); });
}
