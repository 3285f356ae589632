# CUtils: the screens' shared helpers.
target_sources(oxamain_core PRIVATE)
