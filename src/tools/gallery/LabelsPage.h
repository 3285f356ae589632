// The labels page of the gallery: the label in its progress, text and group-box
// looks, the icon panel with a hovered and a pressed tile and in manage mode,
// and the animated picture.
#pragma once

#include <Widgetry/CoreListPanel.h>
#include <Widgetry/MyStatic.h>

#include <platform/afxwin.h>
#include <platform/kits/PictureEx.h>

#include <QString>

#include <array>

namespace gallery {

// The label with its link hover held on.
class CPinnedLabel : public CMyStatic {
public:
    void PinHover() { m_bHover = TRUE; }
};

// The icon panel with a hovered and a pressed tile held (1-based; 0 for none).
class CPinnedPanel : public CCoreListPanel {
public:
    void Pin(int nHover, int nPressed)
    {
        m_pHoverItem = GetItem(nHover);
        m_pPressItem = GetItem(nPressed);
    }
};

class CLabelsPage : public CDialog {
public:
    enum { IDD = 30700 };
    static constexpr int kProgress = 3;  // positions 0, 50 and 100
    static constexpr int kTexts = 9;

    explicit CLabelsPage(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void SetUpLabels();
    void SetUpPanels();
    void SetUpAnimations();

    afx_msg LRESULT OnSkinPaint(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    std::array<CMyStatic, kProgress> m_progress;
    std::array<CPinnedLabel, kTexts> m_texts;
    CPinnedPanel m_panel;
    CPinnedPanel m_managed;
    CPictureEx m_loading;
    CPictureEx m_busy;
};

// Shows the page until it is closed.
void ShowLabelsPage();
// Writes labels.png into dir with save (the shot run's writer); false when the
// page could not be made or the picture not written.
bool ShootLabelsPage(const QString& dir, bool (*save)(HWND hwnd, const QString& file));

} // namespace gallery
