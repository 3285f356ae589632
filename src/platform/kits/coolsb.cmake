# The Cool Scrollbar kit: scroll bars in a window's own band, drawn by the window.
target_sources(platform_ui PRIVATE
  kits/coolsb/CoolScrollBar.cpp)
