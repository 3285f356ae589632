# users tests
list(APPEND MVBLL_SYSTEM_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/OperatorsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RightsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PreferencesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AccountSafetyTest.cpp)
