# Settings and operators: the operator dialogs.
target_sources(oxamain_settings PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/OperatorNames.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OperatorDialogSupport.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UserAddDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ModifyUserNameDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ModifyPswBase.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ModifyPswDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ModifyPswChildDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SystemLockDlg.cpp)
# The first-run wizard.
target_sources(oxamain_settings PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/IndustryList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SystemInfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SystemInfoTray.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WizardPage1.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WizardPage2.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WizardPage3.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WizardPage4.cpp)
# The settings centre and its pages.
target_sources(oxamain_settings PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SystemInfoDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SystemInfoDlgSave.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SystemInfoDlgRecalc.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DlgSetCenterItemUserMgr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DlgSetCenterItemUserMgrGrid.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DlgSetCenterItemUserMgrActions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrivilegeDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrivilegeTree.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RightCodes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DlgSetCenter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DlgSetCenterPaint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SetCenterPageMakers.cpp)
