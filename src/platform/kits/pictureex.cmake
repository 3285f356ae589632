# The animated-picture kit: a static control that plays an animated GIF.
target_sources(platform_ui PRIVATE
  kits/pictureex/PictureEx.cpp)
