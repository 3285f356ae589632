# Tests of the online shop: the window's sign-in, its pages and the delivery dialog,
# against a real store and the gateway stood in on loopback.
oxamain_window_tests(oxamain_onlineshop_tests)
target_sources(oxamain_onlineshop_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SignInTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OrdersTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DeliverTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ItemsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RefundsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BuyerNoticeTest.cpp)
target_include_directories(oxamain_onlineshop_tests PRIVATE ${CMAKE_SOURCE_DIR}/src/platform/ui)
target_compile_definitions(oxamain_onlineshop_tests PRIVATE OXA_SHOTS_DIR="${CMAKE_BINARY_DIR}/shots")
