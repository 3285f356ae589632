oxa_add_test(platform_threads_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/EventTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MutexTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ThreadTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GuiThreadTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ProcessTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ShellExecuteTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SuperLogTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ProcessControlTest.cpp
  LIBS platform_threads platform_system platform_text)

# A second process for the tests of names shared between processes.
add_executable(platform_threads_probe ${CMAKE_CURRENT_LIST_DIR}/MutexProbe.cpp)
target_link_libraries(platform_threads_probe PRIVATE platform_threads platform_system platform_text)
set_target_properties(platform_threads_probe PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
add_dependencies(platform_threads_tests platform_threads_probe)
target_compile_definitions(platform_threads_tests PRIVATE OXA_MUTEX_PROBE="$<TARGET_FILE:platform_threads_probe>")
# White-box tests of internal helpers.
target_include_directories(platform_threads_tests PRIVATE ${PROJECT_SOURCE_DIR}/src/platform/threads)

# A program that ends itself and starts itself again, for the process-control tests.
add_executable(platform_process_control_probe ${CMAKE_CURRENT_LIST_DIR}/ProcessControlProbe.cpp)
target_link_libraries(platform_process_control_probe PRIVATE platform_threads platform_system platform_text)
set_target_properties(platform_process_control_probe PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
add_dependencies(platform_threads_tests platform_process_control_probe)
target_compile_definitions(platform_threads_tests PRIVATE
  OXA_PROCESS_CONTROL_PROBE="$<TARGET_FILE:platform_process_control_probe>")
