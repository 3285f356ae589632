/*
 * Works out where the partner page's controls go and decides which partners are listed, stopped or
 * taken over, from its arguments alone and with no state kept between calls. The layout is built
 * top down: the toolbar, then the optional card, whose bottom sets the grid's top, then as many
 * whole rows as the height leaves above the footer. The name checks split a found record by its
 * type, so one reply cannot be both a conflict and a record to take over.
 */
#include "partners/PartnerListRules.h"

#include "client/JsonAccess.h"
#include "framework/MoneyCompare.h"
#include "framework/Utils.h"

#include <algorithm>
#include <cmath>

namespace partners {

namespace {

// Places buttons left to right; one without its right gets zero width where
// the next would start, and the next follows from there.
class ToolbarPlacer {
  public:
    ToolbarPlacer(int top, int bottom) : m_top(top), m_bottom(bottom) {}
    // Call order is the order on screen, since each button starts from the previous one's right
    // edge. With a new button 80 wide and a gap of 10, it spans 10 to 90 and import starts at 100.
    // Without its right it shrinks to 0 to 0, the gap goes too, and import starts at 10.
    CRect Place(int gap, int width, bool bAllowed)
    {
        const int left = bAllowed ? m_right + gap : m_right;
        const CRect rc(left, m_top, left + (bAllowed ? width : 0), m_bottom);
        m_right = rc.right;
        return rc;
    }

