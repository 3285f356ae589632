// The partner ledger's twins: what the receivables page (dialog 150) and the
// payables page (dialog 149) each name, ask and print, and their templates.
#include "receivables/PartnerLedgerDlg.h"

#include "client/MVGetJsonData.h"
#include "framework/PageTemplate.h"

#include <platform/kits/Grid.h>
#include <platform/mfc/DialogTemplate.h>

namespace {

using D = CPartnerLedgerDlg;

// Both records are filled by position, so each entry must stand in the order
// PartnerLedgerVariation declares its members, and the two must be kept in step. Most entries are
// strings, so two that changed places would still compile and only show up as a wrong caption or
// field name.
const PartnerLedgerVariation kReceivables = {
    {1133, 1551, 1552, 1548, 1131, 1549, 1123, 1124, 1116, 1120, 1127, 1128},
    u"应收欠款报告明细",
    u"应收欠款报告>>客户 “%s” 的明细账",
    u"客户名称：",
    u"增加应收款",
    u"收回应收款",
    u"期末应收款",
    u"rece_amt",
    &CMVGetJsonData::ReportReceivableStatDetail,
    u"上一客户(&B)",
    u"下一客户(&N)",
    72,
    u"0604",
    u"应收欠款报告明细_%s",
    u"应收欠款明细",
    u"RecItemBill.ndf",
    u"应收欠款明细",
};

const PartnerLedgerVariation kPayables = {
    {1153, 1546, 1547, 1288, 1151, 1545, 1142, 1143, 1144, 1139, 1147, 1148},
    u"",
    u"应付欠款报告>>供应商 “%s” 的明细账",
    u"供应商",
    u"增加应付款",
    u"支付应付款",
    u"期末应付款",
    u"paya_amt",
    &CMVGetJsonData::ReportPayableStatDetail,
    u"上一供应商(&B)",
    u"下一供应商(&N)",
    80,
    u"0704",
    u"应付欠款报告明细_%s",
    u"应付欠款明细",
    u"PayItemBill.ndf",
    u"应付欠款明细打印",
};

using pagetemplate::Hidden;
using pagetemplate::Item;
using pagetemplate::kButton;
using pagetemplate::kLabel;
using pagetemplate::kShown;

// Every control is placed by the layout; the template makes them. The name and its caption stay hidden.
platform::DialogTemplate LedgerTemplate(const PartnerLedgerVariation& v)
{
    // The numbers from v.ids differ between the twins, while the title, 统计, 导出, 预览 and the three
    // bar buttons use ids the ledger class fixes for both. A control added here needs its id in
    // one of these two places.
    const PartnerLedgerIds& ids = v.ids;
    platform::DialogTemplate dialog = pagetemplate::Page();
    // The period box is read-only and opens with 本月. The bar's three buttons are owner-drawn, so
    // they carry no text and take no part in the tab order that the dates and the grid ask for
    // with WS_TABSTOP.
    dialog.items = {
        Item(D::IDC_TITLE, u"Button", v.firstTitle, kButton),
        Item(ids.nameCaption, u"Static", v.nameCaption, Hidden(kLabel)),
        Item(ids.name, u"Static", u"", Hidden(kLabel)),
        Item(ids.previous, u"Button", v.previousText, kButton),
        Item(ids.next, u"Button", v.nextText, kButton),
        Item(ids.periodEdit, u"Edit", u"本月", pagetemplate::kEdit | ES_READONLY),
        Item(ids.periodDrop, u"Button", u"", kButton),
        Item(ids.startDate, u"SysDateTimePick32", u"", kShown | WS_TABSTOP),
        Item(ids.toLabel, u"Static", u"至", kLabel | SS_CENTER),
        Item(ids.endDate, u"SysDateTimePick32", u"", kShown | WS_TABSTOP),
        Item(D::IDC_QUERY, u"Button", u"统计(&S)", kButton),
        Item(ids.back, u"Button", u"返回(&T)", kButton),
        Item(D::IDC_EXPORT, u"Button", u"导出(&E)", kButton),
        Item(ids.print, u"Button", u"打印(&P)", kButton),
        Item(D::IDC_PREVIEW, u"Button", u"预览", kButton),
        Item(ids.grid, SS_CLASSNAME, u"", kShown | WS_TABSTOP),
        Item(D::IDC_BAR_UP, u"Button", u"", kShown | BS_OWNERDRAW),
        Item(D::IDC_BAR_MID, u"Button", u"", kShown | BS_OWNERDRAW),
        Item(D::IDC_BAR_DOWN, u"Button", u"", kShown | BS_OWNERDRAW),
    };
    return dialog;
}

// Registration happens while the program's statics are initialised, before a dialog can be opened.
// Statics of one source file are initialised in the order they are defined, so these two must stay
// below the records they read.
const platform::DialogTemplateRegistrar g_recLedger(CRecItemListDlg::IDD, LedgerTemplate(kReceivables));
const platform::DialogTemplateRegistrar g_payLedger(CPayItemListDlg::IDD, LedgerTemplate(kPayables));

} // namespace

const PartnerLedgerVariation& CPartnerLedgerDlg::VariationOf(UINT nIDTemplate)
{
    // Any id other than the payables ledger's gets the receivables record, so a third ledger
    // dialog would need a case of its own. The result refers to a static record and may be kept
    // for the life of the program.
    return nIDTemplate == CPayItemListDlg::IDD ? kPayables : kReceivables;
}

CRecItemListDlg::CRecItemListDlg(CWnd* pParent) : CPartnerLedgerDlg(IDD, pParent) {}
CPayItemListDlg::CPayItemListDlg(CWnd* pParent) : CPartnerLedgerDlg(IDD, pParent) {}
