# Tests of the master-data room; each area lists its own sources.
set(MVBLL_MASTERDATA_TESTS ${CMAKE_CURRENT_LIST_DIR}/ChangeTrackingTest.cpp)
include(${CMAKE_CURRENT_LIST_DIR}/partners.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/accinfo.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/account.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/members.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/prodqueries.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/prodadd.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/prodedit.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/prodprices.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/contacts.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/removal.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/printdata.cmake)
oxa_add_test(mvbll_masterdata_tests
  SOURCES ${MVBLL_MASTERDATA_TESTS}
  LIBS MVBLL mvbll_test_support)
