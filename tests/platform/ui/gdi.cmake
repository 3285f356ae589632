# target_sources(platform_ui_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/...) for the gdi part
