# Tests of the points history, the levels and the points rule.
oxamain_window_tests(oxamain_memberpoints_tests)
