# settings: sources of the system room's settings area
target_sources(MVBLL PRIVATE)
