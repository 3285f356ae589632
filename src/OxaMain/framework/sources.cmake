# CUtils: the screens' shared helpers.
target_sources(oxamain_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/UtilsJson.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UtilsNumbers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UtilsText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UtilsFiles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UtilsDevice.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DeviceSources.cpp)
