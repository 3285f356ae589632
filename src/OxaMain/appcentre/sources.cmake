# Paid service orders and their local copies.
target_sources(oxamain_appcentre PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BroadCastOrder.cpp)
# The partner portal's sign-on.
target_sources(oxamain_appcentre PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PartnerPortalSignOn.cpp)
