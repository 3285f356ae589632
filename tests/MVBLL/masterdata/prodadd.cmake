# prodadd tests
list(APPEND MVBLL_MASTERDATA_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/ProductsAddTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProductCodesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LibraryProductsTest.cpp)
