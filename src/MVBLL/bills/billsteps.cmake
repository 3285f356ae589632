# billsteps: steps the bill writers share
target_sources(MVBLL PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BillAccount.cpp)
