# The partner lists and the wholesale prices.
target_sources(oxamain_partners_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PartnerImportTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PartnerPrintTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WholesalePriceTest.cpp)
# The print tests read the shipped templates.
target_include_directories(oxamain_partners_tests PRIVATE ${CMAKE_SOURCE_DIR}/src/platform/kits/print)
target_compile_definitions(oxamain_partners_tests PRIVATE OXA_BIN_DIR="${OXA_BIN_DIR}")
add_dependencies(oxamain_partners_tests note_templates)
# The customer and supplier lists with their card and row actions.
target_sources(oxamain_partners_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PartnerListRulesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PartnerListScreenTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PartnerCardTest.cpp)
# The wholesale price screen, its price list and the by-partner entry page.
target_sources(oxamain_partners_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CustPriceRulesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CustPriceScreenTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ComComPriceTest.cpp)
