# Saving and printing a bill.
oxamain_window_tests(oxamain_billsave_tests)
target_compile_definitions(oxamain_billsave_tests PRIVATE OXA_SHOTS_DIR="${CMAKE_BINARY_DIR}/shots")

# The save: snapshot, checks, request, delivery record.
target_sources(oxamain_billsave_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BillSaveTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BillSaveFaultsTest.cpp)
# Keys reach a control through its host widget.
target_include_directories(oxamain_billsave_tests PRIVATE ${CMAKE_SOURCE_DIR}/src/platform/ui)

# Changes to a stored bill; bills saved from the screen and reopened.
target_sources(oxamain_billsave_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BillChangeTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BillReopenTest.cpp)

# Names found or created.
target_sources(oxamain_billsave_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BillNamesTest.cpp)

# Printing.
target_sources(oxamain_billsave_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BillPrintTest.cpp)
# The shipped bill templates are read from Bin.
target_include_directories(oxamain_billsave_tests PRIVATE ${CMAKE_SOURCE_DIR}/src/platform/kits/print)
target_compile_definitions(oxamain_billsave_tests PRIVATE OXA_BIN_DIR="${OXA_BIN_DIR}")
add_dependencies(oxamain_billsave_tests note_templates)

# The courier lookup.
target_sources(oxamain_billsave_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BillCourierTest.cpp)
