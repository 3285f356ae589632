# oxamain_reports_client_tests: created by this fragment once it has tests
