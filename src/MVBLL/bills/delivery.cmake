# delivery: sources of the bills room's delivery area
target_sources(MVBLL PRIVATE)
