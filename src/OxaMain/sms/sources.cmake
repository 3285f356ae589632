# The SMS channels, the balance count, the template reviews and the daily report.
target_sources(oxamain_sms PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SmsChannels.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SmsBalance.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TemplateReviews.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CommonFun.cpp)
# The send page.
target_sources(oxamain_sms PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SmsSendRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SmsSendJob.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SmsAddressBookLink.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SmsAppDlg1.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SmsAppDlg1Work.cpp)
# The address book, its contact and group editors.
include(${CMAKE_CURRENT_LIST_DIR}/addressbook.cmake)
