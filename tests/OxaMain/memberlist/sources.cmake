# Tests of the member page and its side panel.
oxamain_window_tests(oxamain_memberlist_tests)
