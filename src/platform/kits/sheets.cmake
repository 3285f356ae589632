# The spreadsheet-files kit: its write side (.xlsx through libxlsxwriter).
pkg_check_modules(XLSXWRITER REQUIRED IMPORTED_TARGET xlsxwriter)
target_sources(platform_ui PRIVATE
  kits/sheets/SheetWriter.cpp)
target_link_libraries(platform_ui PRIVATE PkgConfig::XLSXWRITER)
