# The image kit: pictures loaded by an explicit type for the skins and picture screens.
target_sources(platform_ui PRIVATE
  kits/ximage/XImage.cpp)
