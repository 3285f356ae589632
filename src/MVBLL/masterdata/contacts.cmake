# contacts: sources of the master-data room's contacts area
target_sources(MVBLL PRIVATE)
