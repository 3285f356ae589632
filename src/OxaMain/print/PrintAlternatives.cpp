/*
 * Decides from the note type which restore commands are offered, and from the chosen command where
 * its template lies. Both functions only compute: they neither look for the file nor load it, so
 * the caller has to do that and show missingText when the file is absent. The two are linked by
 * the command ids alone.
 */
#include "print/PrintAlternatives.h"

#include <algorithm>
#include <array>

namespace print {
namespace {

// The note types whose templates come in a form with the product-code column.
constexpr std::array<const char16_t*, 16> kProductCodeTypes = {
    u"销售单",       u"销售订单",         u"进货单",       u"货品库存",        u"库存流水",   u"库存统计报告",
    u"货品利润报告", u"货品利润明细",     u"客户利润明细", u"应收对账单",      u"应付对账单", u"库存预警报告",
    u"销售统计报告", u"销售统计报告明细", u"进货统计报告", u"进货统计报告明细"};

bool HasProductCodeTemplate(const CString& noteType)
{
    // Compares the whole name, so "销售单列表" does not match through "销售单".
    return std::any_of(kProductCodeTypes.begin(), kProductCodeTypes.end(),
                       [&](const char16_t* type) { return noteType == type; });
}

} // namespace

std::vector<unsigned> RestoreMenuItems(const CString& noteType)
{
    std::vector<unsigned> items{ID_RESTORE_STANDARD};
    if (HasProductCodeTemplate(noteType))
        items.push_back(ID_USE_PRODUCT_CODE);
    if (noteType == u"销售单")
        items.push_back(ID_USE_RECEIPT);
    if (noteType == u"应收对账单")
        items.push_back(ID_USE_SECOND);
    return items;
}

AlternativeTemplate AlternativeFor(unsigned command, const CString& noteFileName)
{
    AlternativeTemplate alt;
    alt.fileName = noteFileName;
    switch (command) {
    case ID_USE_PRODUCT_CODE:
        alt.folder = u"\\ProdcodeNoteFiles\\";
        alt.missingText = u"代货品代码的打印模板不存在！请确认！";
        break;
    case ID_USE_RECEIPT:
        alt.folder = u"\\SamllNoteFiles\\";
        alt.missingText = u"小票打印模板不存在！请确认！";
        break;
    case ID_USE_SECOND:
        alt.folder = u"\\SamllNoteFiles\\";
        // Replaces the designer's file name with a fixed one, whatever template was open.
        alt.fileName = u"RecAccountChecking.ndf";
        alt.missingText = u"应收对账单的打印模板不存在！请确认！";
        alt.useNewTemplate = 1;
        alt.loadsFieldList = false;
        break;
    default:
        // Also reached by an id that has no case above, which therefore gets the standard
        // template.
        alt.folder = u"\\BackupNoteFiles\\";
        alt.missingText = u"初始打印模板不存在！请确认！";
        // Undoes the 1 set by ID_USE_SECOND; for other files the value stays -1 and nothing is to
        // be written.
        if (noteFileName == u"RecAccountChecking.ndf")
            alt.useNewTemplate = 0;
        break;
    }
    return alt;
}

} // namespace print
