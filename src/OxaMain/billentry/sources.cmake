# The bill entry screen, one file per concern, and its line arithmetic.
target_sources(oxamain_billentry PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BillEditDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BillEditDlgKeys.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BillEditDlgNumber.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BillEditDlgLines.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BillEditDlgProduct.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BillEditDlgPartner.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BillEditDlgRows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BillEditDlgLoad.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BillEditDlgSave.cpp)
# Saving: changes to a stored bill, the names, printing, the courier lookup.
target_sources(oxamain_billentry PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BillEditDlgChange.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BillChangeRules.cpp)
target_sources(oxamain_billentry PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BillEditDlgNames.cpp)
target_sources(oxamain_billentry PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BillEditDlgPrint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BillPrintRules.cpp)
target_sources(oxamain_billentry PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BillEditDlgCourier.cpp)
# The import of lines and its reading of the template's files.
target_sources(oxamain_billentry PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BillEditDlgImport.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BillImportRules.cpp)

# The bill lines' arithmetic over plain values and the item grid's cells.
target_sources(oxamain_billentry PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BillLines.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BillLineCells.cpp)
# Which keys of the item grid change text and search for a name.
target_sources(oxamain_billentry PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BillKeyRules.cpp)
# The price, unit and partner rules of a bill line over plain values.
target_sources(oxamain_billentry PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BillProductRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BillPartnerRules.cpp)
# The rules of the names a save resolves.
target_sources(oxamain_billentry PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BillNameRules.cpp)
# The save's checks over its snapshot.
target_sources(oxamain_billentry PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BillSaveRules.cpp)
