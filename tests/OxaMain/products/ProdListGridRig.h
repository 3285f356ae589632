/*
 * Builds the product list page as a child of a bare popup window for each test and reads its grid
 * back as text. SetUp prepares the main window's state first, then creates the page, and adds the
 * missing controls last, because they need the page's window as their parent. The Add helpers
 * write straight to the data service and do not touch the page, so new rows appear only after a
 * test calls a loading handler such as OnFind through ProdListProbe. Every read looks the control
 * up by its id, so it makes no difference whether the template or the rig made it.
 */
#pragma once
// The product list screen against a real data service, for the tests of its
// grid: the screen's window under a host, the grid's controls made here when
// the screen's own template does not hold them, and products written in bulk.
#include "../client/TradeFixture.h"
#include "GuiWait.h"
#include "ProdListGridControls.h"

#include "framework/Utils.h"
#include "products/ProdListDlg.h"

#include <platform/kits/Grid.h>

#include <memory>
#include <string>
#include <vector>

namespace oxa::test {

// The handlers of the grid part, reachable from the tests.
class ProdListProbe : public CProdListDlg {
  public:
    using CProdListDlg::OnFind;
    using CProdListDlg::OnFirstPage;
    using CProdListDlg::OnHideZeroStock;
    using CProdListDlg::OnLastPage;
    using CProdListDlg::OnLButtonUp;
    using CProdListDlg::OnNextPage;
    using CProdListDlg::OnPrevPage;
    using CProdListDlg::OnSearchChange;
    using CProdListDlg::OnSearchDropDown;
    using CProdListDlg::OnSearchKillFocus;
};

class ProdListGridRig : public TradeTest {
  protected:
    void SetUp() override
    {
        h.Main().m_bIsAdmin = 1;
        g_pMainDlg = &h.Main();
        // #32770 is the system's dialog window class, used here for a plain parent of the same
        // size as the page.
        m_host = CreateWindowExW(0, u"#32770", u"", WS_POPUP | WS_VISIBLE, 0, 0, 1100, 700, nullptr, nullptr, nullptr,
                                 nullptr);
        ASSERT_NE(m_host, nullptr);
        m_dlg = std::make_unique<ProdListProbe>();
        ASSERT_TRUE(m_dlg->Create(CProdListDlg::IDD, CWnd::FromHandle(m_host)));
        m_dlg->MoveWindow(0, 0, 1100, 700);
        m_dlg->ShowWindow(SW_SHOW);
        EnsureProdListGridControls(*m_dlg);
        Settle();
        ClientHarness::TakeBoxes();
    }

    void TearDown() override
    {
        // SetUp can stop at one of its ASSERTs, leaving no page object or one without a window,
        // and TearDown still runs. The window is destroyed while the object is whole, so its
        // closing messages still reach the derived class; the host goes last.
        if (m_dlg && m_dlg->GetSafeHwnd() != nullptr)
            m_dlg->DestroyWindow();
        m_dlg.reset();
        DestroyWindow(m_host);
        Settle();
    }

    HWND Grid() const { return ::GetDlgItem(m_dlg->GetSafeHwnd(), CProdListDlg::IDC_GRID); }
    CString Cell(long col, long row) const { return CUtils::GetCellText(Grid(), col, row); }
    CString Text(int id) const
    {
        CString text;
        m_dlg->GetDlgItem(id)->GetWindowText(text);
        return text;
    }
    void SetText(int id, const CString& text) { m_dlg->GetDlgItem(id)->SetWindowText(text); }

    // The names the grid shows, top down, up to the first empty row.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        // Row 0 is the header, so products start at row 1. A short page keeps blank rows below its
        // products, which is why the first empty name ends the list.
        for (long row = 1; row <= SSGetMaxRows(Grid()); ++row) {
            const CString name = Cell(CProdListDlg::COL_NAME, row);
            if (name.IsEmpty())
                break;
            names.push_back(platform::WideToUtf8(name.str()));
        }
        return names;
    }

    // count products "<prefix>NNNN" (code "<code>NNNN", pinyin "<pinyin>NNNN") in one statement.
    void AddProducts(int count, const std::string& prefix, const std::string& code, const std::string& pinyin,
                     double stock = 5, int typeId = 2)
    {
        // The recursive query counts from 1 to count, and %04d pads the number: prefix 货品 with
        // count 3 gives 货品0001 to 货品0003. Padding keeps text order equal to number order up to
        // 9999. count must be at least 1, since the first row comes before the limit is tested,
        // and the texts go into the SQL as they are, so they must hold no quote or percent sign.
        Json::Value request;
        request["cmd"] = "exec_sql";
        request["sql"] = "WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < " +
                         std::to_string(count) +
                         ") INSERT INTO products (name, code, pinyin, unit, ptype_id, cur_stock, sale_prc, pur_prc)"
                         " SELECT printf('" +
                         prefix + "%04d', i), printf('" + code + "%04d', i), printf('" + pinyin + "%04d', i), '个', " +
                         std::to_string(typeId) + ", " + std::to_string(stock) + ", 10, 5 FROM s";
        const Json::Value reply = h.Raw(request);
        ASSERT_EQ(reply["rst"].asInt(), 1) << reply.toStyledString();
    }

    // Uses the service's insert command instead of SQL and returns the new id, which tests need to
    // attach a picture or stop the product. The default type 2 appears in the grid as 其他类别.
    int AddProduct(const std::string& name, const std::string& code, const std::string& pinyin, double stock,
                   int typeId = 2)
    {
        Json::Value request;
        request["cmd"] = "product.i";
        request["name"] = name;
        request["code"] = code;
        request["pinyin"] = pinyin;
        request["unit"] = "个";
        request["ptype_id"] = typeId;
        request["sale_prc"] = 3.5;
        request["cur_stock"] = stock;
        return RawNewId(request);
    }

    int AddCategory(const std::string& name)
    {
        Json::Value request;
        request["cmd"] = "ptype.i";
        request["name"] = name;
        // Category 1 is the root, so the new category lies directly under it.
        request["pid"] = 1;
        return RawNewId(request);
    }

    HWND m_host = nullptr;
    std::unique_ptr<ProdListProbe> m_dlg;
};

} // namespace oxa::test
