# accountreports: sources of the master-data room's accountreports area
target_sources(MVBLL PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AccountReports.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AccountStatements.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AccountPrints.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PartnerPrints.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AccountProfitPrint.cpp)
