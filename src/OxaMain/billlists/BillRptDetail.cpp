// (being written)
#include "billlists/BillRptDetail.h"

#include <platform/mfc/DialogTemplate.h>

namespace {

platform::DialogTemplate DetailTemplate()
{
    platform::DialogTemplate dialog;
    dialog.style = WS_CHILD | DS_SETFONT;
    dialog.cx = 187;
    dialog.cy = 94;
    dialog.fontName = u"System";
    dialog.fontSize = 10;
    return dialog;
}

const platform::DialogTemplateRegistrar g_detailTemplate(CBillRptDetail::IDD, DetailTemplate());

} // namespace

CBillRptDetail::CBillRptDetail(CWnd* pParent) : CDialog(IDD, pParent) {}
CBillRptDetail::~CBillRptDetail() = default;
void CBillRptDetail::LoadDetail() {}
