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
  LIBS platform_system platform_text)
