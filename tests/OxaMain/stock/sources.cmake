# The stock reports.
target_sources(oxamain_stock_tests PRIVATE)
# The stock statistics report: its rules, the host page and the page on a real service.
target_sources(oxamain_stock_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CostListRulesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CostListTest.cpp)
# The stock ledger and the stock warnings: their rules, and the pages against a real service.
target_sources(oxamain_stock_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CostItemListRulesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrewarinListRulesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CostItemListPageTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrewarinListPageTest.cpp)
target_compile_definitions(oxamain_stock_tests PRIVATE OXA_SHOTS_DIR="${CMAKE_BINARY_DIR}/shots")
set_property(TARGET oxamain_stock_tests APPEND PROPERTY INCLUDE_DIRECTORIES ${CMAKE_SOURCE_DIR}/src/platform/ui)
