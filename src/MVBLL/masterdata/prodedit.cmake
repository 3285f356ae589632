# prodedit: edit, pictures, stock and bill prices of the products
target_sources(MVBLL PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ProductsEdit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProductsPictures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProductsStock.cpp)
