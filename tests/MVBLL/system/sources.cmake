oxa_add_test(mvbll_system_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/LockAndSqlTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DateTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TextTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PinyinTest.cpp
  LIBS MVBLL)
