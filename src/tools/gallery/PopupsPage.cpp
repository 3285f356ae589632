/*
 * Drops three popup windows under the controls of one dialog, either live or for a single picture.
 * OnInitDialog creates the popups once, and Drop shows one of them by number and returns its
 * handle. The control handlers and ShootPopupsPage both go through Drop, so the picture shows what
 * a user would get. The popups stay members of the page and are reused for each drop.
 */
#include "PopupsPage.h"

#include "Overlay.h"

// The window core's own map from a window to its widget.
#include "HostAccess.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <cstdio>

namespace gallery {
namespace {

platform::DialogTemplate PopupsTemplate()
{
    platform::DialogTemplate dialog;
    dialog.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT;
    // Sizes and places here are dialog units already, not pixels passed through Dx and Dy.
    dialog.cx = 330;
    dialog.cy = 170;
    dialog.caption = u"弹出列表";
    dialog.fontName = u"宋体";
    dialog.fontSize = 9;
    constexpr DWORD kShown = WS_VISIBLE | WS_TABSTOP;
    dialog.items = {
        {CPopupsPage::IDC_GROUP, u"EDIT", u"联系人分组", ES_AUTOHSCROLL | kShown, WS_EX_CLIENTEDGE, 8, 8, 80, 14},
        {CPopupsPage::IDC_PERIOD, u"EDIT", u"本月", ES_AUTOHSCROLL | kShown, WS_EX_CLIENTEDGE, 120, 8, 60, 14},
        {CPopupsPage::IDC_MONTH, u"BUTTON", u"3月", BS_PUSHBUTTON | kShown, 0, 220, 8, 60, 14},
    };
    return dialog;
}

const platform::DialogTemplateRegistrar g_popups(CPopupsPage::IDD, PopupsTemplate());

} // namespace

BEGIN_MESSAGE_MAP(CPopupsPage, CDialog)
    ON_EN_SETFOCUS(CPopupsPage::IDC_GROUP, &CPopupsPage::OnGroupFocus)
    ON_EN_SETFOCUS(CPopupsPage::IDC_PERIOD, &CPopupsPage::OnPeriodFocus)
    ON_BN_CLICKED(CPopupsPage::IDC_MONTH, &CPopupsPage::OnMonth)
END_MESSAGE_MAP()

CPopupsPage::CPopupsPage(CWnd* pParent) : CDialog(IDD, pParent) {}

// Closes popup windows that still exist while their objects, and the month items they were given,
// are still whole; members are destroyed after this body.
CPopupsPage::~CPopupsPage()
{
    for (CWnd* popup : {static_cast<CWnd*>(&m_groups), static_cast<CWnd*>(&m_periods), static_cast<CWnd*>(&m_months)})
        if (popup->m_hWnd)
            popup->DestroyWindow();
}

BOOL CPopupsPage::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_groups.Create(CListBoxDlg::IDD, this);
    m_periods.Create(CDateListDlg::IDD, this);
    m_months.Create(CMonthSelDlg::IDD, this);
    // The list gets plain pointers, while m_monthItems owns the objects and keeps them alive as
    // long as the page. Each item is allocated on its own, so its address holds while the vector
    // grows.
    std::vector<CTypeInfo*> items;
    for (int month = 1; month <= 12; ++month) {
        auto& item = m_monthItems.emplace_back(std::make_unique<CTypeInfo>());
        item->m_nId = month;
        item->m_strName.Format(u"%d月", month);
        items.push_back(item.get());
    }
    m_months.SetItems(items, 2);
    return TRUE;
}

// Needs the dialog's controls to exist, so call it after OnInitDialog. Any number other than 0 or
// 1 means the months.
HWND CPopupsPage::Drop(int which)
{
    switch (which) {
    case 0:
        m_groups.ShowListPopup(
            GetDlgItem(IDC_GROUP)->m_hWnd,
            std::vector<CListBoxDlg::Record>{{0, u"全部项目"}, {1, u"家人"}, {2, u"同事"}, {3, u"客户"}}, 1, 1);
        return m_groups.m_hWnd;
    case 1:
        m_periods.ShowDropDown(GetDlgItem(IDC_PERIOD)->m_hWnd, nullptr, nullptr, this, 0);
        return m_periods.m_hWnd;
    default:
        m_months.ShowUnder(GetDlgItem(IDC_MONTH), SW_SHOW);
        return m_months.m_hWnd;
    }
}

// Runs whenever the edit gains focus, so the Tab key drops the list as well as a click.
void CPopupsPage::OnGroupFocus()
{
    Drop(0);
}
void CPopupsPage::OnPeriodFocus()
{
    Drop(1);
}
void CPopupsPage::OnMonth()
{
    Drop(2);
}

void ShowPopupsPage()
{
    CPopupsPage page;
    page.DoModal();
}

// Shows the page without a modal loop, so Settle has to do the painting work between steps. The
// folder must exist already; TakeShots makes it before calling.
bool ShootPopupsPage(const QString& dir)
{
    CPopupsPage page;
    if (!page.Create(CPopupsPage::IDD, nullptr))
        return false;
    page.ShowWindow(SW_SHOW);
    Settle();
    QWidget* widget = platform::ui::WidgetOfWindow(page.m_hWnd);
    if (widget == nullptr)
        return false;
    // Taken before any popup is dropped, so the page forms a plain base for the three overlays.
    QImage picture = widget->grab().toImage();
    QPainter painter(&picture);
    // Each popup is a window of its own: dropped one after another and laid over the page.
    for (int which = 0; which < 3; ++which) {
        // Settle must come between dropping and drawing, or the popup could be grabbed before it
        // has its content.
        HWND popup = page.Drop(which);
        Settle();
        DrawOver(painter, page.m_hWnd, popup);
        ::ShowWindow(popup, SW_HIDE);
    }
    // The painter has to let go of the image before it is saved.
    painter.end();
    const QString file = QDir(dir).filePath(QStringLiteral("popups.png"));
    const bool saved = picture.save(file, "PNG");
    if (!saved)
        std::fprintf(stderr, "gallery: could not write %s\n", qPrintable(file));
    page.DestroyWindow();
    return saved;
}

} // namespace gallery
