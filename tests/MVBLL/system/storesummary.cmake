# storesummary tests
list(APPEND MVBLL_SYSTEM_TESTS)
