# (tests of the settings and operator screens)
target_sources(oxamain_settings_tests PRIVATE)
# The operator dialogs; their pictures go to the build folder's shots/.
target_sources(oxamain_settings_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/OperatorDialogsTest.cpp)
set_property(SOURCE ${CMAKE_CURRENT_LIST_DIR}/OperatorDialogsTest.cpp APPEND PROPERTY
  INCLUDE_DIRECTORIES ${CMAKE_SOURCE_DIR}/src/platform/ui)
set_property(SOURCE ${CMAKE_CURRENT_LIST_DIR}/OperatorDialogsTest.cpp APPEND PROPERTY
  COMPILE_DEFINITIONS OXA_SHOTS_DIR="${CMAKE_BINARY_DIR}/shots")
# The first-run wizard; it reads the shipped industry list.
target_sources(oxamain_settings_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/FirstRunWizardTest.cpp)
set_property(SOURCE ${CMAKE_CURRENT_LIST_DIR}/FirstRunWizardTest.cpp APPEND PROPERTY
  COMPILE_DEFINITIONS OXA_SHIPPED_PRODTYPE="${CMAKE_SOURCE_DIR}/runtime/SysCfg/SystemProdType.ini")
# The settings centre.
target_sources(oxamain_settings_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/SetCenterTest.cpp)
set_property(SOURCE ${CMAKE_CURRENT_LIST_DIR}/SetCenterTest.cpp APPEND PROPERTY
  COMPILE_DEFINITIONS OXA_SHOTS_DIR="${CMAKE_BINARY_DIR}/shots")
set_property(SOURCE ${CMAKE_CURRENT_LIST_DIR}/SetCenterTest.cpp APPEND PROPERTY
  INCLUDE_DIRECTORIES ${CMAKE_SOURCE_DIR}/src/platform/ui)
# The operators page; its picture goes to the build folder's shots/pages/.
target_sources(oxamain_settings_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/OperatorsPageTest.cpp)
set_property(SOURCE ${CMAKE_CURRENT_LIST_DIR}/OperatorsPageTest.cpp APPEND PROPERTY
  INCLUDE_DIRECTORIES ${CMAKE_SOURCE_DIR}/src/platform/ui)
set_property(SOURCE ${CMAKE_CURRENT_LIST_DIR}/OperatorsPageTest.cpp APPEND PROPERTY
  COMPILE_DEFINITIONS OXA_SHOTS_DIR="${CMAKE_BINARY_DIR}/shots")
# The system options page and its cost recalculation; pictures into shots/pages/.
target_sources(oxamain_settings_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SystemOptionsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CostRecalcTest.cpp)
set_property(SOURCE ${CMAKE_CURRENT_LIST_DIR}/SystemOptionsTest.cpp ${CMAKE_CURRENT_LIST_DIR}/CostRecalcTest.cpp
  APPEND PROPERTY INCLUDE_DIRECTORIES ${CMAKE_SOURCE_DIR}/src/platform/ui)
set_property(SOURCE ${CMAKE_CURRENT_LIST_DIR}/SystemOptionsTest.cpp ${CMAKE_CURRENT_LIST_DIR}/CostRecalcTest.cpp
  APPEND PROPERTY COMPILE_DEFINITIONS OXA_SHOTS_DIR="${CMAKE_BINARY_DIR}/shots")
set_property(SOURCE ${CMAKE_CURRENT_LIST_DIR}/SystemOptionsTest.cpp APPEND PROPERTY
  COMPILE_DEFINITIONS OXA_SHIPPED_PRODTYPE="${CMAKE_SOURCE_DIR}/runtime/SysCfg/SystemProdType.ini")
# The privilege dialog and the shipped privilege tree file.
target_sources(oxamain_settings_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/PrivilegeTreeTest.cpp)
set_property(SOURCE ${CMAKE_CURRENT_LIST_DIR}/PrivilegeTreeTest.cpp APPEND PROPERTY
  COMPILE_DEFINITIONS OXA_SHIPPED_RESOURSE="${CMAKE_SOURCE_DIR}/runtime/SysCfg/Resourse.ini"
  OXA_SOURCE_DIR="${CMAKE_SOURCE_DIR}" OXA_SHOTS_DIR="${CMAKE_BINARY_DIR}/shots")
set_property(SOURCE ${CMAKE_CURRENT_LIST_DIR}/PrivilegeTreeTest.cpp APPEND PROPERTY
  INCLUDE_DIRECTORIES ${CMAKE_SOURCE_DIR}/src/platform/ui)
