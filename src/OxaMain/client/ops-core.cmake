# The request frame, the common helpers, sign-in, options, operators and the shop.
target_sources(oxamain_client PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MVGetJsonData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MVGetJsonDataLogin.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProtectedText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MVGetJsonDataOptions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MVGetJsonDataUsers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MVGetJsonDataShop.cpp)
