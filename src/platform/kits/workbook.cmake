# The spreadsheet-files kit: .xlsx written through libxlsxwriter; .xlsx read over
# libzip and pugixml, .xls over freexl.
pkg_check_modules(XLSXWRITER REQUIRED IMPORTED_TARGET xlsxwriter)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
pkg_check_modules(FREEXL REQUIRED IMPORTED_TARGET freexl)
pkg_check_modules(PUGIXML REQUIRED IMPORTED_TARGET pugixml)
target_sources(platform_ui PRIVATE
  kits/workbook/SheetWriter.cpp
  kits/workbook/WorkbookSheet.cpp
  kits/workbook/WorkbookReader.cpp
  kits/workbook/WorkbookValues.cpp
  kits/workbook/XlsxArchive.cpp
  kits/workbook/XlsxXml.cpp
  kits/workbook/XlsxSheet.cpp
  kits/workbook/XlsxReader.cpp
  kits/workbook/XlsReader.cpp)
target_link_libraries(platform_ui PRIVATE PkgConfig::XLSXWRITER PkgConfig::LIBZIP PkgConfig::FREEXL PkgConfig::PUGIXML)
