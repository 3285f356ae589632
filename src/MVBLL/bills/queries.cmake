# queries: sources of the bills room's queries area
target_sources(MVBLL PRIVATE)
