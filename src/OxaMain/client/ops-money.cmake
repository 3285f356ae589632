# Sale orders; receipts, payments and fund flow; income, expense, transfers and items.
target_sources(oxamain_client PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MVGetJsonDataOrders.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MVGetJsonDataFunds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MVGetJsonDataIncomeExpense.cpp)
