# The receipt and payment screen, one file per concern, and its rules over plain values.
target_sources(oxamain_receivables PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/RecPayAdd.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RecPayAddLink.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RecPayAddAccounts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RecPayAddRows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RecPayAddSave.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RecPayAddPrint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RecPayRules.cpp)
# The receivables and payables reports with their hosts and ledgers, and the profit report.
include(${CMAKE_CURRENT_LIST_DIR}/report.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/ledger.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/profit.cmake)
