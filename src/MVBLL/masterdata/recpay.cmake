# recpay: sources of the master-data room's recpay area
target_sources(MVBLL PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/RecPayStatements.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RecPayQueries.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RecPayCharts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RecPayPrints.cpp)
