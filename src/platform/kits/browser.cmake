# The web view kit: a library of its own over Qt WebEngine, kept out of
# libplatform.so so that only the screens that host a page load the engine.
find_package(Qt6 REQUIRED COMPONENTS WebEngineWidgets WebChannel)
add_library(platform_browser STATIC
  kits/browser/BrowserView.cpp
  kits/browser/WebBrowser2.cpp
  kits/browser/BrowserState.h)
set_target_properties(platform_browser PROPERTIES AUTOMOC ON)
target_link_libraries(platform_browser PUBLIC platform PRIVATE Qt6::WebEngineWidgets Qt6::WebChannel)
