target_sources(oxamain_client PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MVGetJsonDataExtra.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MVGetJsonDataMemos.cpp)
