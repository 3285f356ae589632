target_sources(oxamain_client PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MVGetJsonDataPartners.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MVGetJsonDataCategories.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MVGetJsonDataProducts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MVGetJsonDataPictures.cpp)