  private:
    int m_top;
    int m_bottom;
    int m_right = 0;
};

constexpr int kCardFirstTop = 97;
constexpr int kCardRowStep = 35;
constexpr int kCardRowHeight = 25;

} // namespace

PartnerListLayout ComputePartnerLayout(const PartnerListKind& kind, int W, int H, bool bCard,
                                       const PartnerLayoutRights& rights)
{
    PartnerListLayout out;
    out.title = CRect(15, 3, kind.nTitleRight, kind.nTitleBottom);
    // The search group is anchored to the right edge and built leftwards, each rectangle from the
    // one before. For customers at W = 1000: find 930 to 990, drop 895 to 920, search 715 to 895,
    // label 675 to 715.
    out.find = CRect(W - 10 - kind.nFindWidth, 3, W - 10, 27);
    out.drop = CRect(out.find.left - 35, 3, out.find.left - 10, 27);
    out.search = CRect(out.drop.left - 180, 3, out.drop.left, 27);
    out.searchLabel = CRect(out.search.left - kind.nLabelWidth, 3, out.search.left, 27);

    ToolbarPlacer bar(42, 67);
    out.newPartner = bar.Place(10, kind.nNewWidth, rights.bNew);
    out.import = bar.Place(10, 60, rights.bImport);
    out.exportButton = bar.Place(10, 60, rights.bExport);
    out.print = bar.Place(10, 60, rights.bPrint);
    out.preview = bar.Place(0, 40, rights.bPrint);
    out.hideZero = bar.Place(10, 85, true);

    // Without the card the grid starts at 87. With it, the save row is row 5, top 97 + 5 * 35 =
    // 272 and bottom 297, so the grid starts at 307.
    int nBottom = 77;
    out.bCard = bCard;
    if (bCard) {
        const auto& x = kind.cardX; // label right, col A right, mid label l/r, mid right, right label l/r, edge
        const auto top = [](int row) { return kCardFirstTop + row * kCardRowStep; };
        const auto rect = [&](int l, int row, int r) { return CRect(l, top(row), r, top(row) + kCardRowHeight); };
        const auto label = [&](PartnerCardField f, int row) { out.cardLabels[f] = rect(10, row, x[0]); };
        label(CARD_NAME, 0);
        out.cardEdits[CARD_NAME] = rect(x[0], 0, x[4]);
        out.cardLabels[CARD_CUR_AMT] = rect(x[5], 0, x[6]);
        out.cardEdits[CARD_CUR_AMT] = rect(x[6], 0, x[7]);
        label(CARD_LINKMAN, 1);
        out.cardEdits[CARD_LINKMAN] = rect(x[0], 1, x[1]);
        out.cardLabels[CARD_PHONE] = rect(x[2], 1, x[3]);
        out.cardEdits[CARD_PHONE] = rect(x[3], 1, x[4]);
        out.cardLabels[CARD_INIT_AMT] = rect(x[5], 1, x[6]);
        out.cardEdits[CARD_INIT_AMT] = rect(x[6], 1, x[7]);
        label(CARD_FAX, 2);
        out.cardEdits[CARD_FAX] = rect(x[0], 2, x[1]);
        out.cardLabels[CARD_QQ] = rect(x[2], 2, x[3]);
        out.cardEdits[CARD_QQ] = rect(x[3], 2, x[4]);
        out.cardLabels[CARD_MAIL] = rect(x[5], 2, x[6]);
        out.cardEdits[CARD_MAIL] = rect(x[6], 2, x[7]);
        label(CARD_ADDR, 3);
        out.cardEdits[CARD_ADDR] = rect(x[0], 3, x[4]);
        out.cardLabels[CARD_POSTCODE] = rect(x[5], 3, x[6]);
        out.cardEdits[CARD_POSTCODE] = rect(x[6], 3, x[7]);
        label(CARD_REMARK, 4);
        out.cardEdits[CARD_REMARK] = rect(x[0], 4, x[7]);
        out.cancel = rect(x[7] - 60, 5, x[7]);
        out.save = rect(x[7] - 130, 5, x[7] - 70);
        nBottom = out.save.bottom;
    }

    out.nGridTop = nBottom + 10;
    // Two header heights are taken off, one for the list's header and one for the total grid. H =
    // 700 without the card leaves 508, which is 22 whole rows; the list then ends at 619 and the
    // total at 645, above the footer.
    int nRows = (H - kListFooterHeight - out.nGridTop - 2 * kListHeaderHeight) / kListRowHeight;
    if (bCard)
        nRows -= 1;
    // Holds at least 4 rows even when a low window gives fewer or a negative count.
    out.nVisibleRows = std::max(nRows, kListMinRows);
    const int nGridBottom = out.nGridTop + out.nVisibleRows * kListRowHeight + kListHeaderHeight;
    out.listGrid = CRect(0, out.nGridTop, W, nGridBottom);
    out.totalGrid = CRect(0, nGridBottom, W, nGridBottom + kListHeaderHeight);
    const int nBarTop = out.nGridTop + kind.nBarTopOffset;
    out.barUp = CRect(W - 15, nBarTop, W, nBarTop + 18);
    out.barDown = CRect(W - 15, nGridBottom - 18, W, nGridBottom);
    // Fills what lies between the two 18-pixel end pieces, so it must be computed after them.
    out.bar = CRect(W - 15, out.barUp.bottom, W, out.barDown.top);

    out.reportIcon = CRect(10, H - 42, 45, H - 7);
    out.reportLink = CRect(55, H - 42, 135, H - 7);
    out.statementIcon = CRect(145, H - 42, 180, H - 7);
    out.statementLink = CRect(190, H - 42, 270, H - 7);
    return out;
}

// The position in the array is the column number, so the order must follow PartnerColumn.
std::array<double, kListColumns + 1> PartnerColumnShares(bool bDelete, bool bModify, bool bMoney)
{
    return {0.05, 0, -1, 0.15, 0.15, 0, 0.15, 0.05, 0, bDelete ? 0.06 : 0, bModify ? 0.06 : 0, bMoney ? 0.06 : 0};
}

// The tests add up: a selected partner with a hidden zero balance, or a built-in one, is still
// left out. A selection of 0 or below filters nothing.
bool IsPartnerListed(const PartnerListKind& kind, int nSelId, int nRowId, bool bShowZeroBalance, double dBalance,
                     const CString& strName)
{
    if (nSelId > 0 && nSelId != nRowId)
        return false;
    if (!bShowZeroBalance && money::IsZero(dBalance))
        return false;
    return !IsBuiltInPartner(kind, strName);
}

// With 5 rows, 5 + 1 gives 1 and 1 - 1 gives 5. A larger step does not carry over: 4 + 3 also
// gives 1. An empty list returns the row unchanged.
long WrapRow(long nRow, int nStep, long nRows)
{
    if (nRows < 1)
        return nRow;
    long nNext = nRow + nStep;
    if (nNext > nRows)
        nNext = 1;
    if (nNext < 1)
        nNext = nRows;
    return nNext;
}

// An unknown state of -1 is not refused; just 0, an active partner, can be.
bool IsStopRefused(double dAmount, int nStopped)
{
    return !money::IsZero(dAmount) && nStopped == 0;
}

// For a new partner nOwnId is 0, which differs from any positive id, so any customer or supplier
// of that name counts. Both types are checked, so a supplier's name also blocks a customer.
bool NameHeldByOtherPartner(const Json::Value& reply, int nOwnId)
{
    const int nId = JsonInt(JsonMember(reply, "id"));
    const int nType = JsonInt(JsonMember(reply, "tye"));
    return nId > 0 && nId != nOwnId && (nType == 1 || nType == 2);
}

int RecordToTakeOver(const Json::Value& reply)
{
    const int nId = JsonInt(JsonMember(reply, "id"));
    return nId > 0 && JsonInt(JsonMember(reply, "tye")) > 2 ? nId : 0;
}

} // namespace partners
