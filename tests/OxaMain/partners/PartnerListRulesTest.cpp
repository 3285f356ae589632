// The partner lists' rules without a window: the layout's rectangles for both
// twins, the column shares under the rights, which rows are listed, the arrow
// keys' wrap and the card's name rules.
#include "partners/PartnerListRules.h"

#include <platform/CodePage.h>

#include <json/value.h>

#include <gtest/gtest.h>

#include <ostream>

// GoogleTest finds this by the type of its argument and uses it for failed comparisons. It has to
// stand outside the unnamed namespace, next to the global CRect, to be found.
inline void PrintTo(const CRect& rc, std::ostream* out)
{
    *out << "(" << rc.left << ", " << rc.top << ", " << rc.right << ", " << rc.bottom << ")";
}

namespace {

using namespace partners;

TEST(CustListLayout, RectanglesOfBothTwinsWithAndWithoutTheCard)
{
    // All cases use a window of 1000 by 700. The last fields describe the open card; they stay
    // empty in the cases without one and are not compared there.
    struct Case {
        const PartnerListKind* kind;
        bool card;
        CRect title, find, search, label, newButton, hideZero, save, cancel, nameEdit, phoneLabel, barUp;
        int gridTop, rows;
    } const cases[] = {
        {&kCustomerListKind,
         false,
         {15, 3, 119, 28},
         {930, 3, 990, 27},
         {715, 3, 895, 27},
         {675, 3, 715, 27},
         {10, 42, 90, 67},
         {350, 42, 435, 67},
         {},
         {},
         {},
         {},
         {985, 87, 1000, 105},
         87,
         22},
        {&kSupplierListKind,
         false,
         {15, 3, 147, 27},
         {925, 3, 990, 27},
         {710, 3, 890, 27},
         {660, 3, 710, 27},
         {10, 42, 100, 67},
         {360, 42, 445, 67},
         {},
         {},
         {},
         {},
         {985, 88, 1000, 106},
         87,
         22},
        {&kCustomerListKind,
         true,
         {15, 3, 119, 28},
         {930, 3, 990, 27},
         {715, 3, 895, 27},
         {675, 3, 715, 27},
         {10, 42, 90, 67},
         {350, 42, 435, 67},
         {677, 272, 737, 297},
         {747, 272, 807, 297},
         {109, 97, 544, 122},
         {302, 132, 365, 157},
         {985, 307, 1000, 325},
         307,
         11},
        {&kSupplierListKind,
         true,
         {15, 3, 147, 27},
         {925, 3, 990, 27},
         {710, 3, 890, 27},
         {660, 3, 710, 27},
         {10, 42, 100, 67},
         {360, 42, 445, 67},
         {676, 272, 736, 297},
         {746, 272, 806, 297},
         {120, 97, 543, 122},
         {313, 132, 376, 157},
         {985, 308, 1000, 326},
         307,
         11},
    };
    // The card pushes the grid's top from 87 to 307 and halves the rows from 22 to 11. The twins
    // share these numbers but differ by a few pixels in buttons, labels and the scroll bar's top.
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::WideToUtf8(c.kind->pszPageTitle) + (c.card ? " with the card" : ""));
        // A default PartnerLayoutRights holds the rights; the next test takes them away one at a
        // time.
        const PartnerListLayout at = ComputePartnerLayout(*c.kind, 1000, 700, c.card, PartnerLayoutRights{});
        EXPECT_EQ(at.title, c.title);
        EXPECT_EQ(at.find, c.find);
        EXPECT_EQ(at.search, c.search);
        EXPECT_EQ(at.searchLabel, c.label);
        EXPECT_EQ(at.newPartner, c.newButton);
        EXPECT_EQ(at.hideZero, c.hideZero);
        EXPECT_EQ(at.nGridTop, c.gridTop);
        EXPECT_EQ(at.nVisibleRows, c.rows);
        // Rows are 23 high and the header 26. For 22 rows from 87 that is 87 + 506 + 26 = 619, and
        // the total grid follows directly, from 619 to 645.
        EXPECT_EQ(at.listGrid, CRect(0, c.gridTop, 1000, c.gridTop + c.rows * 23 + 26));
        EXPECT_EQ(at.totalGrid, CRect(0, at.listGrid.bottom, 1000, at.listGrid.bottom + 26));
        EXPECT_EQ(at.barUp, c.barUp);
        EXPECT_EQ(at.barDown, CRect(985, at.listGrid.bottom - 18, 1000, at.listGrid.bottom));
        // Measured from the window's bottom edge, 700 - 42 = 658, so the links stay in place
        // whether the card is open or not.
        EXPECT_EQ(at.reportIcon, CRect(10, 658, 45, 693));
        EXPECT_EQ(at.statementLink, CRect(190, 658, 270, 693));
        if (c.card) {
            EXPECT_EQ(at.save, c.save);
            EXPECT_EQ(at.cancel, c.cancel);
            EXPECT_EQ(at.cardEdits[CARD_NAME], c.nameEdit);
            EXPECT_EQ(at.cardLabels[CARD_PHONE], c.phoneLabel);
            EXPECT_EQ(at.cardEdits[CARD_REMARK].right, at.cancel.right) << "Cancel ends at the remark's edge";
            EXPECT_EQ(at.cardLabels[CARD_REMARK].top, 237);
        }
    }
}

