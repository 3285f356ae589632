// The link labels and the style buttons: a web address that opens, a target
// that is no web address and does nothing, and two buttons over a background
// picture, whose clicks go to the page's message line.
#pragma once

#include <Widgetry/ButtonStyle.h>
#include <Widgetry/SkinLink.h>

#include <platform/afxwin.h>

#include <array>

namespace gallery {

class CLinkSection : public CDialog {
  public:
    enum {
        IDD = 33100,
        IDC_WEB_LINK = 33101,
        IDC_FILE_LINK = 33102,
        IDC_SAVE = 33103,
        IDC_PRINT = 33104,
        IDI_STYLE_NORMAL = 33150,
        IDI_STYLE_HOT = 33151,
    };
    static constexpr const char16_t* kWebAddress = u"https://www.example.com/shop";

    explicit CLinkSection(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;

    CSkinLink m_webLink;
    CSkinLink m_fileLink;
    // Before the buttons: each stays selected in its button's DC until the button goes.
    std::array<CBitmap, 2> m_backgrounds;
    std::array<CButtonStyle, 2> m_buttons;

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnButton(UINT nID);
    DECLARE_MESSAGE_MAP()

};

} // namespace gallery
