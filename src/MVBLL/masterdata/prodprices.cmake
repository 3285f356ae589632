# prodprices: customer price writers and queries
target_sources(MVBLL PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ProductsPriceWriters.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProductsPriceQueries.cpp)
