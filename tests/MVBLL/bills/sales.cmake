# sales tests
list(APPEND MVBLL_BILLS_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/SaleCases.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SaleBillTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SaleBillDeleteTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SaleBillAtomicTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SameNameStockTest.cpp)
