/*
 * Puts the product list screen into a real window over a trade test's client, so that a test can
 * fill the edit panel, place grid rows by hand and run the screen's handlers directly. A test
 * usually makes its records through service requests, writes a matching row into the grid, calls a
 * handler and then compares the stored record, the tooltip, the focus and the boxes shown. The
 * main window's flags and the queue of shown boxes live in the harness rather than in the screen,
 * so they are set afresh before each test.
 */
#pragma once
// The product list screen on a real store for the tests of its edit panel and its
// row actions, in its own window with its own controls, grid and tooltip.
#include "../client/TradeFixture.h"
#include "GuiWait.h"
#include "ProdListWindow.h"
#include "WindowShots.h"

#include "client/LocalService.h"
#include "framework/Utils.h"
#include "products/ProdListDlg.h"

#include <platform/Profile.h>
#include <platform/kits/Grid.h>

#include <string>

namespace oxa::test {

// The handlers the frame's message map would run.
class ProdListUnderTest : public CProdListDlg {
  public:
    using CProdListDlg::OnBatchDelete;
    using CProdListDlg::OnCancelEdit;
    using CProdListDlg::OnChangeCategory;
    using CProdListDlg::OnDeletePicture;
    using CProdListDlg::OnGridButtonClick;
    using CProdListDlg::OnGridDblClick;
    using CProdListDlg::OnImportPicture;
    using CProdListDlg::OnNewProduct;
    using CProdListDlg::OnSaveProduct;
    using CProdListDlg::OnSelectAll;
};

class ProdListRig : public TradeTest {
  public:
    // What a table of cases fills into the panel.
    void Set(int id, const CString& text) { dlg.SetDlgItemText(id, text); }
    void SetName(const CString& text) { Set(CProdListDlg::IDC_NAME, text); }
    void SetUnits(const CString& unit, const CString& unit2)
    {
        Set(CProdListDlg::IDC_UNIT, unit);
        Set(CProdListDlg::IDC_UNIT2, unit2);
    }

  protected:
    static std::string Utf8(const CString& text) { return platform::WideToUtf8(text.str()); }
    // The texts of the boxes shown since the last call, joined.
    static CString ShownText()
    {
        CString all;
        for (const ShownBox& box : ClientHarness::TakeBoxes())
            all += box.text + u"\n";
        // Each box adds a line break, so an empty result means that no box came up, not even one
        // without text.
        return all;
    }

    void SetUp() override
    {
        h.Main().m_bIsAdmin = 1;
        // Starts at 0, so that a 1 read later was set by the action under test.
        h.Main().m_bProductsChanged = 0;
        ASSERT_TRUE(window.Open(dlg));
        grid = dlg.Grid();
        ASSERT_NE(grid, nullptr);
        // Boxes queued while the window opened are dropped here; otherwise the first ShownText of
        // a test would report them as its own.
        ClientHarness::TakeBoxes();
        ClientHarness::AnswerBoxesWith(1);
    }
    void TearDown() override { window.Close(); }

    CString Item(int id)
    {
        CString text;
        dlg.GetDlgItemText(id, text);
        return text;
    }
    void SetItem(int id, const CString& text) { dlg.SetDlgItemText(id, text); }
    static int FocusId() { return ProdListWindow::FocusId(); }
    CString Tip() const { return dlg.m_tooltip.GetShownText(); }
    void HideTip() { dlg.m_tooltip.HideTooltip(); }

