#pragma once
// The wholesale price pages against a real store: one service per suite, the
// suite's own partners and products (names beginning "价测"), a top-level
// owner for the page under test, and the grid's notifications as the grid
// would send them.
#include "ClientHarness.h"
#include "GuiWait.h"
#include "ProdListWindow.h"

#include "client/JsonAccess.h"
#include "framework/Utils.h"

#include <platform/CodePage.h>
#include <platform/afxwin.h>
#include <platform/kits/Grid.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace oxa::test {

inline std::string Utf8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

class PriceStore {
  public:
    explicit PriceStore(ClientHarness& harness) : m_harness(harness) {}

    void Exec(const std::string& sql)
    {
        Json::Value exec;
        exec["cmd"] = "exec_sql";
        exec["sql"] = sql;
        ASSERT_EQ(m_harness.Raw(exec)["rst"].asInt(), 1) << sql;
    }
    Json::Value Rows(const std::string& sql)
    {
        Json::Value select;
        select["cmd"] = "sele_sql";
        select["sql"] = sql;
        return m_harness.Raw(select)["rows"];
    }
    int Int(const std::string& sql)
    {
        const Json::Value rows = Rows(sql);
        return rows.isArray() && !rows.empty() ? rows[0][0].asInt() : -1;
    }
    // A clean set of the suite's partners and products, no prices.
    void Reset()
    {
        Exec("DELETE FROM comprcs");
        Exec("DELETE FROM companies WHERE name LIKE '价测%'");
        Exec("DELETE FROM products WHERE name LIKE '价测%'");
        Exec(
            "INSERT INTO companies(tye, name, pinyin) VALUES (1, '价测客户甲', 'jckhj'), (2, '价测供应商乙', 'jcgysy'),"
            " (1, '价测客户甲乙', 'jckhjy')");
        Exec("INSERT INTO products(name, code, pinyin, unit, unit2, ratio, sale_prc, trade_prc) VALUES"
             " ('价测可乐', 'JC001', 'jckl', '罐', '箱', 24, 3, 2.5),"
             " ('价测矿泉水', 'JC002', 'jckqs', '瓶', '', 1, 2, 1.5),"
             " ('价测饼干', 'JC003', 'jcbg', '包', '', 1, 6, 5)");
    }
    int Partner(const std::string& name) { return Int("SELECT id FROM companies WHERE name = '" + name + "'"); }
    int Product(const std::string& name) { return Int("SELECT id FROM products WHERE name = '" + name + "'"); }
    void Price(const std::string& partner, const std::string& product, int utye, double prc)
    {
        Exec("INSERT INTO comprcs(company_id, product_id, utye, prc) VALUES (" + std::to_string(Partner(partner)) +
             ", " + std::to_string(Product(product)) + ", " + std::to_string(utye) + ", " + std::to_string(prc) + ")");
    }
    // The live prices as "partner|product|utye|prc", ordered.
    std::vector<std::string> Prices()
    {
        std::vector<std::string> out;
        const Json::Value rows =
            Rows("SELECT c.name, p.name, r.utye, printf('%.2f', r.prc) FROM comprcs r JOIN companies c ON c.id ="
                 " r.company_id JOIN products p ON p.id = r.product_id WHERE r.is_del = 0 ORDER BY c.name, p.name,"
                 " r.utye");
        for (const Json::Value& row : rows)
            out.push_back(row[0].asString() + "|" + row[1].asString() + "|" + std::to_string(row[2].asInt()) + "|" +
                          row[3].asString());
        return out;
    }

  private:
    ClientHarness& m_harness;
};

// A suite of the price pages: one service for the whole suite, the store
// emptied before each test, every message box answered "yes".
class PriceStoreSuite : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { harness = new ClientHarness(); }
    static void TearDownTestSuite()
    {
        delete harness;
        harness = nullptr;
    }
    void ResetStore()
    {
        store = std::make_unique<PriceStore>(*harness);
        store->Reset();
        ClientHarness::AnswerBoxesWith(1);
        ClientHarness::TakeBoxes();
    }
    // A test's end: the page's window gone, the queue settled.
    static void ClosePage(CWnd& page)
    {
        if (page.GetSafeHwnd())
            page.DestroyWindow();
        Settle();
    }

    inline static ClientHarness* harness = nullptr;
    std::unique_ptr<PriceStore> store;
};

// A top-level owner standing for the screen that hosts a page.
class PageOwner {
  public:
    explicit PageOwner(int cx = 900, int cy = 560)
    {
        ProdListWindow::LinkSkinIntoWorkFolder();
        m_hWnd = CreateWindowExW(0, u"#32770", u"prices", WS_POPUP | WS_VISIBLE, 0, 0, cx, cy, nullptr, nullptr,
                                 nullptr, nullptr);
    }
    ~PageOwner()
    {
        if (m_hWnd && ::IsWindow(m_hWnd))
            DestroyWindow(m_hWnd);
        Settle();
    }
    PageOwner(const PageOwner&) = delete;
    PageOwner& operator=(const PageOwner&) = delete;
    CWnd* Wnd() const { return CWnd::FromHandle(m_hWnd); }
    HWND m_hWnd = nullptr;
};

// A page's window in the owner, placed and shown.
template <class Page> bool OpenPage(Page& page, PageOwner& owner, int cx, int cy)
{
    if (!owner.m_hWnd || !page.Create(Page::IDD, owner.Wnd()))
        return false;
    page.MoveWindow(0, 0, cx, cy);
    page.ShowWindow(SW_SHOW);
    Settle();
    return true;
}

inline std::string Cell(HWND grid, long col, long row)
{
    return Utf8(CUtils::GetCellText(grid, col, row));
}

// The active cell moved by the operator from one cell to another: the grid's leave-cell notification.
inline void LeaveCell(CWnd& page, HWND grid, long col, long row, long newCol, long newRow)
{
    SS_LEAVECELL cells{col, row, newCol, newRow};
    page.SendMessage(SSM_LEAVECELL, ::GetDlgCtrlID(grid), reinterpret_cast<LPARAM>(&cells));
    SSSetActiveCell(grid, newCol, newRow);
    SS_CELLCOORD at{newCol, newRow};
    page.SendMessage(SSM_CLICK, ::GetDlgCtrlID(grid), reinterpret_cast<LPARAM>(&at));
}

// A click on a cell: the active cell there, then the grid's click notification.
inline void ClickCell(CWnd& page, HWND grid, long col, long row)
{
    SSSetActiveCell(grid, col, row);
    SS_CELLCOORD at{col, row};
    page.SendMessage(SSM_CLICK, ::GetDlgCtrlID(grid), reinterpret_cast<LPARAM>(&at));
}

} // namespace oxa::test
