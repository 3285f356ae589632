# The main window: gateway (GatewayTest.cpp, listed by the room), small services,
# rights and the start-up steps.
target_sources(oxamain_shell_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ServiceTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RightsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StartUpTest.cpp)
