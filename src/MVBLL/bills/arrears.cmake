# arrears: sources of the bills room's arrears area
target_sources(MVBLL PRIVATE)
