# The SMS reminder page, the shop secretary and the template orders against a real store.
oxamain_window_tests(oxamain_smsset_tests
  ${CMAKE_CURRENT_LIST_DIR}/SmsReminderSettingsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShopSecretaryTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SmsTemplateOrdersTest.cpp)
