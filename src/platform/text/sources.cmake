oxa_platform_module(platform_text
  SOURCES
    text/CString.cpp
    text/Format.cpp
    text/RoundHalfUp.cpp
    text/CodePage.cpp
    text/Utf8Codec.cpp
    text/ChineseCodec.cpp
    text/CLocale.cpp
    text/CRuntime.cpp
    text/LastError.cpp
    text/MoneyWords.cpp
  PRIVATE_DEPS Qt6::Core)
