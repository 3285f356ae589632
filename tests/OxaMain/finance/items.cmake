# The income and expense items page: one binary for the page, its edit steps and its plain rules.
oxamain_window_tests(oxamain_acc_type_list_tests)
target_compile_definitions(oxamain_acc_type_list_tests PRIVATE OXA_SHOTS_DIR="${CMAKE_BINARY_DIR}/shots")
target_include_directories(oxamain_acc_type_list_tests PRIVATE ${CMAKE_SOURCE_DIR}/src/platform/ui)
target_sources(oxamain_acc_type_list_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AccTypeListRulesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AccTypeListPageTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AccTypeListEditTest.cpp)
