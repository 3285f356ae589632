# oxamain_money_client_tests: created by this fragment once it has tests
