// The screens that exist, by the title of their row. A screen's issue adds its
// line here; every other row shows that the function is not provided yet.
#include "shell/ScreenTable.h"

void AddBuiltScreens(ScreenFactories& /*factories*/) {}
