# stockprints: sources of the bills room's stockprints area
target_sources(MVBLL PRIVATE ${CMAKE_CURRENT_LIST_DIR}/StockPrints.cpp)
