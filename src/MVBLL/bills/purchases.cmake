# purchases: sources of the bills room's purchases area
target_sources(MVBLL PRIVATE)
