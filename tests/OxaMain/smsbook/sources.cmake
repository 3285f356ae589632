# (tests of the address book, its rules and its editors)
target_sources(oxamain_smsbook_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AddressBookRulesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AddressBookTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ContactEditorTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GroupEditorTest.cpp)
set_property(TARGET oxamain_smsbook_tests APPEND PROPERTY INCLUDE_DIRECTORIES ${CMAKE_SOURCE_DIR}/src/platform/ui)
target_compile_definitions(oxamain_smsbook_tests PRIVATE OXA_SHOTS_DIR="${CMAKE_BINARY_DIR}/shots")
