// The sections of the second controls page. Each is a child dialog of the
// page, made by its factory and placed at its slot; what its controls send is
// written to the page's message line through NotePageMessage.
#pragma once

#include <platform/afxwin.h>

#include <QString>

#include <memory>

namespace gallery {

// The slots, in the order the page lays them out.
enum class Section { Link, Combo, Tabs, Strip, Tree, Calendar, Drag, StripMenu, Count };

using SectionFactory = std::unique_ptr<CDialog> (*)(CWnd* page);

std::unique_ptr<CDialog> MakeLinkSection(CWnd* page);      // CSkinLink, CButtonStyle
std::unique_ptr<CDialog> MakeComboSection(CWnd* page);     // CVTComboBox
std::unique_ptr<CDialog> MakeTabsSection(CWnd* page);      // CVantorSkinTab
std::unique_ptr<CDialog> MakeStripSection(CWnd* page);     // CVantorStoreCtrl
std::unique_ptr<CDialog> MakeTreeSection(CWnd* page);      // CVantorTreeCtrl
std::unique_ptr<CDialog> MakeCalendarSection(CWnd* page);  // CCalendarCtrl
std::unique_ptr<CDialog> MakeDragSection(CWnd* page);      // MV_UIToolBarDropTarget and its feedback
std::unique_ptr<CDialog> MakeStripMenuSection(CWnd* page); // CVantorMenu

// Writes text to the page's message line and its log (section is any window on the page).
void NotePageMessage(CWnd* section, const QString& text);

} // namespace gallery
