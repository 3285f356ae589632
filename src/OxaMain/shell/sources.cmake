# The main window: its service gateway, session, rights and loading steps.
target_sources(oxamain_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MVMainDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MVMainDlgGateway.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MVMainDlgLoading.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MVMainDlgService.cpp)
