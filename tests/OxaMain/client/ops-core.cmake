# The request frame, the common helpers, sign-in, options, operators and the shop.
oxa_add_test(oxamain_client_tests SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CommonHelpersTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LoginTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OptionsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UsersTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShopTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CheckPasswordTest.cpp
  LIBS oxamain_test_support ZLIB::ZLIB)
