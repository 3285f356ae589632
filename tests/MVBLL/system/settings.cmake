# settings tests
list(APPEND MVBLL_SYSTEM_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/SettingsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/IndustryTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FuncsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OnlineTest.cpp)
