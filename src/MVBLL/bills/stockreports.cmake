# stockreports: sources of the bills room's stockreports area
target_sources(MVBLL PRIVATE)
