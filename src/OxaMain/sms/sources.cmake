# The SMS channels, the balance count, the template reviews, the owner's mobile and the daily report.
target_sources(oxamain_sms PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SmsChannels.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SmsBalance.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TemplateReviews.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OwnerContact.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CommonFun.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CommonFunSms.cpp)
# The send page.
target_sources(oxamain_sms PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SmsSendRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SmsSendJob.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SmsPageSteps.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SmsAddressBookLink.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SmsAppDlg1.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SmsAppDlg1Work.cpp)
# The address book, its contact and group editors.
include(${CMAKE_CURRENT_LIST_DIR}/addressbook.cmake)
# The settings centre's SMS page and the shop secretary; the template-order page.
target_sources(oxamain_sms PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SmsSettingsRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SmsPaint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SetMobMsg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SetMobMsgActions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StoreMgr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TemplateOrderRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DlgMsgTemp.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DlgMsgTempOrders.cpp)
# The member SMS panel.
include(${CMAKE_CURRENT_LIST_DIR}/msgpanel.cmake)
# The pieces nothing opens: the older send page with its network-card sender,
# the GSM modem sender, the member template submission and the store reminders.
target_sources(oxamain_sms PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CommonFunReminders.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NetCardSendSms.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SmsPdu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SmsTraffic.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SmsTrafficPort.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SmsTrafficWorker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SmsAppRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SmsAppDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SmsAppDlgWork.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DlgVIPSMSTemplate.cpp)
