# The zip kit: one file into an archive and an archive out into a folder, over libzip.
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
target_sources(platform_system PRIVATE
  kits/packlet/Packlet.cpp)
target_link_libraries(platform_system PRIVATE PkgConfig::LIBZIP)
