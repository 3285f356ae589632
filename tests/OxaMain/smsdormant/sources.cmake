# The pieces nothing opens: the older SMS page, the network-card and modem
# senders, the store reminders and the member template submission.
#
# The network card's stand-in SDK: the full one beside the test programs (the
# older page loads it from its program folder), one without "HW_SDK_IsReady".
add_library(hw_sdk_standin MODULE ${CMAKE_CURRENT_LIST_DIR}/HwSdkStandIn.cpp)
add_library(hw_sdk_standin_partial MODULE ${CMAKE_CURRENT_LIST_DIR}/HwSdkStandIn.cpp)
target_compile_definitions(hw_sdk_standin_partial PRIVATE STANDIN_WITHOUT_IS_READY)
set_target_properties(hw_sdk_standin PROPERTIES PREFIX "" OUTPUT_NAME "HuaweieTaxSDK" SUFFIX ".dll"
  LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
set_target_properties(hw_sdk_standin_partial PROPERTIES PREFIX "" OUTPUT_NAME "HuaweieTaxSDK" SUFFIX ".dll"
  LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/hwsdk-partial)

oxa_add_test(oxamain_sms_dormant_tests SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/StoreRemindItemsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NetCardSmsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SmsTrafficTest.cpp
  LIBS oxamain_test_support mvbll_test_support)
add_dependencies(oxamain_sms_dormant_tests hw_sdk_standin hw_sdk_standin_partial platform_module_probe)
target_compile_definitions(oxamain_sms_dormant_tests PRIVATE HW_SDK_FULL="$<TARGET_FILE:hw_sdk_standin>"
  HW_SDK_PARTIAL="$<TARGET_FILE:hw_sdk_standin_partial>" PROBE_MODULE="$<TARGET_FILE:platform_module_probe>")

oxamain_window_tests(oxamain_sms_dormant_window_tests
  ${CMAKE_CURRENT_LIST_DIR}/OlderSmsPageTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VipSmsTemplateTest.cpp)
add_dependencies(oxamain_sms_dormant_window_tests hw_sdk_standin portal_standin_cert)
target_include_directories(oxamain_sms_dormant_window_tests PRIVATE ${CMAKE_SOURCE_DIR}/src/platform/ui)
target_compile_definitions(oxamain_sms_dormant_window_tests PRIVATE HW_SDK_FULL="$<TARGET_FILE:hw_sdk_standin>"
  OXA_SHOTS_DIR="${CMAKE_BINARY_DIR}/shots" PORTAL_STANDIN_CERT="${PORTAL_STANDIN_CERT}"
  PORTAL_STANDIN_KEY="${PORTAL_STANDIN_KEY}")
