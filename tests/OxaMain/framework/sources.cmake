# (tests of this part)
target_sources(oxamain_framework_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/NumbersTextTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MachineIdTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PictureLoadTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Md5ChecksumTest.cpp)
