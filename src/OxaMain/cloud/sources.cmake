# The cloud disk's seam: the calls the product pictures make, and the plain download.
target_sources(oxamain_cloud PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/NetDisk.cpp)
# The online account's portal API checks and registration, and the service portal.
target_sources(oxamain_cloud PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PortalAccount.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ServicePortal.cpp)
