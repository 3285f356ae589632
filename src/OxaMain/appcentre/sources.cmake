# Paid service orders and their local copies.
target_sources(oxamain_appcentre PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BroadCastOrder.cpp)
# The partner portal's sign-on.
target_sources(oxamain_appcentre PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PartnerPortalSignOn.cpp)
# The app list, its records and the apps' icons.
target_sources(oxamain_appcentre PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/FuncInfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UserAppList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AppIcons.cpp)
# The app centre page.
target_sources(oxamain_appcentre PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AppCentreRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UserAppCenter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UserAppCenterList.cpp)
# The app store's and the web-app host's rules (the pages are in web/, over the browser kit).
target_sources(oxamain_appcentre PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AppStoreRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WebAppRules.cpp)
# The web-app host's seam (the host itself is in web/).
target_sources(oxamain_appcentre PRIVATE ${CMAKE_CURRENT_LIST_DIR}/WebAppWindow.cpp)
# The value-added services page.
target_sources(oxamain_appcentre PRIVATE ${CMAKE_CURRENT_LIST_DIR}/DlgAdvanceStore.cpp)
# The print-template service: its frame, five pages, rules and the install routine.
target_sources(oxamain_appcentre PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/printmode/PrintModeRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/printmode/PrintModePage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/printmode/TemplateInstall.cpp
  ${CMAKE_CURRENT_LIST_DIR}/printmode/DlgAdvancePrintMode.cpp
  ${CMAKE_CURRENT_LIST_DIR}/printmode/DlgAdvancePrintModeStatus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/printmode/DlgAdvancePrintMode11.cpp
  ${CMAKE_CURRENT_LIST_DIR}/printmode/DlgAdvancePrintMode22.cpp
  ${CMAKE_CURRENT_LIST_DIR}/printmode/DlgAdvancePrintMode33.cpp
  ${CMAKE_CURRENT_LIST_DIR}/printmode/DlgAdvancePrintMode44.cpp
  ${CMAKE_CURRENT_LIST_DIR}/printmode/DlgAdvancePrintMode55.cpp)
# The privileged-services page and its feedback column.
target_sources(oxamain_appcentre PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/FeedbackRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ADV_Top_Register_Login.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LeaguerEspecial.cpp)
