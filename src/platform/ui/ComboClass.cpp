#include "WindowRecord.h"
namespace platform::ui {
LRESULT ComboProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProcW(h, m, w, l); }
}
