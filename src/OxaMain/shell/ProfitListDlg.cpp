#include "shell/ProfitListDlg.h"

#include "HostAccess.h"

#include <QChart>
#include <QChartView>

namespace {

platform::DialogTemplate ProfitListTemplate()
{
    platform::DialogTemplate dialog;
    dialog.style = WS_POPUP | DS_SETFONT;
    dialog.cx = 400;
    dialog.cy = 240;
    dialog.caption = u"利润统计报告";
    dialog.fontName = u"宋体";
    dialog.fontSize = 9;
    // The chart's place; the chart itself is a Qt chart laid over it.
    dialog.items = {
        {CProfitListDlg::IDC_CHART, u"STATIC", u"", SS_LEFT, 0, 10, 40, 380, 190},
    };
    return dialog;
}

const platform::DialogTemplateRegistrar g_profitListTemplate(CProfitListDlg::IDD, ProfitListTemplate());

} // namespace

CProfitListDlg::CProfitListDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CProfitListDlg::~CProfitListDlg() = default;

BOOL CProfitListDlg::CreateChart()
{
    // There is no chart kit among the platform's kits: a Qt chart view child of the
    // page's widget stands in for the chart control.
    QWidget* host = platform::ui::WidgetOfWindow(m_hWnd);
    CWnd* pPlace = GetDlgItem(IDC_CHART);
    if (host == nullptr || pPlace == nullptr)
        return FALSE;
    CRect place;
    pPlace->GetWindowRect(&place);
    ScreenToClient(&place);
    auto* view = new QChartView(new QChart(), host);
    view->setGeometry(place.left, place.top, place.Width(), place.Height());
    view->hide();
    m_pChart = view;
    return TRUE;
}

BOOL CProfitListDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // A page without its chart does not come up: the probe reads that as the
    // chart missing.
    if (!CreateChart()) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    m_initialised = 1;
    if (m_probeOnly == 1) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    return TRUE;
}
