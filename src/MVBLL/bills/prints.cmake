# prints: sources of the bills room's prints area
target_sources(MVBLL PRIVATE)
