# The memo table and the rules of the memo screens.
target_sources(oxamain_notes PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/NoteRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NoteTable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NoteGridSteps.cpp
  ${CMAKE_CURRENT_LIST_DIR}/YearMonthPickers.cpp)
# The lunar month control and the date popup.
target_sources(oxamain_notes PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Calendar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CalendarDlg.cpp)
# The memo editor.
target_sources(oxamain_notes PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AcctiveNoteAddDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AcctiveNoteAddDlgPickers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AcctiveNoteAddDlgSave.cpp)
# The memo window, its list and calendar pages, and its openers.
target_sources(oxamain_notes PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ActiveNoteGridDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ActiveNoteGridDlgDays.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ActiveNoteGridDlgRows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ActNoteCalendarDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ActiveNoteMainDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ActiveNoteMainDlgLoad.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ActiveNoteMainDlgActions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MemoWindowOpeners.cpp)
# The cursor over the memo windows' calendar; the month view that no screen opens.
target_sources(oxamain_notes PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CalendarCursor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ActiveNoteDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ActiveNoteDlgList.cpp)
