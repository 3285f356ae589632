# CMVGetJsonData: the request frame, the common helpers and the command families,
# one fragment per group of families.
include(${CMAKE_CURRENT_LIST_DIR}/ops-core.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/ops-masterdata.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/ops-trade.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/ops-money.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/ops-reports.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/ops-extra.cmake)
