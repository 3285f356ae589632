# The product pickers of other screens: the unit drop-down and the category tree.
target_sources(oxamain_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ProdUnitDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProdTypeSelDlg.cpp)
