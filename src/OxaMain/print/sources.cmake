# The print designer: the field feed, the print settings file, the designer
# window over the template control and its print options dialog.
target_sources(oxamain_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PrintFieldFeed.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrintSettingsFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrintAlternatives.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PictureFileChoice.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrintDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrintDlgCommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrintDlgSettings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrintSetDlg.cpp)
