# target_sources(platform_ui PRIVATE ui/...) for the mfc part
