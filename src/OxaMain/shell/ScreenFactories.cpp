// The screens that exist, by the title of their row. A screen's issue adds its
// line here; every other row shows that the function is not provided yet.
#include "shell/ScreenTable.h"

#include "print/PrintParentDlg.h"

void AddBuiltScreens(ScreenFactories& factories)
{
    factories[u"打印模板设置"] = PageOnTemplate<CPrintParentDlg>(283);
}
