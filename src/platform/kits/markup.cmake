# The XML kit: CMarkup over pugixml (documents loaded and saved whole, walked by element name).
pkg_check_modules(PUGIXML REQUIRED IMPORTED_TARGET pugixml)
target_sources(platform_system PRIVATE
  kits/markup/Markup.cpp)
target_link_libraries(platform_system PRIVATE PkgConfig::PUGIXML)
