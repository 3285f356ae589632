// The small controls page of the gallery: the colour button (closed, and with
// its palette open in the second picture), skinned statics with their own
// text colour and font, and a splitter bar between two panes.
#pragma once

#include "framework/ColorPicker.h"
#include "framework/SkinStatic.h"
#include "framework/SplitterControl.h"

#include <platform/afxwin.h>

#include <QString>

#include <array>

namespace gallery {

class CControlsPage : public CDialog {
  public:
    enum {
        IDD = 31100,
        IDC_COLOR = 31101,
        IDC_STATIC_FIRST = 31110, // one per sample
        IDC_PANE_TOP = 31120,
        IDC_PANE_BOTTOM = 31121,
        IDC_SPLITTER = 31122,
    };
    static constexpr int kStatics = 3;

    explicit CControlsPage(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    // Opens the palette as a press on the colour button does; answers its window.
    HWND OpenPalette();

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnSplitterMoved(NMHDR* pNotify, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

    CColorPicker m_color;
    std::array<CSkinStatic, kStatics> m_statics;
    CFont m_titleFont;
    CSplitterControl m_splitter;
};

// Shows the page until it is closed.
void ShowControlsPage();
// Writes controls.png and controls_palette.png (the palette laid over the page) into dir.
bool ShootControlsPage(const QString& dir);

} // namespace gallery
