# prodadd: find-or-insert, codes and checks, library products
target_sources(MVBLL PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ProductsAdd.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProductsCodes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProductsLibrary.cpp)
