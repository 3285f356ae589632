# Device contexts, drawing objects, text, pictures and the MFC drawing classes.
target_sources(platform_ui PRIVATE
  ui/GdiHandles.cpp
  ui/GdiObjects.cpp
  ui/FontFace.cpp
  ui/SymbolGlyphs.cpp
  ui/Bitmaps.cpp
  ui/Regions.cpp
  ui/Icons.cpp
  ui/DeviceContext.cpp
  ui/DcAttributes.cpp
  ui/DrawSupport.cpp
  ui/Blit.cpp
  ui/Shapes.cpp
  ui/TextLayout.cpp
  ui/TextDraw.cpp
  ui/DrawState.cpp
  ui/SysMetrics.cpp
  ui/ImageFiles.cpp
  ui/IconResources.cpp
  ui/NumberedResources.cpp
  ui/ImageKit.cpp
  ui/ImageList.cpp
  ui/AfxGdiObjects.cpp
  ui/AfxDC.cpp
  ui/AfxImageList.cpp)
