# CUtils: the screens' shared helpers.
target_sources(oxamain_framework PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/UtilsJson.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UtilsNumbers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UtilsText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DecorativeBar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GridLineMenu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SaveNames.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UtilsFiles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UtilsDevice.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UtilsGrid.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UtilsExcel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UtilsExcelTyped.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ExcelFiles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UtilsExcelCells.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DeviceSources.cpp)
# The id a report filter's name stands for; the shop at the head of a printed report;
# the parsed answer of a command on the main window's text road.
target_sources(oxamain_framework PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/TextRoadReply.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RecordIds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShopPrintHeader.cpp)
# The folder test and the skin theme of the frames; the dialogs' close box.
target_sources(oxamain_framework PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/FolderExists.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Theme.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CloseBoxImages.cpp)
# The off-screen paint of the screens under a skin title strip; frames of skin pieces.
target_sources(oxamain_framework PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/OffscreenPaint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FramePieces.cpp)
# The skinned base dialog and the pick popups: date periods, id-and-name lists, years and months.
target_sources(oxamain_framework PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BaseDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PopupSupport.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ListBoxDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MonthSelDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DateListDlg.cpp)
# The popup-menu skinner and the skins of its menu windows; a dialog's
# notification-area icon with its menu.
target_sources(oxamain_framework PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PopupMenuSkinner.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PopupMenuSkinnerDraw.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MenuWindowSkin.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DialogTray.cpp)
# The small skinned controls: the colour button and its palette, the skinned
# static and the splitter bar.
target_sources(oxamain_framework PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ColorPicker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ColorPalette.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SkinStatic.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SplitterControl.cpp)
# The product picker and the drop-down list picker of the screens.
target_sources(oxamain_framework PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SelectDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SelectDlgRows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CompSelectDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CompSelectDlgLists.cpp)
# The drop-down of income and expense items.
target_sources(oxamain_framework PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ProjectTypeSelDlg.cpp)
# The owner-drawn selection list of the unit drop-down.
target_sources(oxamain_framework PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/InsertList.cpp)
# The boxes of a function not provided yet and of a service without an address.
target_sources(oxamain_framework PRIVATE ${CMAKE_CURRENT_LIST_DIR}/NotProvided.cpp)
# The balloon tip at a dialog's control.
target_sources(oxamain_framework PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ControlTip.cpp)
# The picture popup beside a list row (the product picker, the price search).
target_sources(oxamain_framework PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ShowPicture.cpp)
# The entry grids' active line and stock hint (the bill and order screens).
target_sources(oxamain_framework PRIVATE ${CMAKE_CURRENT_LIST_DIR}/EntryGridLook.cpp)
# The host page of a report and its ledger, one shown at a time.
target_sources(oxamain_framework PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ReportHostDlg.cpp)
# The report pages' shared frame; the search box.
include(${CMAKE_CURRENT_LIST_DIR}/report-frame.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/search-box.cmake)
# The pages of a tile panel: the app centre's and the template centre's.
target_sources(oxamain_framework PRIVATE ${CMAKE_CURRENT_LIST_DIR}/TilePaging.cpp)
