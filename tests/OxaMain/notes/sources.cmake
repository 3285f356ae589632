# The memos: the memo table, the editor, the memo window with its list and calendar
# pages, the month view, the lunar month control and the date popup.
oxamain_window_tests(oxamain_notes_tests)
target_sources(oxamain_notes_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MemoRecordsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MemoEditorTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MemoWindowTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MemoGridPageTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MemoCalendarPageTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MemoMonthViewTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LunarCalendarTest.cpp)
# The shell tests' texts and log readers.
target_include_directories(oxamain_notes_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../shell)
