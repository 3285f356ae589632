// The gallery's window: every skinned control in every state, on the skinned
// frame, and a button that shows the message box in its kinds and modes.
#pragma once

#include "PinnedControls.h"

#include <platform/afxwin.h>

#include <array>

namespace gallery {

inline constexpr int kStates = 5;  // the columns: normal, hover, pressed, disabled, checked or focused

class CGalleryDlg : public CDialog {
public:
    enum { IDD = 30001 };
    static constexpr int IDC_TOUR = 30100;

    explicit CGalleryDlg(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void SetUpSkinBtns();
    void SetUpSkinButtons();
    void SetUpMarks();

    afx_msg LRESULT OnSkinPaint(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPaintBack(WPARAM wParam, LPARAM lParam);
    afx_msg void OnTour();
    DECLARE_MESSAGE_MAP()

    std::array<Pinned<CSkinBtn>, kStates> m_skinBtns;
    std::array<Pinned<CSkinButton>, kStates> m_skinButtons;
    std::array<Pinned<CGrapChexBox>, kStates> m_checkBoxes;
    std::array<Pinned<CGrapRadioBox>, kStates> m_radioBoxes;
    CSkinButton m_btnTour;
};

// The controls' ids: one row per control class, one column per state.
int ControlId(int row, int column);

} // namespace gallery
