# Time values, geometry and the collections (header-only templates).
oxa_platform_module(platform_base
  SOURCES
    base/Time.cpp
    base/OleDateTime.cpp
    base/SystemTime.cpp
    base/TimeFormat.cpp
    base/Rect.cpp
  DEPS platform_text)
