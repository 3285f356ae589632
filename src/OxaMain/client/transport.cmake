# CMarlow and CSyncMsg.
target_sources(oxamain_core PRIVATE)
