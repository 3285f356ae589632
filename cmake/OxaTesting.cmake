include(GoogleTest)

# oxa_add_test(<name> [OWN_MAIN] [SHARED_WORK_PATH] SOURCES ... LIBS ...): one GoogleTest binary per room.
# OWN_MAIN: the sources bring their own main (the ui tests start a QApplication).
# SHARED_WORK_PATH: the tests read and write settings files beside the test program,
# so CTest runs them one at a time (other binaries still run beside them).
function(oxa_add_test name)
  cmake_parse_arguments(T "OWN_MAIN;SHARED_WORK_PATH" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest)
  # Helpers every test room may use (tests/support).
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
  if(NOT T_OWN_MAIN)
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  set(lock "")
  if(T_SHARED_WORK_PATH)
    set(lock RESOURCE_LOCK ${name}_work_path)
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 120 ${lock})
endfunction()
