# The spreadsheet grid kit: the "fpUSpread70" window class and its SS* calls.
target_sources(platform_ui PRIVATE
  kits/grid/CellBlock.cpp
  kits/grid/GridModel.cpp
  kits/grid/GridCalls.cpp
  kits/grid/GridView.cpp
  kits/grid/GridInput.cpp
  kits/grid/GridTips.cpp
  kits/grid/GridExport.cpp
  kits/grid/GridPictures.cpp)
