# numbers: sources of the bills room's numbers area
target_sources(MVBLL PRIVATE)
