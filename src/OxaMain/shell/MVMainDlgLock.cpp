// CMVMainDlg: the screen lock.
#include "shell/MVMainDlg.h"

void CMVMainDlg::ShowLockTip() {}
