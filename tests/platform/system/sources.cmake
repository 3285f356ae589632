# tests of the platform system module
oxa_add_test(platform_system_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/PathTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FileSystemTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FileFindTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FileTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ProfileTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RegistryTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AutoStartTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DataProtectionTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CrashReportTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LibraryTest.cpp
  LIBS platform_system platform_text)
# The loader's probe: a module of its own, named as the system names its modules.
add_library(platform_module_probe MODULE ${CMAKE_CURRENT_LIST_DIR}/ProbeModule.cpp)
set_target_properties(platform_module_probe PROPERTIES PREFIX "" OUTPUT_NAME "ProbeModule" SUFFIX ".dll"
  LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/modules)
add_dependencies(platform_system_tests platform_module_probe)
target_compile_definitions(platform_system_tests PRIVATE PROBE_MODULE="$<TARGET_FILE:platform_module_probe>")
