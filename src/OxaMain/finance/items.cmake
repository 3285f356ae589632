# The income and expense items page (one class over files by concern) and its rules over plain values.
target_sources(oxamain_finance PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AccTypeListDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AccTypeListDlgEdit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AccTypeListDlgLayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AccTypeListRules.cpp)