    // A grid row as the grid part fills it: the cells the actions read.
    void PutRow(long row, int id, const CString& name, const CString& stock = u"0.00")
    {
        // Only the row number, id, name and stock follow the arguments, and nothing is read from
        // the store. The row says 箱 of 12.00 even for a product that has no second unit, which
        // lets a test tell whether an action used the row or the stored record.
        SSSetData(grid, CProdListDlg::COL_ROW, row, Num(row));
        SSSetData(grid, CProdListDlg::COL_CODE, row, u"");
        SSSetData(grid, CProdListDlg::COL_NAME, row, name);
        SSSetData(grid, CProdListDlg::COL_UNIT, row, u"个");
        SSSetData(grid, CProdListDlg::COL_STOCK, row, stock);
        SSSetData(grid, CProdListDlg::COL_PUR_PRICE, row, u"5.00");
        SSSetData(grid, CProdListDlg::COL_SALE_PRICE, row, u"10.00");
        SSSetData(grid, CProdListDlg::COL_TRADE_PRICE, row, u"8.00");
        SSSetData(grid, CProdListDlg::COL_ID, row, Num(id));
        SSSetData(grid, CProdListDlg::COL_UNIT2, row, u"箱");
        SSSetData(grid, CProdListDlg::COL_RATIO, row, u"12.00");
        SSSetData(grid, CProdListDlg::COL_REMARK, row, u"常备");
    }
    void Check(long row) { SSSetData(grid, CProdListDlg::COL_CHECK, row, u"1"); }
    void Click(long col, long row)
    {
        // The handler takes no cell as an argument, so the clicked cell has to be the active one
        // before it runs.
        SSSetActiveCell(grid, col, row);
        dlg.OnGridButtonClick();
    }

    // A product made at the service: main unit 个, no second unit.
    int MakeProduct(const std::string& name, double stock, int isStop = 0, double ratio = 1)
    {
        Json::Value request;
        request["cmd"] = "product.i";
        request["name"] = name;
        request["unit"] = "个";
        request["ratio"] = ratio;
        request["sale_prc"] = 10.0;
        request["cur_stock"] = stock;
        const int id = RawNewId(request);
        // The flag needs the id of the new product, so stopping it is a second request after the
        // insert.
        if (isStop) {
            Json::Value stop;
            stop["cmd"] = "product.p";
            stop["id"] = id;
            stop["is_stop"] = 1;
            RawNewId(stop);
        }
        return id;
    }
    Json::Value Product(int id, const char* fields = "id,name,code,unit,unit2,ratio,ptype_id,pur_prc,sale_prc,"
                                                      "trade_prc,cur_stock,min_stock,max_stock,remark,is_stop,"
                                                      "is_del,has_pic,init_prc")
    {
        Json::Value request;
        request["cmd"] = "rec.r";
        request["tbl"] = "products";
        request["id"] = id;
        request["flds"] = fields;
        return h.Raw(request);
    }
    // The reply has no "id" member when no product has the name. The tests rely on this to show
    // that a refused or cancelled edit stored nothing.
    Json::Value ProductByName(const std::string& name)
    {
        Json::Value request;
        request["cmd"] = "rec.r";
        request["tbl"] = "products";
        request["name"] = name;
        request["flds"] = "id,name,unit,unit2,ratio,ptype_id,sale_prc,pur_prc,cur_stock,is_stop,min_stock,max_stock";
        return h.Raw(request);
    }
    // An id missing from the reply reads as 0, since a null JSON value converts to 0.
    int CategoryId(const std::string& name)
    {
        Json::Value request;
        request["cmd"] = "rec.r";
        request["tbl"] = "ptypes";
        request["name"] = name;
        request["flds"] = "id";
        return h.Raw(request)["id"].asInt();
    }
    int NewCategory(const std::string& name)
    {
        Json::Value request;
        request["cmd"] = "ptype.i";
        request["name"] = name;
        // Category 1 is the root, so the new category becomes one of its direct children.
        request["pid"] = 1;
        return RawNewId(request);
    }
    // The value goes to a settings file and outlasts the screen, so a test that silences a key has
    // to write it back before it ends.
    static void SetTipKey(const char16_t* key, const char16_t* value)
    {
        WritePrivateProfileString(u"SHOWTOOLTIP", key, value, g_strWorkPath + u"\\UserCfg\\SysSetting.ini");
    }

    HWND grid = nullptr;
    ProdListUnderTest dlg;
    ProdListWindow window; // after the screen: closed before the object goes
};

} // namespace oxa::test
