# memos: sources of the system room's memos area
target_sources(MVBLL PRIVATE)
