# The transport: the text road alone, against the real service, against a stand-in.
target_sources(oxamain_transport_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/TransportTextTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TransportStandInTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ResultTableTest.cpp)
