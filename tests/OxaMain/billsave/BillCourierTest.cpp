// The courier lookup of a sales bill: the tracking number cut to ASCII letters
// and digits, one engine request per pause (the timer driven by its message),
// the answer taken back from the worker, and what stays or goes when the
// engine does not know a number, keeps silent, or the number changes meanwhile.
#include "../bills/BillScreenRig.h"
#include "../shell/EngineStandIn.h"

#include "client/LocalService.h"

#include <platform/Profile.h>

#include <gtest/gtest.h>

#include <string>

namespace oxa::test {
namespace {

constexpr const char* kShunfeng = R"({"rst":1,"errcode":0,"data":[{"comName":"顺丰速运","comCode":"shunfeng"}]})";
constexpr const char* kZhongtong = R"({"rst":1,"errcode":0,"data":[{"comName":"中通快递","comCode":"zhongtong"}]})";

std::string LookupBody(const std::string& number)
{
    return R"({"head": {"cmd": 101,"sub": 43,"ver": 1},"body": {"express_num":")" + number + R"("}})";
}

class CourierLookup : public BillScreen {
  protected:
    void SetUp() override
    {
        BillScreen::SetUp();
        SetEngineAddress(CString(platform::Utf8ToWide(m_engine.Base())));
        Open(u"销售");
    }
    void TearDown() override
    {
        m_engine.Release();
        BillScreen::TearDown();
        SetEngineAddress(u"");
    }
    static void SetEngineAddress(const CString& strAddress)
    {
        WritePrivateProfileString(u"OnlineServices", u"CloudEngineAddress", strAddress,
                                  g_strWorkPath + u"\\SysCfg\\SysSetting.ini");
    }

    void Type(const CString& text) { SetItem(CBillEditDlg::IDC_TRACKING, text); }
    // What a paste over the whole text does.
    void Paste(const CString& text)
    {
        const HWND edit = GetDlgItem(dlg.m_hWnd, CBillEditDlg::IDC_TRACKING);
        SendMessageW(edit, EM_SETSEL, 0, -1);
        SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.GetString()));
    }
    // What the pause's timer does when it fires.
    void Fire() { SendMessageW(dlg.m_hWnd, WM_TIMER, CBillEditDlg::kCourierTimer, 0); }
    bool Settled()
    {
        return WaitFor([this] { return !dlg.CourierLookupRunning(); });
    }
    bool Received(size_t n)
    {
        return WaitFor([this, n] { return m_engine.Requests().size() >= n; });
    }
    CString Tracking() const { return Item(CBillEditDlg::IDC_TRACKING); }
    CString Company() const { return Item(CBillEditDlg::IDC_COURIER); }
    // A number the engine places, looked up to the end.
    void LookUpKnown(const CString& number)
    {
        m_engine.Answer(kShunfeng);
        Type(number);
        Fire();
        ASSERT_TRUE(Settled());
        ASSERT_EQ(Company(), CString(u"顺丰速运"));
        ASSERT_EQ(dlg.m_strCourierCode, CString(u"shunfeng"));
    }

    EngineStandIn m_engine;
};

TEST_F(CourierLookup, NumberIsCutBeforeItsFirstCharacterThatIsNoAsciiLetterOrDigit)
{
    struct Case {
        const char16_t* text;
        const char16_t* kept;
    };
    for (const Case& c :
         {Case{u"SF123-45", u"SF123"}, Case{u"顺丰SF123", u""}, Case{u"SF12顺丰34", u"SF12"}, Case{u"YT 889", u"YT"},
          Case{u"ＳＦ123", u""}, Case{u"é12", u""}, Case{u"sf09AZaz", u"sf09AZaz"}, Case{u"", u""}}) {
        SCOPED_TRACE(platform::WideToUtf8(std::u16string(c.text)));
        Paste(c.text);
        EXPECT_EQ(Tracking(), CString(c.kept));
        int start = -1, end = -1;
        dlg.m_edTracking.GetSel(start, end);
        EXPECT_EQ(start, CString(c.kept).GetLength());
        EXPECT_EQ(end, CString(c.kept).GetLength());
    }
}

TEST_F(CourierLookup, OnePauseAsksOnceForTheNumberAsCut)
{
    m_engine.Answer(kShunfeng);
    // Two changes, then the pause: one request, for the last number.
    Type(u"SF1");
    Type(u"SF123-45");
    EXPECT_TRUE(m_engine.Requests().empty()) << "nothing is asked before the pause";
    Fire();
    ASSERT_TRUE(Settled());
    const auto requests = m_engine.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, "/engine");
    EXPECT_EQ(requests[0].body, LookupBody("SF123"));
    EXPECT_EQ(Company(), CString(u"顺丰速运"));
    EXPECT_EQ(dlg.m_strCourierCode, CString(u"shunfeng"));

    // A change alone arms the pause's timer, which asks by itself.
    m_engine.Answer(kZhongtong);
    Type(u"ZT778");
    ASSERT_TRUE(WaitFor([this] { return Company() == CString(u"中通快递"); }));
    ASSERT_EQ(m_engine.Requests().size(), 2u);
    EXPECT_EQ(m_engine.Requests()[1].body, LookupBody("ZT778"));
    EXPECT_EQ(dlg.m_strCourierCode, CString(u"zhongtong"));
}

TEST_F(CourierLookup, ChinesePasteEmptiesTheNumberAndTheCompany)
{
    LookUpKnown(u"SF1");
    Type(u"顺丰SF1");
    EXPECT_TRUE(Tracking().IsEmpty());
    EXPECT_TRUE(Company().IsEmpty());
    EXPECT_TRUE(dlg.m_strCourierCode.IsEmpty());
    Fire();
    EXPECT_FALSE(dlg.CourierLookupRunning()) << "an empty number is not asked";
    EXPECT_TRUE(Company().IsEmpty());
    EXPECT_EQ(m_engine.Requests().size(), 1u);
}

