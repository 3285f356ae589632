# Customers, suppliers, accounts; categories, units; products; pictures.
oxa_add_test(oxamain_masterdata_client_tests SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/MasterDataTestSupport.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PartnersOpsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CategoriesOpsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProductsOpsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PicturesOpsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TableRepliesTest.cpp
  LIBS oxamain_test_support)
