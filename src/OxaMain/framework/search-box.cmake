# The search box: one edit with a hint on a skin, telling its owner of every change.
target_sources(oxamain_framework PRIVATE ${CMAKE_CURRENT_LIST_DIR}/DlgforEdit.cpp)
