// The print designer page of the gallery: CPrintDlg in design mode on the
// shipped sales bill of the Bin folder (its work path), as the template centre
// opens it.
#pragma once

#include <platform/afxwin.h>

#include <QString>

namespace gallery {

// Shows the designer until it is closed; false when the template is missing.
bool ShowDesignerPage();
// Writes designer.png into dir with save (the shot run's writer); Qt's dialogs
// that the designer opens (the first printer set-up) are cancelled.
bool ShootDesignerPage(const QString& dir, bool (*save)(HWND hwnd, const QString& file));

} // namespace gallery
