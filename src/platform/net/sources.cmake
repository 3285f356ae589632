# sources of the net module
oxa_platform_module(platform_net
  SOURCES
    net/CurlGlobal.cpp
    net/UrlParts.cpp
    net/Transfer.cpp
    net/Handles.cpp
    net/WinInet.cpp
    net/ConnectedState.cpp
    net/ErrorText.cpp
    net/InternetException.cpp
    net/ParseUrl.cpp
    net/InternetSession.cpp
    net/HttpConnection.cpp
    net/HttpFile.cpp
  DEPS platform_text
  PRIVATE_DEPS CURL::libcurl)
