# (tests of the address book, its rules and its editors)
target_sources(oxamain_smsbook_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AddressBookRulesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AddressBookTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ContactEditorTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GroupEditorTest.cpp)
target_compile_definitions(oxamain_smsbook_tests PRIVATE OXA_SHOTS_DIR="${CMAKE_BINARY_DIR}/shots")
