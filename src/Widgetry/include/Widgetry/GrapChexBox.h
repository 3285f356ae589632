// The graphic check box and radio button: the mark is drawn from pictures
// (check box: one sprite cut into cells; radio button: six pictures for the
// unchecked and checked button, each normal, hovered and pressed) with the
// caption beside it. A click does not change the mark: the screen's click
// handler does, with SetCheck(!GetCheck()) or SetRadio(1) and SetRadio(0) on
// the partners.
#pragma once

#include <Widgetry/SkinBtn.h>
#include <Widgetry/VantorWTS.h>

#include <platform/ui/Picture.h>

#include <memory>

class CGrapChexBox : public CSkinBtn {
    DECLARE_DYNAMIC(CGrapChexBox)
public:
    // nRadio non-zero: radio mode.
    explicit CGrapChexBox(int nRadio = 0);
    ~CGrapChexBox() override;

    int GetCheck();
    // Radio mode: as SetRadio. Check-box mode: the check state and an immediate repaint.
    void SetCheck(int nCheck);
    // Before the control has a window this only stores the state.
    void SetRadio(int nRadio);
    // The disabled cell is drawn whatever the state (check-box mode).
    void SetCheckDisable(int nDisable) { m_nShowDisable = nDisable; }
    void SetCtrlBkColor(COLORREF cr) { m_crCtrlBk = cr; }
    // Check-box mode only: the sprite (a full path) and its cell size; TRUE when it loaded.
    BOOL SetCheckSkin(CString strPath, int nWidth, int nHeight);
    // Radio mode only: unchecked normal, hover, pressed; checked normal, hover, pressed.
    void SetRadioBtnImage(CString strUncheckNormal, CString strUncheckHover, CString strUncheckDown,
                          CString strCheckNormal, CString strCheckHover, CString strCheckDown);
    void SetPopUpTip(CString strText) { m_strPopText = strText; }

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

protected:
    void PreSubclassWindow() override;
    void LoadSkinFile();
    // Invalidates the mark area (the left 18 pixels) in the parent; the argument is not used.
    void InvalidateR(int nUnused);
    void DrawBoxbutton(CDC* pDC);

    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMouseHover(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    static constexpr int kRadioSlots = 6;

    COLORREF m_crCtrlBk = 0;
    int m_nRadio = 0;
    int m_nPressed = 0;
    int m_nHovered = 0;
    int m_nShowDisable = 0;
    int m_nRadioMode = 0;
    CFont m_fontCaption;
    CVantorWTS m_wts;
    std::unique_ptr<platform::ui::Picture> m_pRadioImage[kRadioSlots];
    platform::ui::Picture m_imgSprite;
    int m_nCellWidth = 15;
    int m_nCellHeight = 15;
    COLORREF m_crCaption = RGB(67, 67, 67);
    CString m_strPopText;
    CPPToolTip m_BoxTip;
};

class CGrapRadioBox : public CGrapChexBox {
    DECLARE_DYNAMIC(CGrapRadioBox)
public:
    CGrapRadioBox();
    ~CGrapRadioBox() override;
};
