# oxamain_trade_client_tests: created by this fragment once it has tests
