/*
 * Shows two link labels and two owner-drawn buttons as a child section of a gallery page, which
 * gets it from MakeLinkSection. The template and both button icons are registered during static
 * initialisation, and OnInitDialog then places the bound controls and gives them their links,
 * fonts, icons and backgrounds. Button clicks arrive together in OnButton, which passes a line of
 * text to the page.
 */
#include "LinkSection.h"

#include "SectionSupport.h"
#include "Sections.h"

#include <platform/ui/IconResources.h>

namespace gallery {
namespace {

// Pixels within the section's 230 by 150. The links' and buttons' rectangles are used twice, in
// the template and again in OnInitDialog, so both stay in step.
constexpr RECT kCaption{8, 4, 220, 20};
constexpr RECT kWebLink{8, 28, 200, 44};
constexpr RECT kFileLink{8, 52, 200, 68};
constexpr RECT kSave{8, 92, 108, 132};
constexpr RECT kPrint{118, 92, 218, 132};

// The template's items are shown.
platform::DialogItem Item(int id, const char16_t* cls, const char16_t* text, DWORD style, const RECT& rc)
{
    return PixelItem(id, cls, text, style | WS_VISIBLE, rc);
}

platform::DialogTemplate LinkTemplate()
{
    platform::DialogTemplate dialog = ChildSectionTemplate(230, 150);
    dialog.items = {
        Item(-1, u"STATIC", u"CSkinLink / CButtonStyle", SS_LEFT, kCaption),
        Item(CLinkSection::IDC_WEB_LINK, u"STATIC", u"访问网上商城", SS_LEFT, kWebLink),
        Item(CLinkSection::IDC_FILE_LINK, u"STATIC", u"打开帮助文件", SS_LEFT, kFileLink),
        Item(CLinkSection::IDC_SAVE, u"BUTTON", u"保存", BS_OWNERDRAW | WS_TABSTOP, kSave),
        Item(CLinkSection::IDC_PRINT, u"BUTTON", u"打印", BS_OWNERDRAW | WS_TABSTOP, kPrint),
    };
    return dialog;
}

const platform::DialogTemplateRegistrar g_link(CLinkSection::IDD, LinkTemplate());
const platform::IconResourceRegistrar g_normalIcon(CLinkSection::IDI_STYLE_NORMAL, u"\\Skin2\\gallery\\icon_save.png");
const platform::IconResourceRegistrar g_hotIcon(CLinkSection::IDI_STYLE_HOT, u"\\Skin2\\gallery\\icon_save_hot.png");

// Light bands from top to bottom, as a toolbar's background.
HBITMAP BandedBackground()
{
    HDC screen = ::GetDC(nullptr);
    HDC dc = ::CreateCompatibleDC(screen);
    // Made from the screen's context: a new memory context holds a monochrome bitmap, and one
    // compatible with it would have no colours.
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 230, 150);
    ::ReleaseDC(nullptr, screen);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    // 25 bands of 6 pixels, growing darker, blue fastest: from RGB(250, 246, 235) at the top to
    // RGB(226, 218, 199) at y = 144.
    for (int y = 0; y < 150; y += 6) {
        const RECT band{0, y, 230, y + 6};
        HBRUSH brush = ::CreateSolidBrush(RGB(250 - y / 6, 246 - y / 5, 235 - y / 4));
        ::FillRect(dc, &band, brush);
        ::DeleteObject(brush);
    }
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    // The caller owns the bitmap.
    return bitmap;
}

} // namespace

// The range works because the two ids are neighbours. A button numbered between them would land in
// OnButton too and be reported as 打印.
BEGIN_MESSAGE_MAP(CLinkSection, CDialog)
ON_CONTROL_RANGE(BN_CLICKED, CLinkSection::IDC_SAVE, CLinkSection::IDC_PRINT, &CLinkSection::OnButton)
END_MESSAGE_MAP()

CLinkSection::CLinkSection(CWnd* pParent) : CDialog(IDD, pParent) {}

void CLinkSection::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_WEB_LINK, m_webLink);
    DDX_Control(pDX, IDC_FILE_LINK, m_fileLink);
    DDX_Control(pDX, IDC_SAVE, m_buttons[0]);
    DDX_Control(pDX, IDC_PRINT, m_buttons[1]);
}

BOOL CLinkSection::OnInitDialog()
{
    CDialog::OnInitDialog();
    PlaceItem(this, IDC_WEB_LINK, kWebLink);
    PlaceItem(this, IDC_FILE_LINK, kFileLink);
    PlaceItem(this, IDC_SAVE, kSave);
    PlaceItem(this, IDC_PRINT, kPrint);

    m_webLink.SetLink(kWebAddress);
    m_webLink.SetTips(u"在浏览器中打开网上商城");
    m_webLink.SetFontSize(10, 1);
    // Not a web address: a click opens nothing.
    m_fileLink.SetLink(u"help\\index.htm");
    m_fileLink.SetTips(u"只打开网址，本地文件不打开");
    m_fileLink.SetTextColor(RGB(90, 90, 90));

    // The buttons paint over a picture of the section's own size, cut at their places; a bitmap
    // goes into one DC at a time, so each button has its own.
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        CButtonStyle& button = m_buttons[i];
        button.FontStyle(u"宋体");
        button.SetIcons(IDI_STYLE_NORMAL, IDI_STYLE_HOT);
        button.SetTextColor(RGB(40, 40, 40), RGB(0, 0, 200));
        // The CBitmap owns the picture and the button is handed just the handle. If no bitmap
        // could be made, the button goes without a background.
        if (m_backgrounds[i].Attach(BandedBackground()))
            button.SetTransparent(static_cast<HBITMAP>(m_backgrounds[i].GetSafeHandle()));
    }
    return TRUE;
}

void CLinkSection::OnButton(UINT nID)
{
    NotePageMessage(this, nID == IDC_SAVE ? QStringLiteral("BN_CLICKED 保存") : QStringLiteral("BN_CLICKED 打印"));
}

// The section comes back in a unique_ptr, so the receiver decides how long it lives.
std::unique_ptr<CDialog> MakeLinkSection(CWnd* page)
{
    return MakeSection<CLinkSection>(page);
}

} // namespace gallery
