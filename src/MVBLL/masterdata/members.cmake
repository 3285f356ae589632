# members: sources of the master-data room's members area
target_sources(MVBLL PRIVATE)
