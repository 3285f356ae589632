#pragma once
// What the profit report's tests share (the page, the store, the recorder, the
// rights and options are MoneyPageRig's): products bought in at a known price,
// partners in a known order, sales of today written through the client, the
// boxes written as the operator and the pickers write them, the grid's rows read
// back, a row clicked or double-clicked as the grid reports it.
#include "../MoneyPageRig.h"
#include "../ReportPageRig.h"
#include "../framework/ReportFrameRig.h"

#include "client/TextRowTable.h"
#include "framework/CompSelectDlg.h"
#include "framework/DateListDlg.h"
#include "framework/SelectDlg.h"
#include "framework/Utils.h"
#include "host/MainHost.h"
#include "receivables/ProfitListDlg.h"

#include <platform/kits/Grid.h>

#include <string>
#include <vector>

namespace oxa::test {

class ProfitRig : public MoneyPageRig<CProfitListDlg> {
  protected:
    using D = CProfitListDlg;

    void SetUp() override
    {
        g_pMainDlg = &h.Main();
        MoneyPageRig<CProfitListDlg>::SetUp();
        h.Main().m_bIsAdmin = 1;
    }

    // The page as the dispatcher makes it, then the recorder in front of the store.
    void Open(int cx = 1000, int cy = 620)
    {
        MakePage(cx, cy);
        grid = dlg->Grid();
        ASSERT_NE(grid, nullptr);
        Record();
    }
    Json::Value Request(const std::string& cmd) const { return recorder->Request(cmd); }
    // Every request of cmd since the recorder was cleared, in order.
    std::vector<Json::Value> Requests(const std::string& cmd) const { return recorder->RequestsOf(cmd); }

    // ---- the store ----

    // A product bought in at cost (its opening stock of 1000 at that price), of category (0: none);
    // the reports order products by their code.
    int Product(const std::string& name, const std::string& code, double cost, int category = 0)
    {
        Json::Value request;
        request["cmd"] = "product.i";
        request["name"] = name;
        request["code"] = code;
        request["pinyin"] = code; // the reports' order
        request["unit"] = "个";
        request["pur_prc"] = cost;
        request["sale_prc"] = cost * 2;
        request["cur_stock"] = 1000;
        if (category > 0)
            request["ptype_id"] = category;
        return RawNewId(request);
    }
    int Category(const std::string& name)
    {
        Json::Value request;
        request["cmd"] = "ptype.i";
        request["name"] = name;
        request["pid"] = 1;
        return RawNewId(request);
    }
    // A customer (or supplier, tye 2) whose pinyin puts it in the report's order.
    int Partner(const std::string& name, const std::string& pinyin, int tye = 1)
    {
        Json::Value request;
        request["cmd"] = "company.i";
        request["tye"] = tye;
        request["name"] = name;
        request["pinyin"] = pinyin;
        return RawNewId(request);
    }
    struct Sold {
        int product;
        double price;
        double qty;
    };
    // A sales bill of today to the partner, one main-unit line per sale.
    void Sell(int partner, const std::vector<Sold>& lines)
    {
        Direct([&] {
            TextRowTable rows;
            double amount = 0;
            for (const Sold& s : lines) {
                rows.AddRow(Line(s.product, 1, 1, s.price, 1, s.qty));
                amount += s.price * s.qty;
            }
            CString newId;
            Json::Value reply;
            EXPECT_TRUE(client.AddSaleBill(reportrig::Today(), u"", 1, amount, amount, 1, 0, u"", partner, kCashAccount,
                                           1, 0, rows, rows.GetRowCount(), newId, reply))
                << Utf8(ShownText());
        });
    }

    // ---- the boxes ----

    // Typed by the operator: the box focused, its text, the change it reports.
    void Type(int id, const CString& text)
    {
        CWnd* box = dlg->GetDlgItem(id);
        ASSERT_NE(box, nullptr);
        box->SetFocus();
        box->SetWindowText(text);
        dlg->SendMessage(WM_COMMAND, MAKEWPARAM(id, EN_CHANGE), reinterpret_cast<LPARAM>(box->GetSafeHwnd()));
        Settle();
    }
    // Written as the page or a picker writes it: no change reported.
    void Write(int id, const CString& text) { dlg->SetDlgItemText(id, text); }
    // The partner picker's answer: the name written into the box first, then 2327 with the id.
    void PickPartner(const CString& name, int id)
    {
        Write(D::IDC_NAME, name);
        const CString key = Num(id);
        dlg->SendMessage(CCompSelectDlg::WM_PARTNER_PICKED, reinterpret_cast<WPARAM>(name.GetString()),
                         reinterpret_cast<LPARAM>(key.GetString()));
    }
    // The product picker's answer: "code,name,unit,,id~".
    void PickProduct(const CString& code, const CString& name, int id)
    {
        Write(D::IDC_NAME, name);
        CString records;
        records.Format(u"%s,%s,个,,%d~", code.GetString(), name.GetString(), id);
        dlg->SendMessage(CSelectDlg::WM_PRODUCTS_PICKED, 0, reinterpret_cast<LPARAM>(&records));
    }
    // A view picked in the view list.
    void ChooseView(const CString& view)
    {
        Click(D::IDC_VIEW_DROP);
        ASSERT_NE(dlg->m_frame.m_pList, nullptr);
        dlg->m_frame.m_pList->ApplyChoice(view, CTime(), CTime());
        Settle();
    }
    void Query()
    {
        Click(D::IDC_QUERY);
        Settle();
    }

    // ---- the grid ----

    CString Cell(long col, long row) const { return CUtils::GetCellText(grid, col, row); }
    // Column col of the rows from 2 down to the first whose column keyCol is empty.
    std::vector<std::string> Column(long col, long keyCol = 1) const
    {
        return reportrig::ColumnTexts(grid, col, keyCol);
    }
    COLORREF TextColour(long col, long row) const
    {
        COLORREF back = 0, fore = 0;
        SSGetColor(grid, col, row, &back, &fore);
        return fore;
    }
    COLORREF BackColour(long col, long row) const
    {
        COLORREF back = 0, fore = 0;
        SSGetColor(grid, col, row, &back, &fore);
        return back;
    }
    // A click on the row as the grid reports it: the cell made active, then 1290.
    void ClickRow(long row, long col = 1)
    {
        SSSetActiveCell(grid, col, row);
        SS_CELLCOORD cell{col, row};
        dlg->SendMessage(SSM_CLICK, D::IDC_GRID, reinterpret_cast<LPARAM>(&cell));
        Settle();
    }
    void DoubleClickRow(long row, long col = 1)
    {
        SSSetActiveCell(grid, col, row);
        dlg->SendMessage(SSM_DBLCLK, D::IDC_GRID, 0);
        Settle();
    }
    bool Shown(int id) const { return reportrig::IsShown(*dlg, id); }
};

} // namespace oxa::test
