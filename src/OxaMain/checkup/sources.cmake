# The store check-up: its rules and requests, the page with its engine, the result
# list and its rows, the side panel; the question dialog and the phone-app page.
target_sources(oxamain_checkup PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/StoreTestRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StoreTestRequests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CheckupLook.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StoreTestMain.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StoreTestMainDraw.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StoreTestMainScan.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StoreTestChild.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StoreTestChildExam.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StoreTestItem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StoreTestItemFix.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StoreTestInfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TlxQADlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TlxQADlgPost.cpp
  ${CMAKE_CURRENT_LIST_DIR}/APPDownLoadWnd.cpp)
