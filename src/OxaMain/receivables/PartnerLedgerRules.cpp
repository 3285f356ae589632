// The partner ledger's rules without a window.
#include "receivables/PartnerLedgerRules.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "client/ReplyHelpers.h"
#include "framework/ReportFrameRules.h"

#include <MVBLL/SysBLL.h>

#include <platform/CRuntime.h>

#include <algorithm>

namespace partnerledger {

namespace {

using reportframe::MoneyText;

// An amount cell stays empty when the amount shows as nothing.
CString AmountText(double dValue, const CString& strFormat)
{
    // Compares the formatted text, not the number, so rounding decides: with two decimals 0.004
    // becomes "0.00" and -0.004 becomes "-0.00", and both leave the cell empty.
    const CString strText = MoneyText(dValue, strFormat);
    return strText == u"0.00" || strText == u"-0.00" ? CString() : strText;
}

// An empty text gives 0, which is how a blank amount cell gets a figure in print. Parsing stops at
// the first character that cannot belong to a number.
double Number(const CString& strText)
{
    return wcstod(strText.GetString(), nullptr);
}

} // namespace

// Looks at member names, not contents: an object with an empty list under any other name still
// holds a value, and the ledger is then filled with an opening row and no bills. Anything but an
// object holds none.
bool HoldsValue(const Json::Value& reply)
{
    if (!reply.isObject())
        return false;
    for (const std::string& name : reply.getMemberNames()) {
        if (name != "rst" && name != "msg" && name != "errmsg" && name != "$flag")
            return true;
    }
    return false;
}

// One pass keeps two running sums beside the fixed opening amount; texts are made from them and
// never read back, so rounding cannot build up.
LedgerTotals WalkLedger(const Json::Value& reply, const CString& strDecreaseField, const CString& strMoneyFormat,
                        const std::function<void(long, const LedgerLine&)>& put)
{
    LedgerTotals totals;
    const double dOpening = JsonReal(JsonMember(reply, "init_amt"));
    totals.opening = MoneyText(dOpening, strMoneyFormat);
    // Column positions are looked up once by name, before the loop, and each row is then read by
    // position.
    const ReplyColumns column(reply);
    const int nIncrease = column(u"incr_amt"), nDecrease = column(strDecreaseField.GetString());
    const int nCode = column(u"code"), nDate = column(u"opt_on"), nRemark = column(u"remark"), nId = column(u"id");
    double dIncrease = 0;
    double dDecrease = 0;
    // One line serves all rows; every field is assigned again in each pass, so nothing of the
    // previous bill remains.
    LedgerLine line;
    for (const Json::Value& row : ReplyRows(reply)) {
        const double dIn = JsonReal(RowCell(row, nIncrease));
        const double dOut = JsonReal(RowCell(row, nDecrease));
        dIncrease += dIn;
        dDecrease += dOut;
        line.date = JsonText(RowCell(row, nDate));
        line.code = JsonText(RowCell(row, nCode));
        line.remark = JsonText(RowCell(row, nRemark));
        line.increase = AmountText(dIn, strMoneyFormat);
        line.decrease = AmountText(dOut, strMoneyFormat);
        // With an opening of 100 and three increases of 0.004, the third balance is 100.012 and
        // shows as 100.01 at two decimals, though the three increase cells are empty.
        line.balance = MoneyText(dOpening + dIncrease - dDecrease, strMoneyFormat);
        line.id.Format(u"%d", JsonInt(RowCell(row, nId)));
        // An empty put is allowed and leaves just the totals; calling it untested would throw.
        if (put)
            put(totals.bills, line);
        // Raised after the call, so the first bill gets index 0, which FillLedger turns into row
        // 3.
        ++totals.bills;
    }
    totals.increase = MoneyText(dIncrease, strMoneyFormat);
    totals.decrease = MoneyText(dDecrease, strMoneyFormat);
    // Without bills this equals the opening text.
    totals.closing = MoneyText(dOpening + dIncrease - dDecrease, strMoneyFormat);
    return totals;
}

// The opening text stays empty and bills stays 0, as the caller writes only the totals row for
// such a reply.
LedgerTotals TotalsWithoutValue(const CString& strBalance, const CString& strMoneyFormat)
{
    LedgerTotals totals;
    totals.increase = MoneyText(0, strMoneyFormat);
    totals.decrease = totals.increase;
    totals.closing = strBalance;
    return totals;
}

// ---- the partner buttons and the steps ----

PartnerButtons ButtonsForList(int nCount)
{
    return {nCount > 1, nCount > 1};
}

// A single partner at position 0 meets both conditions and loses both buttons. For an empty list
// only the previous one is cleared here, and the next one keeps its current state.
PartnerButtons ButtonsAtLoad(const PartnerButtons& current, int nPosition, int nCount)
{
    PartnerButtons buttons = current;
    if (nPosition == 0)
        buttons.previous = false;
    if (nPosition + 1 == nCount)
        buttons.next = false;
    return buttons;
}

PartnerStep StepThrough(int nPosition, int nCount, int nStep)
{
    PartnerStep step;
    // Has to leave before the clamp, whose upper bound of -1 would lie below the lower bound 0,
    // which std::clamp does not allow.
    if (nCount <= 0)
        return step;
    step.valid = true;
    // With 3 partners, a step of 1 from position 1 gives 2, with previous enabled and next
    // disabled; a further step gives 3, clamped to 2, and is still valid.
    step.position = std::clamp(nPosition + nStep, 0, nCount - 1);
    step.buttons = {step.position > 0, step.position < nCount - 1};
    return step;
}

CTime LoadDate(const CString& strDate)
{
    const CTime date = CSysBLL().CString2CTime(strDate);
    // Keeps negative times away from the frame's dates and the pickers they fill.
    return date.GetTime() < 0 ? CTime(static_cast<time_t>(0)) : date;
}

// ---- the layout ----

LedgerPlaces PlaceLedger(int nWidth, int nPartnerWidth, int nVisibleRows)
{
    constexpr int kTop = 5, kBottom = 29, kPartnerBottom = 30;
    constexpr int kActionTop = 44, kActionBottom = 69;
    LedgerPlaces places;
    places.title = CRect(15, kTop, 320, kBottom);
    // The entries run from the right edge inwards and the bar indexes below follow that order, so
    // adding or moving an entry means renumbering them.
    const std::vector<CRect> bar = reportframe::PlaceLeftwards(
        nWidth, kTop, kBottom,
        {{60, 10}, {85, 10}, {12, 1}, {85, 1}, {25, 0}, {40, 0}, {nPartnerWidth, 10}, {nPartnerWidth, 10}});
    places.query = bar[0];
    places.endDate = bar[1];
    places.toLabel = bar[2];
    places.startDate = bar[3];
    places.periodDrop = bar[4];
    places.period = bar[5];
    places.next = bar[6];
    places.previous = bar[7];
    // The two partner buttons share the row's top but end one pixel lower, so their bottoms are
    // set after the common placing.
    places.next.bottom = kPartnerBottom;
    places.previous.bottom = kPartnerBottom;
    // The action row has fixed places from the left edge; unlike the bar above it, it does not
    // move with the page width.
    places.back = CRect(10, kActionTop, 70, kActionBottom);
    places.exportButton = CRect(80, kActionTop, 140, kActionBottom);
    places.print = CRect(150, kActionTop, 210, kActionBottom);
    places.preview = CRect(210, kActionTop, 250, kActionBottom);
    // The height comes from the number of visible rows, so the caller must know that number before
    // placing the controls.
    places.grid = CRect(0, reportframe::kGridTop, nWidth, reportframe::kGridTop + reportframe::ListGridHeight(nVisibleRows));
    return places;
}

const std::vector<double>& ColumnShares()
{
    // Entries follow the Column enum: the -1 belongs to kColBalance, the two zeros to kColId and
    // kColProjectType. A new column needs its share at the same index.
    static const std::vector<double> shares = {0.06, 0.09, 0.2, 0.2, 0.15, 0.15, -1, 0, 0};
    return shares;
}

CString NamedText(const CString& strFormat, const CString& strName)
{
    CString strText;
    // The name goes in as an argument, so a percent sign in it is printed as it stands. The format
    // itself must hold exactly one "%s".
    strText.Format(strFormat, strName.GetString());
    return strText;
}

// ---- printing ----

int PutLedgerPrint(const CString& strFrom, const CString& strTo, const CString& strPartner, const LedgerSheet& sheet,
                   const PrintMoney& money, PrintVariableMap& vars)
{
    // Row "-1" carries the values that belong to the whole print, while the ledger's lines use
    // their own number from "1".
    auto put = [&vars](const CString& row, const char16_t* name, const CString& value, const CString& type) {
        CMVGetJsonData::SetPrintVariable(row, name, value, type, vars);
    };
    // Grid texts are parsed and formatted again, so a cell left empty for a zero amount prints as
    // the format's zero.
    auto amount = [&money](const CString& strText) { return MoneyText(Number(strText), money.format); };
    put(u"-1", u"BillSdt", strFrom, u"varchar");
    put(u"-1", u"BillEdt", strTo, u"varchar");
    put(u"-1", u"CompanyName", strPartner, u"varchar");

    put(u"1", u"Note", kOpeningRemark, u"varchar");
    put(u"1", u"RowNo", u"1", u"varchar");
    put(u"1", u"Amount", amount(sheet.opening), money.rowType);
    put(u"1", u"BillDate", strFrom, u"varchar");
    int nLines = 1;
    for (const SheetEntry& entry : sheet.entries) {
        ++nLines;
        CString row;
        row.Format(u"%d", nLines);
        put(row, u"RowNo", row, u"varchar");
        put(row, u"BillDate", entry.date, u"varchar");
        put(row, u"BillCode", entry.code, u"varchar");
        put(row, u"Note", entry.note, u"varchar");
        // The names cross over: the decrease column goes to InAmount and the increase column to
        // OweAmount, here and in the sums below.
        put(row, u"InAmount", amount(entry.decrease), money.rowType);
        put(row, u"OweAmount", amount(entry.increase), money.rowType);
        put(row, u"Amount", amount(entry.balance), money.rowType);
    }
    // The sums are taken from the totals row, not added up from the lines, whose rounded amounts
    // could give a different total from the one in the grid.
    put(u"-1", u"SumInAmount", amount(sheet.decrease), reportframe::kSumMoneyType);
    put(u"-1", u"SumOweAmount", amount(sheet.increase), reportframe::kSumMoneyType);
    put(u"-1", u"SumAmount", amount(sheet.closing), reportframe::kSumMoneyType);
    return nLines;
}

} // namespace partnerledger
