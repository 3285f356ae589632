# The start-up upgrade of an older installation's data; clearing and carrying forward.
oxamain_window_tests(oxamain_upgrade_tests ${CMAKE_CURRENT_LIST_DIR}/StartupUpgradeTest.cpp
                                           ${CMAKE_CURRENT_LIST_DIR}/ClearDataTest.cpp)
target_link_libraries(oxamain_upgrade_tests PRIVATE mvbll_test_support)
