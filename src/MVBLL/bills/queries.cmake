# queries: sources of the bills room's queries area
target_sources(MVBLL PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/SaleQueries.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PurQueries.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OrderSaleQueries.cpp)
