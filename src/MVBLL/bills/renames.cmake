# renames: sources of the bills room's renames area
target_sources(MVBLL PRIVATE)
