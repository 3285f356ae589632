# The client's sale order, money and item operations against a real msbd.
oxa_add_test(oxamain_money_client_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/OrdersOpsTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/FundsOpsTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/IncomeExpenseOpsTest.cpp
  LIBS oxamain_test_support)
