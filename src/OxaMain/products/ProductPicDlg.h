// CProductPicDlg: the picture chooser (dialog 231). The operator browses for a
// picture file, moves and sizes a red crop frame over it and confirms; OK writes
// the cropped part as a 150 x 150 JPEG "pic\~tmp.jpg" under the work path.
//
// The caller sets m_strInitPath (the picture the panel shows, empty for none),
// runs DoModal and reads m_strPicPath: the written file after IDOK, the initial
// path after IDCANCEL.
#pragma once

#include "products/PictureChooserRules.h"

#include <Widgetry/MyStatic.h>
#include <Widgetry/SkinBtn.h>
#include <Widgetry/SkinButton.h>
#include <Widgetry/SkinEdit.h>

#include <platform/CString.h>
#include <platform/afxwin.h>
#include <platform/kits/PPToolTip.h>
#include <platform/kits/XImage.h>

class CProductPicDlg : public CDialog {
  public:
    enum { IDD = 231 };
    static constexpr int IDC_HINT = 1375;
    static constexpr int IDC_STANDARD_LABEL = 2559;
    static constexpr int IDC_PREVIEW_LABEL = 1854;
    static constexpr int IDC_SMALL_PREVIEW = 1876;
    static constexpr int IDC_LARGE_PREVIEW = 1875;
    static constexpr int IDC_BROWSE = 1844;
    static constexpr int IDC_VIEW_PICTURE = 1843;
    static constexpr int IDC_PICTURE = 1192;
    static constexpr int IDC_CLOSE = 1194;
    static constexpr int kOutputSize = 150; // the written picture is always 150 x 150

    explicit CProductPicDlg(CWnd* pParent = nullptr);
    ~CProductPicDlg() override;

    CString m_strPicPath;  // the result: the written JPEG after OK, the initial path after Cancel
    CString m_strInitPath; // set by the caller: the picture shown at the start (empty for none)
    BOOL m_bFileChosen = FALSE; // the browse dialog returned OK in this run

    // The file that OK writes: "%s\pic\~tmp.jpg" under the work path.
    static CString TempPicturePath();

    // Loads a picture by its content; an empty path does nothing. TRUE when it decoded.
    BOOL LoadPicture(const CString& strPath);
    // Checks, then loads a chosen file, with the messages of the browse command.
    // FALSE when refused (the dialog stays as it was).
    BOOL OpenChosenFile(const CString& strPath);

    // What tests and the scenario read.
    const CxImage& Image() const { return m_image; }
    CRect PictureRect() const { return m_rcPicture; }
    CRect CropRect() const { return m_crop.Frame(); }
    int DragMode() const { return m_nDragMode; }
    BOOL IsDragging() const { return m_bDragging; }
    HBITMAP CropBitmap() const { return m_hCropBitmap; }
    CString ShownTip() const { return m_tip.GetShownText(); }

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnCloseButton();
    afx_msg void OnPictureButton();
    afx_msg void OnViewPicture();
    afx_msg void OnBrowse();
    DECLARE_MESSAGE_MAP()

  private:
    void LayoutControls();
    void DrawPicture(CDC& dc, const CRect& area);
    void UpdateCropPreview(CDC& canvas);
    void DrawCropFrame(CDC& dc, const CRect& frame, COLORREF color);
    void SetDragCursor(int nMode);
    void ReleaseBitmaps();
    // Writes the crop bitmap stretched to 150 x 150 as the JPEG file; TRUE when written.
    BOOL SaveCropPicture(const CString& strPath);

    CxImage m_image;
    CRect m_rcPicture;        // where the picture was drawn (client coordinates)
    piccrop::CropFrame m_crop; // the frame and its eight handles
    HBITMAP m_hCropBitmap = nullptr;
    HBITMAP m_hDecoration = nullptr;
    HBITMAP m_hBackground = nullptr;
    int m_nDragMode = 0;
    BOOL m_bDragging = FALSE;
    BOOL m_bCropChanged = FALSE;
    CPoint m_ptStart;
    CPoint m_ptLast;
    COLORREF m_crTransparent = RGB(255, 0, 255);
    CPPToolTip m_tip;

    CSkinEdit m_editHint;
    CMyStatic m_lblStandard;
    CMyStatic m_lblPreview;
    CSkinBtn m_btnSmallPreview;
    CSkinBtn m_btnLargePreview;
    CSkinButton m_btnBrowse;
    CSkinBtn m_btnViewPicture;
    CSkinBtn m_btnPicture;
    CSkinButton m_btnOK;
    CSkinButton m_btnCancel;
    CSkinBtn m_btnClose;
};
