# The address book (one class over files by concern), its rules, its requests
# and the contact and group editors.
target_sources(oxamain_sms PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AddressBookRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AddressBookRequests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AddressBookSkin.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SmsContactsDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SmsContactsDlgGrid.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SmsContactsDlgGroups.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SmsContactsAddDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GroupAddDlg.cpp)
