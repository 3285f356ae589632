target_sources(oxamain_core PRIVATE)
