oxa_platform_module(platform_text
  SOURCES
    text/CString.cpp
    text/Format.cpp
    text/CodePage.cpp
    text/LastError.cpp
  PRIVATE_DEPS Qt6::Core)
