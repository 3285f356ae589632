oxa_add_test(widgetry_utilities_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/VantorWTSTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TextConversionTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CodingTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MoneyAndTimeTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HttpTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TransferTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SkinImageTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DrawingTest.cpp
  LIBS Widgetry)

# The HTTP and transfer tests run a cpp-httplib server on loopback (see
# tests/platform/net), inflate what the client compressed, and read the shared
# header block of the helpers.
if(NOT TARGET PkgConfig::CPPHTTPLIB)
  pkg_check_modules(CPPHTTPLIB REQUIRED IMPORTED_TARGET GLOBAL cpp-httplib)
endif()
find_package(Threads REQUIRED)
target_link_libraries(widgetry_utilities_tests PRIVATE PkgConfig::CPPHTTPLIB Threads::Threads ZLIB::ZLIB)
target_include_directories(widgetry_utilities_tests PRIVATE ${CMAKE_SOURCE_DIR}/src/Widgetry/utilities)
# The drawing tests share the pixel canvas of the GDI tests.
target_include_directories(widgetry_utilities_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests/platform/ui)
