# (tests of this part)
target_sources(oxamain_framework_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/NumbersTextTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MachineIdTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PictureLoadTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Md5ChecksumTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FolderThemeTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GridHelpersTest.cpp)
# The popup-menu skinner; its picture goes to the build's shots folder.
target_sources(oxamain_framework_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/PopupMenuSkinnerTest.cpp)
# Its test of both skinnings starts and ends Widgetry's menu module.
target_include_directories(oxamain_framework_tests PRIVATE ${PROJECT_SOURCE_DIR}/src/Widgetry/menus)
target_compile_definitions(oxamain_framework_tests PRIVATE OXA_SHOTS_DIR="${CMAKE_BINARY_DIR}/shots")
# The small skinned controls; their tests look at what the windows show.
target_sources(oxamain_framework_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/SmallControlsTest.cpp)
target_include_directories(oxamain_framework_tests PRIVATE ${PROJECT_SOURCE_DIR}/src/platform/ui)
# The Excel exports and the cell reader.
target_sources(oxamain_framework_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ExcelExportTest.cpp)
# The report pages' shared frame; the search box.
include(${CMAKE_CURRENT_LIST_DIR}/report-frame.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/search-box.cmake)
