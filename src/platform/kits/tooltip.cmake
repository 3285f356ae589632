# The tooltip kit: help tips with markup, plain tips of tool windows and the
# "tooltips_class32" class that shows its tips in the kit's popup.
target_sources(platform_ui PRIVATE
  kits/tooltip/TipMarkup.cpp
  kits/tooltip/PPToolTip.cpp
  kits/tooltip/ToolTipClass.cpp)
