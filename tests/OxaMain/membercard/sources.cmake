# Tests of the member card and the import.
oxamain_window_tests(oxamain_membercard_tests)