TEST(CustListLayout, ButtonsWithoutTheirRightsCloseUpFromTheLeft)
{
    PartnerLayoutRights noNew;
    noNew.bNew = false;
    PartnerListLayout at = ComputePartnerLayout(kCustomerListKind, 1000, 700, false, noNew);
    // A button without its right keeps a rectangle of no width, and the next one takes its place.
    EXPECT_EQ(at.newPartner.Width(), 0);
    EXPECT_EQ(at.import, CRect(10, 42, 70, 67)) << "the toolbar starts with the import button at x 10";

    PartnerLayoutRights noPrint;
    noPrint.bPrint = false;
    at = ComputePartnerLayout(kCustomerListKind, 1000, 700, false, noPrint);
    EXPECT_EQ(at.print.Width(), 0);
    EXPECT_EQ(at.preview.Width(), 0);
    // From x 350 to 240: print and preview go together and give up 110 pixels.
    EXPECT_EQ(at.hideZero, CRect(240, 42, 325, 67)) << "the zero-balance toggle moves left";
}

TEST(CustListLayout, ALowWindowStillShowsFourRows)
{
    // Four rows are a floor, not a result of the height. At 400 nine rows fit; 150 pixels less are
    // six rows of 23, which would leave three at height 250, yet four are expected.
    struct Case {
        int height;
        bool card;
        int rows;
    } const cases[] = {{250, false, 4}, {300, false, 4}, {400, false, 9},
                       {400, true, 4},  {760, true, 14}, {760, false, 24}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        EXPECT_EQ(ComputePartnerLayout(kSupplierListKind, 900, c.height, c.card, {}).nVisibleRows, c.rows);
    }
}

TEST(CustListColumns, ActionColumnsTakeNoWidthWithoutTheirRights)
{
    // Shares are fractions of the grid's width, so 0.06 is six percent.
    const auto all = PartnerColumnShares(true, true, true);
    EXPECT_DOUBLE_EQ(all[PCOL_DELETE], 0.06);
    EXPECT_DOUBLE_EQ(all[PCOL_EDIT], 0.06);
    EXPECT_DOUBLE_EQ(all[PCOL_MONEY], 0.06);
    EXPECT_DOUBLE_EQ(all[PCOL_NAME], -1) << "the name takes what the others leave";
    // These columns carry data for the page and stay without width even when every right is there.
    for (PartnerColumn hidden : {PCOL_CODE, PCOL_FAX, PCOL_ID})
        EXPECT_DOUBLE_EQ(all[hidden], 0);
    const auto none = PartnerColumnShares(false, false, false);
    EXPECT_DOUBLE_EQ(none[PCOL_DELETE] + none[PCOL_EDIT] + none[PCOL_MONEY], 0);
}

TEST(CustListRows, WhichReplyRowsAreListed)
{
    // One row of the service's reply and the state of the page that decides whether it is listed.
    // Three things can drop a row: a pick of another partner, a name built in for that kind, and a
    // zero balance while zeros are hidden. 零售客户 is built in among customers but an ordinary name
    // among suppliers.
    struct Case {
        const PartnerListKind* kind;
        // selId is the partner picked in the search box, 0 for none. With 5 picked, row 7 is
        // dropped; with 7 picked it stays.
        int selId, rowId;
        bool showZero;
        // Judged as shown, in cents: 0.1 + 0.2 - 0.3 leaves about 5.55e-17 and counts as zero,
        // while -0.005 rounds to a cent and is listed. The sign does not matter.
        double balance;
        const char16_t* name;
        bool listed;
    } const cases[] = {
        {&kCustomerListKind, 0, 7, false, -5.0, u"欠款负数", true},
        {&kCustomerListKind, 0, 7, false, 0.0, u"零欠款", false},
        // Float noise of a balance settled in parts is no debt at cents; a cent is.
        {&kCustomerListKind, 0, 7, false, 1e-9, u"极小欠款", false},
        {&kCustomerListKind, 0, 7, false, -3.55e-15, u"还清的欠款", false},
        {&kCustomerListKind, 0, 7, false, 0.1 + 0.2 - 0.3, u"分次还清", false},
        {&kCustomerListKind, 0, 7, false, 0.01, u"一分钱", true},
        {&kCustomerListKind, 0, 7, false, -0.005, u"半分钱", true},
        {&kCustomerListKind, 0, 7, true, 0.0, u"零欠款", true},
        {&kCustomerListKind, 0, 2, true, 3.0, u"零售客户", false},
        {&kCustomerListKind, 0, 3, true, 3.0, u"批发客户", false},
        {&kSupplierListKind, 0, 1, true, 3.0, u"零散供应商", false},
        {&kSupplierListKind, 0, 9, true, 3.0, u"零售客户", true},
        {&kCustomerListKind, 5, 7, true, 3.0, u"别的", false},
        {&kCustomerListKind, 7, 7, true, 3.0, u"选中的", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::WideToUtf8(c.name));
        EXPECT_EQ(IsPartnerListed(*c.kind, c.selId, c.rowId, c.showZero, c.balance, c.name), c.listed);
    }
}

