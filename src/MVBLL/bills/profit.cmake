# profit: sources of the bills room's profit area
target_sources(MVBLL PRIVATE)
