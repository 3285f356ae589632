# schema and fixture tests
list(APPEND MVBLL_SYSTEM_TESTS ${CMAKE_CURRENT_LIST_DIR}/FixtureSmokeTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SchemaTest.cpp)
list(APPEND MVBLL_SYSTEM_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/FixtureGoldenTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FixturePlantedFailureTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FixtureRowsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FixtureRigsTest.cpp)
