// The lists page of the gallery: the skinned combo box closed, hovered,
// dropped and disabled, an owner-drawn one with icons dropped, and the
// auto-complete edit empty (its cue text) and with its list dropped after typing.
#pragma once

#include <Widgetry/ACEdit.h>
#include <Widgetry/SkinComboBox.h>

#include <platform/afxwin.h>

#include <QString>

#include <array>
#include <vector>

namespace gallery {

// The combo box with its hover (frame and arrow) held on, and its drop-down
// list once that has shown.
class CPinnedCombo : public CSkinComboBox {
public:
    void PinHover()
    {
        m_bHover = TRUE;
        m_bArrowHot = TRUE;
    }
    HWND DroppedList() const { return GetDroppedState() ? m_listBox.m_hWnd : nullptr; }
};

class CListsPage : public CDialog {
public:
    enum { IDD = 30800 };
    static constexpr int kCombos = 4;  // closed, hovered, dropped, disabled

    explicit CListsPage(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    // Drops the lists whose state is dropped (the combo boxes' popups and the
    // auto-complete list after typing).
    void DropLists();
    // The combo boxes' drop-down popups that are shown.
    std::vector<HWND> DroppedLists() const;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void SetUpCombos();
    void SetUpOwnerDrawn();
    void SetUpAutoComplete(CACEdit& edit);

    afx_msg LRESULT OnSkinPaint(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    std::array<CPinnedCombo, kCombos> m_combos;
    CPinnedCombo m_iconCombo;
    CImageList m_icons;
    CACEdit m_typed;
    CACEdit m_empty;
};

// Shows the page until it is closed.
void ShowListsPage();
// Writes lists.png into dir: the page with its dropped lists; false when the
// page could not be made or the picture not written.
bool ShootListsPage(const QString& dir);

} // namespace gallery
