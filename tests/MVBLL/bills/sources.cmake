# Tests of the bills room; each area lists its own sources.
set(MVBLL_BILLS_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/BillGolden.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BillGoldenTest.cpp)
include(${CMAKE_CURRENT_LIST_DIR}/stocks.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/numbers.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/sales.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/purchases.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/orders.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/delivery.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/arrears.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/queries.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/prints.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/renames.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/profit.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/stockreports.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/stockprints.cmake)
if(MVBLL_BILLS_TESTS)
  oxa_add_test(mvbll_bills_tests
    SOURCES ${MVBLL_BILLS_TESTS}
    LIBS MVBLL mvbll_test_support)
endif()
