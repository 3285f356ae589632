/*
 * Supplies default drag-and-drop handlers for views that accept nothing until overridden.
 */
#include <platform/mfc/View.h>

IMPLEMENT_DYNAMIC(CView, CWnd)

DROPEFFECT CView::OnDragEnter(COleDataObject*, DWORD, CPoint) { return DROPEFFECT_NONE; }
DROPEFFECT CView::OnDragOver(COleDataObject*, DWORD, CPoint) { return DROPEFFECT_NONE; }
void CView::OnDragLeave() {}
BOOL CView::OnDrop(COleDataObject*, DROPEFFECT, CPoint) { return FALSE; }
// In MFC, -1 means not handled, so OnDrop is tried next.
DROPEFFECT CView::OnDropEx(COleDataObject*, DROPEFFECT, DROPEFFECT, CPoint) { return static_cast<DROPEFFECT>(-1); }
