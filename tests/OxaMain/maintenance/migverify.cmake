# Tests of migverify: the migration's identity check, shop list and account
# binding against a real store and the engine's stand-in.
oxamain_window_tests(oxamain_migverify_tests ${CMAKE_CURRENT_LIST_DIR}/MigrationDialogsTest.cpp)
target_include_directories(oxamain_migverify_tests PRIVATE ${CMAKE_SOURCE_DIR}/src/platform/ui)
