# The tooltip kit: help tips with markup and plain tips of tool windows.
target_sources(platform_ui PRIVATE
  kits/tooltip/TipMarkup.cpp
  kits/tooltip/PPToolTip.cpp)
