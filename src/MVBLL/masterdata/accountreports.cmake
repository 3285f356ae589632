# accountreports: sources of the master-data room's accountreports area
target_sources(MVBLL PRIVATE)
