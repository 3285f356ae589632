# The search box: its hint, notices, hover skin and keys.
target_sources(oxamain_framework_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/SearchBoxTest.cpp)
