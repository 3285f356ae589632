# warnings: sources of the master-data room's warnings area
target_sources(MVBLL PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ProductsWarnings.cpp)
