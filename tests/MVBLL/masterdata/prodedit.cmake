# prodedit tests
list(APPEND MVBLL_MASTERDATA_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/ProductEditTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProductPicturesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProductStockTest.cpp)