// An unknown number once kept the company of the number before, and the
// delivery record named it.
TEST_F(CourierLookup, UnknownNumberLeavesCompanyAndCodeEmpty)
{
    struct Case {
        const char* what;
        std::string reply;
        int status;
    };
    const Case cases[] = {
        {"refused", R"({"rst":0,"errcode":1,"msg":"查询失败"})", 200},
        {"no company", R"({"rst":1,"errcode":0,"data":[]})", 200},
        {"an error code", R"({"rst":1,"errcode":3,"data":[{"comName":"顺丰速运","comCode":"shunfeng"}]})", 200},
        {"data no array", R"({"rst":1,"errcode":0,"data":{"comName":"顺丰速运"}})", 200},
        {"no JSON", "<html>busy</html>", 500},
        {"empty", "", 200},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CString known;
        known.Format(u"SF%d", ++n);
        LookUpKnown(known);
        // The same number asked again without an answer keeps its company.
        m_engine.Answer(c.reply, c.status);
        Fire();
        ASSERT_TRUE(Settled());
        EXPECT_EQ(Company(), CString(u"顺丰速运"));
        EXPECT_EQ(dlg.m_strCourierCode, CString(u"shunfeng"));
        // Another number the engine cannot place shows no company at all.
        Type(known + u"9");
        Fire();
        ASSERT_TRUE(Settled());
        EXPECT_TRUE(Company().IsEmpty());
        EXPECT_TRUE(dlg.m_strCourierCode.IsEmpty());
    }
    EXPECT_EQ(m_engine.Requests().size(), 3u * std::size(cases));
}

TEST_F(CourierLookup, AnswerForAnEarlierNumberIsDropped)
{
    m_engine.Answer(kShunfeng);
    m_engine.Hold();
    Type(u"SF1");
    Fire();
    ASSERT_TRUE(Received(1));
    // The engine holds the request; the screen goes on meanwhile.
    EXPECT_TRUE(dlg.CourierLookupRunning());
    Type(u"YT2");
    EXPECT_EQ(Tracking(), CString(u"YT2"));
    m_engine.Release();
    ASSERT_TRUE(Settled());
    EXPECT_TRUE(Company().IsEmpty());
    EXPECT_TRUE(dlg.m_strCourierCode.IsEmpty());
}

TEST_F(CourierLookup, SilentEngineTimesOutAndKeepsTheCompany)
{
    LookUpKnown(u"SF1");
    h.Main().m_dwEngineConnectLimitMs = 500;
    h.Main().m_dwEngineExchangeLimitMs = 600;
    m_engine.Hold();
    Fire();
    ASSERT_TRUE(Received(2));
    // Bounded by the exchange limit, not by the engine.
    ASSERT_TRUE(Settled());
    EXPECT_EQ(Company(), CString(u"顺丰速运"));
    EXPECT_EQ(dlg.m_strCourierCode, CString(u"shunfeng"));
}

TEST_F(CourierLookup, LoadingOrClearingABillClearsTheCode)
{
    for (const char16_t* id : {u"", u"0"}) {
        SCOPED_TRACE(platform::WideToUtf8(std::u16string(id)));
        LookUpKnown(u"SF1");
        dlg.m_strBillId = id;
        dlg.LoadBill();
        EXPECT_TRUE(Tracking().IsEmpty());
        EXPECT_TRUE(Company().IsEmpty());
        EXPECT_TRUE(dlg.m_strCourierCode.IsEmpty());
    }
    // A lookup still out when the bill is cleared answers for nothing.
    m_engine.Hold();
    Type(u"SF1");
    Fire();
    ASSERT_TRUE(Received(3));
    dlg.m_strBillId.Empty();
    dlg.LoadBill();
    m_engine.Release();
    ASSERT_TRUE(Settled());
    EXPECT_TRUE(Company().IsEmpty());
    EXPECT_TRUE(dlg.m_strCourierCode.IsEmpty());
}

TEST_F(CourierLookup, StoredDeliveryShowsItsCompanyAndLooksItsCodeUp)
{
    const int sale = SaveSale(NewPartner(1, "张三"), NewProduct("可乐"), 2);
    Json::Value reply;
    ASSERT_TRUE(client.AddExpress(sale, u"SF55", u"顺丰速运", u"张三", u"", u"", u"", u"", 0, nullptr, 1, reply))
        << reply.toStyledString();
    m_engine.Answer(kZhongtong);
    Type(u"ZT1");
    Fire();
    ASSERT_TRUE(Settled());
    ASSERT_EQ(dlg.m_strCourierCode, CString(u"zhongtong"));

    dlg.m_strBillId.Format(u"%d", sale);
    dlg.LoadBill();
    EXPECT_EQ(Tracking(), CString(u"SF55"));
    EXPECT_EQ(Company(), CString(u"顺丰速运")) << "the stored company outlasts the change of the number";
    EXPECT_TRUE(dlg.m_strCourierCode.IsEmpty()) << "the code of the number before is gone";
    // The pause after loading asks for the stored number's code.
    m_engine.Answer(kShunfeng);
    Fire();
    ASSERT_TRUE(Settled());
    EXPECT_EQ(m_engine.Requests().back().body, LookupBody("SF55"));
    EXPECT_EQ(dlg.m_strCourierCode, CString(u"shunfeng"));
}

} // namespace
} // namespace oxa::test
