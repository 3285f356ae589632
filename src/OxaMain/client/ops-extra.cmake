target_sources(oxamain_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MVGetJsonDataExtra.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MVGetJsonDataMemos.cpp)
