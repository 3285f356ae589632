# The member SMS panel of member care and its rules.
target_sources(oxamain_sms PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MsgPanelRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MsgDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MsgDlgPaint.cpp)
