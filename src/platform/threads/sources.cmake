oxa_platform_module(platform_threads
  SOURCES
    threads/SuperLog.cpp
  DEPS platform_text)
