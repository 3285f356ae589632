# The app centre's web screens: the app-store page and the web-app host over
# the web view kit. A library of its own: only the program and its own tests
# link it, so no other binary loads the web engine.
add_library(oxamain_appcentre_web STATIC
  ${CMAKE_CURRENT_LIST_DIR}/MVAppStoreCtrl1.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AppStoreDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SVPluginDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WebScreens.cpp)
target_link_libraries(oxamain_appcentre_web PUBLIC oxamain_appcentre platform_browser)
