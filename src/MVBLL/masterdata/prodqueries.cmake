# prodqueries: queries, pick lists, list cache and list queries of the products
target_sources(MVBLL PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ProductsQueries.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProductsListCache.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProductsLists.cpp)
