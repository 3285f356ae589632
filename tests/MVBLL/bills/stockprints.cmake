# stockprints tests
list(APPEND MVBLL_BILLS_TESTS)
