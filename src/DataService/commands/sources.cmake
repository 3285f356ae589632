target_sources(msbd_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Request.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SystemCommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OptionCommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UserCommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShopCommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PartnerCommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CategoryCommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProductCommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PictureCommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DeliveryCommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PriceCommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AddressBookCommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MemberCommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MemberScores.cpp
)
