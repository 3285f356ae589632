# accountreports tests
list(APPEND MVBLL_MASTERDATA_TESTS)
