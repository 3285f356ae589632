# accinfo: sources of the master-data room's accinfo area
target_sources(MVBLL PRIVATE)
