# basedata: sources of the system room's basedata area
target_sources(MVBLL PRIVATE)
