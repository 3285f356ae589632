oxa_add_test(tools_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/SkinBitmapsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SkinTableTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RuntimeTreeTest.cpp
    ${CMAKE_SOURCE_DIR}/src/tools/skingen/SkinTable.cpp
    ${CMAKE_SOURCE_DIR}/src/tools/skingen/TableCheck.cpp
  LIBS Qt6::Gui)
target_include_directories(tools_tests PRIVATE ${CMAKE_SOURCE_DIR}/src/tools/skingen)
target_compile_definitions(tools_tests PRIVATE OXA_BIN_DIR="${OXA_BIN_DIR}")
# The tests read what the build lays out in Bin.
add_dependencies(tools_tests skin_bitmaps runtime_tree)

# The import templates written into Bin/template, read back through the workbook kit.
oxa_add_test(import_templates_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ImportTemplatesTest.cpp
  LIBS platform_ui platform_threads platform_system platform_base platform_text)
target_compile_definitions(import_templates_tests PRIVATE OXA_BIN_DIR="${OXA_BIN_DIR}")
add_dependencies(import_templates_tests import_templates)

# The lunar table generator and the table it wrote.
oxa_add_test(lunargen_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/LunarGenTest.cpp
    ${CMAKE_SOURCE_DIR}/src/tools/lunar/LunarYears.cpp
    ${CMAKE_SOURCE_DIR}/src/tools/lunar/NewMoon.cpp
    ${CMAKE_SOURCE_DIR}/src/tools/lunar/Sun.cpp
    ${CMAKE_SOURCE_DIR}/src/Widgetry/controls/LunarTable.cpp)
target_include_directories(lunargen_tests PRIVATE ${CMAKE_SOURCE_DIR}/src/tools/lunar ${CMAKE_SOURCE_DIR}/src/Widgetry/controls)
