# The settlement accounts page (one class over files by concern) and its plain rules.
target_sources(oxamain_finance PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DlgClearanceAccount.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DlgClearanceAccountEdit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DlgClearanceAccountOutput.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ClearanceAccountRules.cpp)
