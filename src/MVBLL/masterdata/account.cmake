# account: sources of the master-data room's account area
target_sources(MVBLL PRIVATE)
