// The MFC classes of the layer: run-time classes, message maps, CWnd, CDialog
// with its template tables and data exchange, the standard control wrappers,
// the application object and message boxes, over the windows of
// <platform/ui/Window.h>; the GDI classes (CDC, CFont, CBitmap ...) come with
// <platform/afxgdi.h>.
#pragma once

#include <platform/CString.h>
#include <platform/Collections.h>
#include <platform/Com.h>
#include <platform/Geometry.h>
#include <platform/afxgdi.h>
#include <platform/ui/Gdi.h>
#include <platform/ui/Shell.h>
#include <platform/ui/Window.h>

#include <platform/mfc/CmdTarget.h>
#include <platform/mfc/DataExchange.h>
#include <platform/mfc/DateTimeCtrl.h>
#include <platform/mfc/Dialog.h>
#include <platform/mfc/FileDialog.h>
#include <platform/mfc/DialogTemplate.h>
#include <platform/mfc/ListCtrl.h>
#include <platform/mfc/Menu.h>
#include <platform/mfc/MessageBox.h>
#include <platform/mfc/Object.h>
#include <platform/mfc/ProgressCtrl.h>
#include <platform/mfc/StandardControls.h>
#include <platform/mfc/ToolTipCtrl.h>
#include <platform/mfc/TreeCtrl.h>
#include <platform/mfc/View.h>
#include <platform/mfc/WinApp.h>
#include <platform/mfc/Wnd.h>
