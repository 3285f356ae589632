# Tests of the system room; each area lists its own sources.
set(MVBLL_SYSTEM_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/LockAndSqlTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DateTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PinyinTest.cpp)
include(${CMAKE_CURRENT_LIST_DIR}/schema.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/memos.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/settings.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/users.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/numbering.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/basedata.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/storesummary.cmake)
oxa_add_test(mvbll_system_tests
  SOURCES ${MVBLL_SYSTEM_TESTS}
  LIBS MVBLL mvbll_test_support)
