# renames tests
list(APPEND MVBLL_BILLS_TESTS ${CMAKE_CURRENT_LIST_DIR}/RenamesTest.cpp)
