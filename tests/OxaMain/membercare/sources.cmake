# Tests of member care and its SMS panel.
oxamain_window_tests(oxamain_membercare_tests)
