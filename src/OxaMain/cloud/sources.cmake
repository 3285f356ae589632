# The cloud disk's seam: the calls the product pictures make, and the plain download.
target_sources(oxamain_cloud PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/NetDisk.cpp)
# The online account's portal API checks and registration, and the service portal.
target_sources(oxamain_cloud PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PortalAccount.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ServicePortal.cpp)
# The forum and portal requests that the check-up, the notices and the app store share.
target_sources(oxamain_cloud PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ForumPortal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ForumReplies.cpp)
# The online-account dialog: its rules, window and pages, field checks and flows.
target_sources(oxamain_cloud PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/UserRegRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UserRegDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UserRegDlgChecks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UserRegDlgFlows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UserRegDlgWorker.cpp)
# The lost-password dialog and its mail.
target_sources(oxamain_cloud PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/LostPasswordRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LostPassWordDlg.cpp)
# The shop binding.
target_sources(oxamain_cloud PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ShopBindingRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DlgBindShop.cpp)
# The cloud disk's open-API client and its HTTP transfers.
target_sources(oxamain_cloud PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/netdisk/NetDiskHttp.cpp
  ${CMAKE_CURRENT_LIST_DIR}/netdisk/NetDiskSession.cpp
  ${CMAKE_CURRENT_LIST_DIR}/netdisk/NetDiskSignIn.cpp
  ${CMAKE_CURRENT_LIST_DIR}/netdisk/NetDiskFiles.cpp)
# Cloud synchronisation: its rules, the account page, the cloud-sync page and their container.
target_sources(oxamain_cloud PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CloudSyncRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DlgUpLoadThree.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DlgUpLoadThreeSync.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DlgUpLoadOne.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DlgUpLoadMain.cpp)
# The cloud-disk dialog: its rules, the folder listing, the window and its work.
target_sources(oxamain_cloud PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/NetDiskBackupRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NetDiskList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NetDiskDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NetDiskDlgWork.cpp)
# Phone sync and remote help: the rules, the uploads, the host and its page, the remote-help page.
target_sources(oxamain_cloud PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PhoneSyncRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OpearteData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OpearteDataChanges.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MobDataSyncMain.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MobDataSyncUseDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MobDataSyncUseDlgFlow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RemoteServices.cpp)
