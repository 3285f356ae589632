# users: sources of the system room's users area
target_sources(MVBLL PRIVATE)
