// The seams of the lower rooms, installed by the main window.
#include "shell/RoomSeams.h"

#include "cloud/DlgUpLoadThree.h"
#include "cloud/LostPassWordDlg.h"
#include "cloud/NetDiskDlg.h"
#include "maintenance/BackupDlg.h"
#include "maintenance/DlgClearData.h"
#include "maintenance/DlgDataMove.h"
#include "maintenance/LegacyPictureSeam.h"
#include "maintenance/OXAUpdateDlg.h"
#include "maintenance/StoreTakeOver.h"
#include "products/ProductPictures.h"
#include "settings/SetCenterMessages.h"
#include "settings/SetCenterPageMakers.h"
#include "settings/SystemLockDlg.h"
#include "shell/MVMainDlg.h"
#include "sms/MsgPanelRules.h"
#include "sms/SetMobMsg.h"
#include "sms/StoreMgr.h"

namespace {

// The maker of a settings centre page of maintenance: the page built without a
// parent and created as the centre's child.
template <class Page>
setcenter::PageMaker MaintenancePage()
{
    // Captures nothing: the page type is fixed by the template argument, and every call makes a
    // fresh page.
    return [](CWnd* pCentre) -> CWnd* {
        auto* pPage = new Page();
        // Until Create succeeds the page belongs to this function, so a failure deletes it here
        // and the null result tells the centre there is no page.
        if (!pPage->Create(Page::IDD, pCentre)) {
            delete pPage;
            return nullptr;
        }
        return pPage;
    };
}

} // namespace

void InstallRoomSeams()
{
    setcenter::SetPageMaker(setcenter::PAGE_BACKUP, MaintenancePage<CBackupDlg>());
    setcenter::SetPageMaker(setcenter::PAGE_OLD_LEDGER, MaintenancePage<COXAUpdateDlg>());
    setcenter::SetPageMaker(setcenter::PAGE_MIGRATE, MaintenancePage<CDlgDataMove>());
    setcenter::SetPageMaker(setcenter::PAGE_CLEAR, MaintenancePage<CDlgClearData>());
    // The SMS page and the shop secretary reach the main window's own steps.
    setcenter::SetPageMaker(setcenter::PAGE_SMS, MaintenancePage<CSetMobMsg>());
    // The main window is looked up at each call rather than captured, so the callback keeps no
    // pointer that could outlive it. When g_pMainDlg is null or of another type, the cast gives
    // null and the request is dropped without a message.
    CSetMobMsg::SetAccountPageOpener([](const CString& strUrl) {
        if (auto* pMain = dynamic_cast<CMVMainDlg*>(g_pMainDlg))
            pMain->OpenForumPage(strUrl);
    });
    msgpanel::SetBroadcastOpener([](const CString& strRecipients, const CString& strText) {
        if (auto* pMain = dynamic_cast<CMVMainDlg*>(g_pMainDlg))
            pMain->OpenSmsBroadcast(strRecipients, strText);
    });
    CStoreMgr::SetSummarySender([] {
        if (auto* pMain = dynamic_cast<CMVMainDlg*>(g_pMainDlg))
            pMain->SendStoreSummarySms();
    });
    oldledger::SetLegacyPictureConversion([] { return ConvertLegacyProductPictures(); });
    // The name is set before DoModal so that the dialog has it while it starts up. The call blocks
    // until the dialog closes, and its result is not passed back.
    CSystemLockDlg::SetLostPasswordDialog([](const CString& strUserName) {
        CLostPassWordDlg dialog(nullptr);
        dialog.m_strUserName = strUserName;
        dialog.DoModal();
    });
    CNetDiskDlg::SetTakeOver(&oldledger::TakeOverCloudBackup);
    // The result of SetProductPicture goes back to the data move page, which can tell from it how
    // each picture fared.
    CDlgDataMove::SetPictureUpload([](int nProductId, const CString& strPath) {
        return SetProductPicture(nProductId, strPath);
    });
    // The steps are matched by position: upload, delete, download. The last two have the same
    // shape, so swapping them would still compile.
    CDlgUpLoadThree::SetPictureSteps({[] { return UploadLocalPictures(); }, [] { DeleteRemovedPictures(); },
                                      [] { DownloadCloudPictures(); }});
}
