#include "shell/ProfitListDlg.h"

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
    dialog.items = {
        {CProfitListDlg::IDC_CHART, CHART_CLASSNAME, u"", WS_CHILD, 0, 10, 40, 380, 190},
    };
    return dialog;
}

const platform::DialogTemplateRegistrar g_profitListTemplate(CProfitListDlg::IDD, ProfitListTemplate());

} // namespace

CProfitListDlg::CProfitListDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CProfitListDlg::~CProfitListDlg() = default;

BOOL CProfitListDlg::AttachChart()
{
    // The chart stays hidden until the report draws it.
    return m_chart.GetSafeHwnd() != nullptr || m_chart.SubclassDlgItem(IDC_CHART, this);
}

BOOL CProfitListDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // A page without its chart does not come up: the probe reads that as the
    // chart missing.
    if (!AttachChart()) {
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