TEST(CustListSearch, CueAndAllTextsCountAsNoSearch)
{
    EXPECT_TRUE(IsNoSearch(kCustomerListKind, u""));
    EXPECT_TRUE(IsNoSearch(kCustomerListKind, u"客户名称或联系人或联系电话"));
    EXPECT_TRUE(IsNoSearch(kCustomerListKind, u"全部客户"));
    // The texts belong to their kind. The suppliers' text for all is an ordinary search in the
    // customer list.
    EXPECT_FALSE(IsNoSearch(kCustomerListKind, u"全部供应商"));
    EXPECT_TRUE(IsNoSearch(kSupplierListKind, u"供应商名称或联系人或联系电话"));
    EXPECT_FALSE(IsNoSearch(kSupplierListKind, u"张"));
}

TEST(CustListKeys, ArrowsWrapAtBothEnds)
{
    // Row, step and last row: 14 + 1 passes the end and gives 1, 1 - 1 falls below the first row
    // and gives 14.
    EXPECT_EQ(WrapRow(14, 1, 14), 1);
    EXPECT_EQ(WrapRow(1, -1, 14), 14);
    EXPECT_EQ(WrapRow(5, 1, 14), 6);
    // Row 0 is the header. A step up from there also lands on the last row and not on a negative
    // one.
    EXPECT_EQ(WrapRow(0, -1, 3), 3);
}

TEST(CustListStop, RefusedForAnyShownBalanceOfAnActivePartner)
{
    // The balance and the partner's stop state: 0 is active, 1 stopped, -1 not found in the list.
    // A balance blocks the stop of an active partner alone, whichever sign it has.
    EXPECT_TRUE(IsStopRefused(5, 0));
    EXPECT_TRUE(IsStopRefused(-0.01, 0));
    EXPECT_FALSE(IsStopRefused(0, 0));
    EXPECT_FALSE(IsStopRefused(5.55e-17, 0)) << "a balance settled in parts is no balance";
    EXPECT_FALSE(IsStopRefused(-3.55e-15, 0));
    EXPECT_FALSE(IsStopRefused(12, 1)) << "re-enabling is never refused";
    EXPECT_FALSE(IsStopRefused(12, -1)) << "a partner the service no longer lists";
}

TEST(CustListCardRules, NameRulesReadTheLookUpReply)
{
    // Builds the service's answer to a look-up by name. Id 0 gives an empty value, the answer when
    // no record has the name.
    const auto reply = [](int id, int tye) {
        Json::Value v;
        if (id > 0) {
            v["id"] = id;
            v["tye"] = tye;
        }
        return v;
    };
    // The second argument is the partner on the card, 0 for a new one. Types 1 and 2 both hold a
    // name, so a customer and a supplier cannot share it; a partner saved under its own name does
    // not block itself.
    EXPECT_TRUE(NameHeldByOtherPartner(reply(4, 2), 0));
    EXPECT_TRUE(NameHeldByOtherPartner(reply(4, 1), 9));
    EXPECT_FALSE(NameHeldByOtherPartner(reply(4, 1), 4)) << "the partner itself";
    EXPECT_FALSE(NameHeldByOtherPartner(reply(4, 3), 0)) << "a record of another kind";
    EXPECT_FALSE(NameHeldByOtherPartner(reply(0, 0), 0));
    // The counterpart of the rule above: a record of another type does not block the name, and its
    // id is returned so that the record can be taken over. Type 2 gives 0, since that name is
    // held.
    EXPECT_EQ(RecordToTakeOver(reply(6, 3)), 6);
    EXPECT_EQ(RecordToTakeOver(reply(6, 5)), 6);
    EXPECT_EQ(RecordToTakeOver(reply(6, 2)), 0);
    // An empty reply has no members to read and must give 0 as well.
    EXPECT_EQ(RecordToTakeOver(Json::Value()), 0);
}

} // namespace
