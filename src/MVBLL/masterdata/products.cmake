# product steps shared by the product areas
target_sources(MVBLL PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ProductSteps.cpp)
