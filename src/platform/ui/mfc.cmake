# The MFC classes over the window functions.
target_sources(platform_ui PRIVATE
  ui/mfc/Object.cpp
  ui/mfc/CmdTarget.cpp
  ui/mfc/WndMap.cpp
  ui/mfc/Wnd.cpp
  ui/mfc/WndHandlers.cpp
  ui/mfc/WndMembers.cpp
  ui/mfc/WndGdi.cpp
  ui/mfc/DataExchange.cpp
  ui/mfc/DialogTemplate.cpp
  ui/mfc/Dialog.cpp
  ui/mfc/StandardControls.cpp
  ui/mfc/ListCtrl.cpp
  ui/mfc/TreeCtrl.cpp
  ui/mfc/ScrollBarControl.cpp
  ui/mfc/DateTimeCtrl.cpp
  ui/mfc/ProgressCtrl.cpp
  ui/mfc/ToolTipCtrl.cpp
  ui/mfc/WinApp.cpp
  ui/mfc/MessageBox.cpp
  ui/mfc/Menu.cpp
  ui/mfc/ToolBar.cpp
  ui/mfc/FileDialog.cpp
  ui/mfc/View.cpp
  ui/mfc/OleDropTarget.cpp
  ui/mfc/OleDragLoop.cpp
  ui/mfc/WndClass.cpp)
