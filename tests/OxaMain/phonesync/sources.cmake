# Phone sync and remote help: the rules, the uploads and the pages against the
# phone-sync stand-in (which also answers as the SMS service), over a main
# window without a service; the store file is built from the older layout's script.
oxamain_window_tests(oxamain_phonesync_tests
  ${CMAKE_CURRENT_LIST_DIR}/PhoneSyncTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PhoneSyncPageTest.cpp)
target_link_libraries(oxamain_phonesync_tests PRIVATE mvbll_test_support)
target_include_directories(oxamain_phonesync_tests PRIVATE ${CMAKE_SOURCE_DIR}/src/platform/ui)
target_compile_definitions(oxamain_phonesync_tests PRIVATE OXA_SHOTS_DIR="${CMAKE_BINARY_DIR}/shots")
