// Saving and loading receipts and payments on a real store: what is sent and
// booked, the refusals and where they point, master data made on the way, an
// unchanged saved bill sent no more, the view-only bill, and the snapshot
// comparison over plain values.
#include "RecPayRig.h"

#include <Widgetry/VantorWTS.h>

#include <platform/Profile.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <string>
#include <vector>

namespace oxa::test {
namespace {

using recpay::kColAmount;
using recpay::kColName;

// ---- the screen on a store (the snapshot test needs none of it) ----

class RecPaySave : public RecPayRig {
  protected:
    // A receipt of 张记便利店 over 现金 100 and 银行存款 50.50, stored; its mark.
    CString StoredReceipt(const CString& date = kBillDate)
    {
        return StorePayment(3, customer, {{kCashAccount, 100}, {bank, 50.5}}, date, u"三月");
    }
    int Items(const char* cmd) const
    {
        const Json::Value request = recorder->Request(cmd);
        return request.isMember("items") ? static_cast<int>(request["items"].size()) : 0;
    }
};

// ---- the snapshot against the stored bill, plain values ----

Json::Value StoredReply(std::vector<std::vector<Json::Value>> rows,
                        std::vector<const char*> flds = {"acct_id", "amt", "opt_on", "project_id", "code", "remark",
                                                         "company_id"})
{
    Json::Value reply;
    for (const char* f : flds)
        reply["flds"].append(f);
    reply["rows"] = Json::Value(Json::arrayValue);
    for (const auto& row : rows) {
        Json::Value r(Json::arrayValue);
        for (const Json::Value& v : row)
            r.append(v);
        reply["rows"].append(r);
    }
    return reply;
}

TEST_F(RecPaySave, SnapshotComparedColumnByNameWithTheStoredRows)
{
    recpay::BillHeader header{u"2026-03-05", 3, u"SKD-20260305-0001", u"三月", 7};
    const TextRowTable rows{{u"1", u"100.00"}, {u"5", u"50.50"}};
    const Json::Value snapshot = recpay::ChangeSnapshot(u"sid", header, rows, 2);
    ASSERT_EQ(snapshot["rows"].size(), 2u);
    EXPECT_EQ(snapshot["cmd"].asString(), "fund.payment.u");
    EXPECT_EQ(snapshot["rows"][1]["acct_id"].asInt(), 5);
    EXPECT_EQ(snapshot["rows"][1]["company_id"].asInt(), 7);

    // Texts as the client holds a reply's.
    const auto same = [] {
        const Json::Value remark = CMVGetJsonData::ToJsonString(u"三月");
        return std::vector<std::vector<Json::Value>>{{1, 100.0, "2026-03-05", 3, "SKD-20260305-0001", remark, 7},
                                                     {5, 50.5, "2026-03-05", 3, "SKD-20260305-0001", remark, 7}};
    };
    EXPECT_EQ(recpay::CompareWithStored(snapshot, StoredReply(same())), 1);
    // The columns are found by name, in whatever order the reply gives them.
    {
        std::vector<std::vector<Json::Value>> turned;
        for (const auto& r : same())
            turned.push_back({r[6], r[5], r[4], r[3], r[2], r[1], r[0], "xj"});
        EXPECT_EQ(recpay::CompareWithStored(snapshot, StoredReply(turned, {"company_id", "remark", "code", "project_id",
                                                                           "opt_on", "amt", "acct_id", "acct_name"})),
                  1);
    }
    const struct {
        int row, col;
        Json::Value value;
        const char* what;
    } changes[] = {{0, 0, 2, "account"},         {1, 1, 50.51, "amount"},
                   {0, 2, "2026-03-06", "date"}, {1, 3, 4, "project"},
                   {0, 4, "SKD-x", "code"},      {1, 5, CMVGetJsonData::ToJsonString(u"四月"), "remark"},
                   {0, 6, 8, "partner"}};
    for (const auto& c : changes) {
        auto rowsNow = same();
        rowsNow[c.row][c.col] = c.value;
        EXPECT_EQ(recpay::CompareWithStored(snapshot, StoredReply(rowsNow)), 0) << c.what;
    }
    auto one = same();
    one.pop_back();
    EXPECT_EQ(recpay::CompareWithStored(snapshot, StoredReply(one)), 0) << "a row fewer";
    EXPECT_EQ(recpay::CompareWithStored(snapshot, StoredReply(same(), {"acct_id", "amt", "opt_on"})), 0)
        << "a column missing";
    EXPECT_EQ(recpay::CompareWithStored(Json::Value(), StoredReply(same())), -1);
    EXPECT_EQ(recpay::CompareWithStored(snapshot, Json::Value()), -1);
}

TEST_F(RecPaySave, NewReceiptBooksPartnerAndAccountsThenStartsANewBill)
{
    Open();
    const CString first = dlg->m_strBillNumber;
    ASSERT_FALSE(first.IsEmpty()) << Utf8(ShownText());
    Partner(u"张记便利店");
    Rows({{u"现金", u"100"}, {u"银行存款", u"50.5"}});
    const double cash = AccountBalance(kCashAccount);
    ASSERT_TRUE(dlg->SaveBill()) << Utf8(ShownText()) << Utf8(Tip());

    const Json::Value sent = recorder->Request("fund.payment.w");
    ASSERT_EQ(sent["items"].size(), 2u);
    EXPECT_EQ(sent["bill"]["company_id"].asInt(), customer);
    EXPECT_EQ(sent["bill"]["project_id"].asInt(), 3);
    EXPECT_EQ(sent["bill"]["code"].asString(), "");
    EXPECT_EQ(sent["items"][1]["acct_id"].asInt(), bank);
    EXPECT_DOUBLE_EQ(sent["items"][1]["amt"].asDouble(), 50.5);
    EXPECT_DOUBLE_EQ(PartnerBalance(1, customer), -150.5);
    EXPECT_DOUBLE_EQ(AccountBalance(kCashAccount), cash + 100);
    EXPECT_DOUBLE_EQ(AccountBalance(bank), 50.5);

    // A new bill for the same partner, its number asked afresh.
    EXPECT_TRUE(dlg->m_strBillMark.IsEmpty());
    EXPECT_FALSE(dlg->m_strBillNumber.IsEmpty());
    EXPECT_EQ(Utf8(CellText(kColName, 1)), "");
    EXPECT_EQ(Utf8(dlg->m_strPartnerPreset), "张记便利店");
    const std::vector<std::string> sentAll = Sent();
    EXPECT_EQ(std::count(sentAll.begin(), sentAll.end(), "bill.prep.code"), 1);
}

TEST_F(RecPaySave, UnchangedSavedBillIsReadOnlyAndAChangeSendsEveryRow)
{
    Open();
    const CString md = StoredReceipt();
    Reopen(md, u"张记便利店");
    EXPECT_EQ(Utf8(CellText(kColName, 2)), "银行存款");
    EXPECT_EQ(Utf8(CellText(kColAmount, 2)), "50.50");
    Record();
    ASSERT_TRUE(dlg->SaveBill()) << Utf8(ShownText());
    EXPECT_TRUE(Sent("fund.payment.r"));
    EXPECT_FALSE(Sent("fund.payment.u"));
    EXPECT_FALSE(Sent("fund.payment.w"));
    EXPECT_TRUE(dlg->m_strBillMark.IsEmpty()) << "a new bill follows";

    for (const char* what : {"remark", "amount", "account", "date"}) {
        SCOPED_TRACE(what);
        const CString mark = StoredReceipt();
        Reopen(mark, u"张记便利店");
        const std::string change = what;
        if (change == "remark")
            dlg->m_edRemark.SetWindowText(u"改了");
        else if (change == "amount")
            SetCell(kColAmount, 2, u"60");
        else if (change == "account")
            SetCell(kColName, 2, u"支付宝"), SetCell(recpay::kColId, 2, u"");
        else
            dlg->m_tmBillDate = CTime(2026, 3, 6, 0, 0, 0);
        Record();
        ASSERT_TRUE(dlg->SaveBill()) << Utf8(ShownText()) << Utf8(Tip());
        ASSERT_TRUE(Sent("fund.payment.u"));
        EXPECT_EQ(Items("fund.payment.u"), 2);
        EXPECT_EQ(Utf8(JsonText(recorder->Request("fund.payment.u")["md"])), Utf8(mark));
    }
}

// Mend: a stored date after 2038 is read with its own year, so an unchanged bill stays unsent.
TEST_F(RecPaySave, BillDatedAfter2038LoadsWithItsYearAndStaysUnchanged)
{
    Open();
    const CString md = StoredReceipt(u"2040-06-01");
    Reopen(md, u"张记便利店");
    EXPECT_EQ(dlg->m_tmBillDate.GetYear(), 2040);
    EXPECT_EQ(Utf8(dlg->m_strLoadedDate), "2040-06-01");
    Record();
    ASSERT_TRUE(dlg->SaveBill()) << Utf8(ShownText());
    EXPECT_FALSE(Sent("fund.payment.u"));
}

TEST_F(RecPaySave, SavedBillOfMoreRowsThanTheGridLoadsAndSendsThemAll)
{
    Open();
    std::vector<std::pair<int, double>> rows;
    for (int i = 1; i <= 16; ++i)
        rows.push_back({i % 2 ? kCashAccount : bank, i});
    const CString md = StorePayment(3, customer, rows);
    Reopen(md, u"张记便利店");
    EXPECT_EQ(dlg->m_nRowCount, 16);
    EXPECT_EQ(Utf8(CellText(kColAmount, 16)), "16.00");
    SetCell(kColAmount, 16, u"17");
    Record();
    ASSERT_TRUE(dlg->SaveBill()) << Utf8(ShownText()) << Utf8(Tip());
    EXPECT_EQ(Items("fund.payment.u"), 16);
}

// A tall page shows more rows than the row count; the total counts them all,
// and so does the save: no filled row is dropped.
TEST_F(RecPaySave, EveryShownRowIsSavedOnATallPage)
{
    Open();
    dlg->MoveWindow(0, 0, 1000, 700);
    Settle();
    Partner(u"张记便利店");
    const long shown = SSGetMaxRows(dlg->AccountGrid());
    ASSERT_GT(shown, dlg->m_nRowCount);
    for (long r = 1; r <= shown; ++r) {
        SetCell(kColName, r, r % 2 ? u"现金" : u"银行存款");
        SetCell(kColAmount, r, u"1");
    }
    ASSERT_TRUE(dlg->SaveBill()) << Utf8(ShownText()) << Utf8(Tip());
    EXPECT_EQ(Items("fund.payment.w"), shown);
    EXPECT_DOUBLE_EQ(PartnerBalance(1, customer), -static_cast<double>(shown));
}

TEST_F(RecPaySave, PartnerRefusalsPointAtThePartnerBox)
{
    NewPartner(2, "王芳");
    const struct {
        bool receipt;
        const char16_t* partner;
        const char* tip;
    } cases[] = {
        {true, u"", "请输入客户名称！"},
        {false, u"", "请输入供应商名称！"},
        {true, u"请直接输入客户名称", "请输入客户名称！"},
        {true, u"零售客户", "往来单位[零售客户]为系统数据，无法进行收款登记"},
        {false, u"零散供应商", "往来单位[零散供应商]为系统数据，无法进行付款登记"},
        {true, u"华联食品批发部", "往来单位[华联食品批发部]为非客户对象，无法进行收款登记"},
        {false, u"张记便利店", "往来单位[张记便利店]为非供应商对象，无法进行付款登记"},
        {false, u"王芳", ""}, // a supplier: accepted
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(c.partner));
        if (dlg)
            dlg->DestroyWindow();
        Open(c.receipt);
        Partner(c.partner);
        Rows({{u"现金", u"10"}});
        const bool saved = dlg->SaveBill();
        EXPECT_EQ(saved, *c.tip == 0);
        EXPECT_EQ(Utf8(Tip()), c.tip);
        if (*c.tip) {
            EXPECT_FALSE(Sent("fund.payment.w"));
            EXPECT_EQ(GetFocus(), dlg->m_edPartner.GetSafeHwnd());
        }
    }
}

TEST_F(RecPaySave, NewPartnerIsMadeOfTheScreensTypeAndAMixedOneTakesIt)
{
    // The service makes no partner of type 3: an older one is turned into it.
    const int both = NewPartner(1, "两用商行");
    {
        CString sql;
        sql.Format(u"update companies set tye = 3 where id = %d", both);
        Json::Value reply;
        ASSERT_TRUE(client.ExecSql(sql, reply)) << Utf8(ShownText());
    }
    const struct {
        bool receipt;
        const char16_t* partner;
        int type;
    } cases[] = {{true, u"新顾客甲", 1}, {false, u"新供货商乙", 2}, {true, u"两用商行", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(c.partner));
        if (dlg)
            dlg->DestroyWindow();
        Open(c.receipt);
        Partner(c.partner);
        Rows({{u"现金", u"20"}});
        ASSERT_TRUE(dlg->SaveBill()) << Utf8(ShownText()) << Utf8(Tip());
        const int id = IdByName(u"companies", c.partner);
        ASSERT_GT(id, 0);
        EXPECT_EQ(recorder->Request("fund.payment.w")["bill"]["company_id"].asInt(), id);
        const Json::Value record = Direct([&] {
            Json::Value r;
            EXPECT_TRUE(client.ReadRecord(u"companies", id, u"", u"id,tye", r));
            return r;
        });
        EXPECT_EQ(JsonInt(JsonMember(record, "tye")), c.type);
        EXPECT_EQ(Sent("company.i"), id != both);
    }
}

// A partner made before a later refusal stays.
TEST_F(RecPaySave, RowRefusalsPointAtTheirCellAndKeepAPartnerMadeBefore)
{
    const struct {
        std::vector<std::pair<const char16_t*, const char16_t*>> rows;
        long row, col;
        const char* tip;
    } cases[] = {
        {{{u"", u"5"}}, 1, kColName, "结算账户不可为空"},
        {{{u"现金", u"0.004"}}, 1, kColAmount, "收款金额不可为空"},
        {{{u"现金", u"10"}, {u"银行存款", u""}}, 2, kColAmount, "收款金额不可为空"},
        // Mend: values below the first empty row are not dropped but refused at that row.
        {{{u"现金", u"10"}, {u"", u""}, {u"银行存款", u"5"}}, 2, kColName, "结算账户不可为空"},
        // Mend: an amount without an account name is not booked to a nameless account.
        {{{u"现金", u"10"}, {u"", u"7"}}, 2, kColName, "结算账户不可为空"},
        // Mend: an amount the cell cannot hold is refused, not saved as the cell's bound.
        {{{u"现金", u"10"}, {u"银行存款", u"99999999999"}}, 2, kColAmount,
         "收款金额超出范围，每行须小于10,000,000,000.00"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(n);
        if (dlg)
            dlg->DestroyWindow();
        Open();
        CString name;
        name.Format(u"新顾客%d", ++n);
        Partner(name);
        long r = 0;
        for (const auto& [acct, amt] : c.rows) {
            ++r;
            SetCell(kColName, r, acct);
            SetCell(kColAmount, r, amt);
        }
        EXPECT_FALSE(dlg->SaveBill());
        EXPECT_EQ(Utf8(Tip()), c.tip);
        long col = 0, row = 0;
        SSGetActiveCell(grid, &col, &row);
        EXPECT_EQ(col, c.col);
        EXPECT_EQ(row, c.row);
        EXPECT_FALSE(Sent("fund.payment.w"));
        EXPECT_GT(IdByName(u"companies", name), 0);
    }
}

TEST_F(RecPaySave, NewAccountsAreMadeButNotUnderTheTerminalsNames)
{
    Open();
    Partner(u"张记便利店");
    Rows({{u"微信收款", u"5"}});
    SetCell(recpay::kColBankCode, 1, u"6222");
    ASSERT_TRUE(dlg->SaveBill()) << Utf8(ShownText());
    const int made = IdByName(u"accts", u"微信收款");
    ASSERT_GT(made, 0);
    EXPECT_EQ(recorder->Request("acct.i")["bank_code"].asString(), "6222");
    EXPECT_EQ(recorder->Request("fund.payment.w")["items"][0]["acct_id"].asInt(), made);

    for (const char16_t* reserved : {u"拉卡拉", u"杰博实", u"新大陆"}) {
        SCOPED_TRACE(Utf8(reserved));
        Record();
        Rows({{reserved, u"5"}});
        EXPECT_FALSE(dlg->SaveBill());
        EXPECT_NE(Utf8(ShownText()).find("与系统默认结算账户冲突，请重新输入！"), std::string::npos);
        EXPECT_FALSE(Sent("acct.i"));
        EXPECT_FALSE(Sent("fund.payment.w"));
    }
    // An existing account of such a name is booked like any other.
    const int lakala = Direct([&] { return NewAccount(u"拉卡拉"); });
    Record();
    Rows({{u"拉卡拉", u"5"}});
    ASSERT_TRUE(dlg->SaveBill()) << Utf8(ShownText());
    EXPECT_EQ(recorder->Request("fund.payment.w")["items"][0]["acct_id"].asInt(), lakala);
}

// Mend: the partner id holds only while the partner box shows the name it belongs to.
TEST_F(RecPaySave, AnotherPartnerTypedOverThePresetIsTheOneBooked)
{
    const int other = NewPartner(1, "李记商行");
    Open();
    Partner(u"李记商行");
    // As a page link or the last save left them, whatever the box shows now.
    dlg->m_strPartnerPreset = u"张记便利店";
    dlg->m_strBalancePartner = u"张记便利店";
    dlg->m_strPartnerId.Format(u"%d", customer);
    Rows({{u"现金", u"30"}});
    ASSERT_TRUE(dlg->SaveBill()) << Utf8(ShownText()) << Utf8(Tip());
    EXPECT_EQ(recorder->Request("fund.payment.w")["bill"]["company_id"].asInt(), other);
    EXPECT_DOUBLE_EQ(PartnerBalance(1, customer), 0);
    EXPECT_DOUBLE_EQ(PartnerBalance(1, other), -30);
    // The next bill is for the partner just booked.
    EXPECT_EQ(Utf8(dlg->m_strPartnerPreset), "李记商行");
}

// Mend: a print or preview request ends with the save that read it, a refusal included.
TEST_F(RecPaySave, PrintRequestsEndWithEveryEndOfTheSave)
{
    Open();
    for (int i = 0; i < 2; ++i) {
        dlg->m_bPrintAfterSave = i == 0;
        dlg->m_bPreviewAfterSave = i == 1;
        Partner(u"");
        EXPECT_FALSE(dlg->SaveBill());
        EXPECT_FALSE(dlg->m_bPrintAfterSave);
        EXPECT_FALSE(dlg->m_bPreviewAfterSave);
    }
    // The next plain save prints nothing: no shop read for a print.
    Partner(u"张记便利店");
    Rows({{u"现金", u"10"}});
    Record();
    ASSERT_TRUE(dlg->SaveBill()) << Utf8(ShownText());
    EXPECT_FALSE(Sent("shop.r"));
}

TEST_F(RecPaySave, WithoutTheAddRightNothingIsWritten)
{
    OnlyRights({u"2200", u"2203", u"2204"});
    Open();
    Partner(u"新顾客丙");
    Rows({{u"新账户丁", u"10"}});
    dlg->m_bPrintAfterSave = true;
    EXPECT_FALSE(dlg->SaveBill());
    EXPECT_NE(Utf8(ShownText()).find("您没有相应的权限！"), std::string::npos);
    EXPECT_TRUE(Sent().empty()) << Sent().front();
    EXPECT_EQ(IdByName(u"companies", u"新顾客丙"), 0);
    EXPECT_FALSE(dlg->m_bPrintAfterSave);
}

TEST_F(RecPaySave, SavedBillWithoutTheChangeRightOpensForViewing)
{
    OnlyRights({u"2300", u"2301", u"2303"});
    Open(false);
    const CString md = StorePayment(4, supplier, {{kCashAccount, 80}});
    Reopen(md, u"华联食品批发部");
    EXPECT_EQ(dlg->m_nAccessState, 3);
    EXPECT_TRUE(Visible(CRecPayAdd::IDC_VIEW_STATE));
    EXPECT_EQ(Utf8(ItemText(CRecPayAdd::IDC_VIEW_STATE)), "没有单据修改权限，只能以查看状态打开");
    EXPECT_FALSE(Enabled(CRecPayAdd::IDC_PARTNER));
    EXPECT_FALSE(Enabled(CRecPayAdd::IDC_SAVE_NEW));
    for (int id : {CRecPayAdd::IDC_PREVIEW, CRecPayAdd::IDC_PRINT, CRecPayAdd::IDC_TEMPLATES})
        EXPECT_TRUE(Enabled(id)) << id;
    // A changed amount cannot be stored without the right.
    SetCell(kColAmount, 1, u"90");
    Record();
    EXPECT_FALSE(dlg->SaveBill());
    EXPECT_FALSE(Sent("fund.payment.u"));
    EXPECT_NE(Utf8(ShownText()).find("您没有相应的权限！"), std::string::npos);

    // A new bill keeps its controls: state 0 again, the add right held.
    dlg->m_strBillMark.Empty();
    dlg->m_strBillNumber.Empty();
    ASSERT_TRUE(dlg->LoadBill());
    EXPECT_EQ(dlg->m_nAccessState, 0);
    EXPECT_FALSE(Visible(CRecPayAdd::IDC_VIEW_STATE));
    EXPECT_TRUE(Enabled(CRecPayAdd::IDC_PARTNER));
}

TEST_F(RecPaySave, SwitchedOffBalloonStillStopsTheSave)
{
    Open();
    CVantorWTS wts;
    const CString folder = wts.GetWorkPath(FALSE) + u"\\UserCfg";
    CString slashed = folder;
    slashed.Replace(u"\\", u"/");
    std::filesystem::create_directories(platform::WideToUtf8(slashed.str()));
    const CString ini = folder + u"\\SysSetting.ini";
    ASSERT_TRUE(WritePrivateProfileString(u"SHOWTOOLTIP", u"IDC_COMPANY_EDIT", u"0", ini));
    struct Restore {
        CString ini;
        ~Restore() { WritePrivateProfileString(u"SHOWTOOLTIP", u"IDC_COMPANY_EDIT", nullptr, ini); }
    } restore{ini};
    Partner(u"");
    EXPECT_FALSE(dlg->SaveBill());
    EXPECT_EQ(Utf8(Tip()), "");
    EXPECT_EQ(GetFocus(), dlg->m_edPartner.GetSafeHwnd());
}

} // namespace
} // namespace oxa::test
