# Older-layout store files for the library's tests, the conversion's tests and benchmarks.
add_library(mvbll_test_support STATIC
  ${CMAKE_CURRENT_LIST_DIR}/OlderLayoutStore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OlderLayoutRows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GoldenFormat.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Golden.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GoldenDump.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LogCapture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MessageAnswerer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrintText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WholeFile.cpp)
target_include_directories(mvbll_test_support PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(mvbll_test_support PUBLIC MVBLL platform GTest::gtest PRIVATE SQLite::SQLite3)
target_compile_definitions(mvbll_test_support PRIVATE
  OXA_OLDER_LAYOUT_DIR="${CMAKE_SOURCE_DIR}/src/MVBLL/schema"
  OXA_MVBLL_GOLDEN_DIR="${CMAKE_SOURCE_DIR}/tests/MVBLL/golden")
