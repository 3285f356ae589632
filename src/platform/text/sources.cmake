oxa_platform_module(platform_text
  SOURCES
    text/CString.cpp
    text/Format.cpp
    text/CodePage.cpp
  PRIVATE_DEPS Qt6::Core)
