# The main window: its service gateway, session, rights and loading steps.
target_sources(oxamain_core PRIVATE)
