# (tests of the product list, its drop-downs and its category dialog)
target_sources(oxamain_products_tests PRIVATE)
set_property(TARGET oxamain_products_tests APPEND PROPERTY INCLUDE_DIRECTORIES ${CMAKE_SOURCE_DIR}/src/platform/ui)
target_compile_definitions(oxamain_products_tests PRIVATE OXA_SHOTS_DIR="${CMAKE_BINARY_DIR}/shots")
# The product grid: pages, paging, search and the zero-stock switch.
target_sources(oxamain_products_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ProdListGridTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProdListGridSearchTest.cpp)
