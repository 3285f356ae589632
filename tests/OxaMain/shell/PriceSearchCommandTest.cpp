// The main window's "查价格": the page "报价" made once with its use counted,
// the search box's text handed to it, and the page's popups closed before the
// window's own menus and size changes.
#include "TestMainDlg.h"

#include "products/PriceSearchDlg.h"
#include "products/PriceSearchEditDlg.h"

#include <platform/CodePage.h>

#include <gtest/gtest.h>

namespace oxa::test {
namespace {

int Uses(ClientHarness& harness, const std::string& funNo)
{
    Json::Value select;
    select["cmd"] = "sele_sql";
    select["sql"] = "SELECT UseTimes FROM x_OperateInfo WHERE FunNo = '" + funNo + "'";
    const Json::Value rows = harness.Raw(select)["rows"];
    return rows.isArray() && !rows.empty() ? rows[0][0].asInt() : 0;
}

void Exec(ClientHarness& harness, const std::string& sql)
{
    Json::Value exec;
    exec["cmd"] = "exec_sql";
    exec["sql"] = sql;
    ASSERT_EQ(harness.Raw(exec)["rst"].asInt(), 1) << sql;
}

CPriceSearchDlg* PricePage(CMVMainDlg& main)
{
    return dynamic_cast<CPriceSearchDlg*>(main.m_tabCtrl.FindPage(CPriceSearchDlg::kTabTitle));
}

TEST(PriceSearchCommand, TheSearchBoxOpensOnePagePricedWithItsText)
{
    ClientHarness harness;
    Exec(harness, "INSERT INTO products(name, code, pinyin, unit, ptype_id, sale_prc) VALUES"
                  " ('价令矿泉水', 'K1', 'jlkqs', '瓶', 1, 2), ('价令可乐', 'K2', 'jlkl', '罐', 1, 3)");
    TestMainDlg main(harness);
    main.inside = [&](TestMainDlg& m) {
        ClientHarness::TakeBoxes();
        CWnd* pBox = m.GetDlgItem(CMVMainDlg::IDC_SEARCH_EDIT);
        ASSERT_NE(pBox, nullptr);
        pBox->SetWindowText(u"价令矿 ");
        m.Command(CMVMainDlg::IDC_PRICE_SEARCH);
        Settle();
        CPriceSearchDlg* pPage = PricePage(m);
        ASSERT_NE(pPage, nullptr);
        EXPECT_EQ(m.m_tabCtrl.GetActivePage(), pPage);
        EXPECT_TRUE(pPage->IsWindowVisible());
        EXPECT_EQ(platform::WideToUtf8(pPage->m_strSearch.str()), "价令矿");
        EXPECT_EQ(pPage->m_nTotal, 1);
        EXPECT_EQ(Uses(harness, "109"), 1);
        EXPECT_TRUE(ClientHarness::TakeBoxes().empty()) << "no \"not provided\" box any more";

        // Enter in the box: the same page searches again; the use is counted once.
        pBox->SetWindowText(u"");
        m.Command(CMVMainDlg::IDC_PRICE_SEARCH);
        Settle();
        EXPECT_EQ(PricePage(m), pPage);
        EXPECT_EQ(pPage->m_nTotal, 2) << "an empty box lists every product";
        EXPECT_EQ(Uses(harness, "109"), 1);

        // An open editor and the tips go before the window's own menus and size changes.
        pPage->m_nHotRow = 0;
        pPage->OnEditProduct();
        ASSERT_NE(pPage->m_pEditDlg, nullptr);
        m.ClosePricePopup();
        EXPECT_EQ(pPage->m_pEditDlg, nullptr);
        pPage->OnEditProduct();
        ASSERT_NE(pPage->m_pEditDlg, nullptr);
        m.Command(CMVMainDlg::IDC_MAXIMIZE);
        Settle();
        EXPECT_EQ(pPage->m_pEditDlg, nullptr);
    };
    EXPECT_EQ(main.DoModal(), IDOK);
}

} // namespace
} // namespace oxa::test
