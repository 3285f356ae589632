# removal: sources of the master-data room's removal area
target_sources(MVBLL PRIVATE)
