// The gallery's section of the combo box with its own drop-down: a drop-down
// list and an editable box that completes typed text from its items.
#pragma once

#include <Widgetry/VTComboBox.h>

#include <platform/afxwin.h>

namespace gallery {

class CComboSection : public CDialog {
public:
    enum { IDD = 33200, IDC_CAPTION = 33201, IDC_LIST_COMBO = 33202, IDC_EDIT_COMBO = 33203 };

    explicit CComboSection(CWnd* page = nullptr);

    // The drop-down window of a combo box of the section.
    HWND DropDownOf(CVTComboBox& combo) { return combo.DropDown().GetSafeHwnd(); }
    // Item index's rectangle in the drop-down's client pixels (empty when there is none).
    CRect ItemRectInDropDown(CVTComboBox& combo, int index);

    CVTComboBox m_listCombo; // drop-down list
    CVTComboBox m_editCombo; // editable, with completion

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};

} // namespace gallery
