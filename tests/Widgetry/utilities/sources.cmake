oxa_add_test(widgetry_utilities_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/VantorWTSTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TextConversionTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CodingTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MoneyAndTimeTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HttpTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TransferTest.cpp
  LIBS Widgetry)
