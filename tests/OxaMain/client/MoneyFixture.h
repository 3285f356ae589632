#pragma once
// What the money tests add to the trade fixture: a second account, balances as
// the service keeps them, the lines of orders and money bills, and the message a
// refused request showed.
#include "TradeFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace oxa::test {

class MoneyTest : public TradeTest {
protected:
    int NewAccount(const CString& name)
    {
        Json::Value reply;
        EXPECT_TRUE(client.AddAccount(name, u"", u"", u"", 0, reply)) << reply.toStyledString();
        return JsonInt(JsonMember(reply, "id"));
    }

    // The current balance of an account, read through the client.
    double AccountBalance(int acctId)
    {
        Json::Value reply;
        EXPECT_TRUE(client.QueryAccounts(u"id,cur_amt", reply));
        const int row = RowWithId(reply, acctId);
        EXPECT_GE(row, 0) << "no account " << acctId;
        return row < 0 ? 0 : JsonReal(Cell(reply, static_cast<Json::ArrayIndex>(row), "cur_amt"));
    }

    // What the partner owes the shop (a customer) or the shop owes it (a supplier).
    double PartnerBalance(int tye, int companyId)
    {
        Json::Value request;
        request["cmd"] = "company.q";
        request["tye"] = tye;
        request["flds"] = "id,cur_amt";
        const Json::Value reply = h.Raw(request);
        const int row = RowWithId(reply, companyId);
        EXPECT_GE(row, 0) << "no partner " << companyId;
        return row < 0 ? 0 : JsonReal(Cell(reply, static_cast<Json::ArrayIndex>(row), "cur_amt"));
    }

    // One order line: product, unit kind, ratio, price, quantity (as typed), note,
    // delivered quantity as the order screen holds it.
    static std::vector<CString> OrderLine(int productId, int utye, double ratio, double prc, const CString& qty,
                                          const CString& remark = CString(), const CString& payQty = u"0")
    {
        return {Num(productId), Num(utye), Num(ratio), Num(prc), qty,
                Num(prc * wcstod(qty.GetString(), nullptr)), remark, payQty};
    }

    // The texts of the boxes shown since the last call, joined.
    static CString ShownText()
    {
        CString all;
        for (const ShownBox& box : ClientHarness::TakeBoxes())
            all += box.text + u"\n";
        return all;
    }

    static std::string Utf8(const CString& text) { return platform::WideToUtf8(text.str()); }

    static Json::ArrayIndex RowTotal(const Json::Value& reply)
    {
        return static_cast<Json::ArrayIndex>(std::max(RowCount(reply), 0));
    }

    // The row of a result set whose "id" is the id; -1 when none.
    static int RowWithId(const Json::Value& reply, int id)
    {
        for (Json::ArrayIndex r = 0; r < RowTotal(reply); ++r) {
            if (JsonInt(Cell(reply, r, "id")) == id)
                return static_cast<int>(r);
        }
        return -1;
    }

    // The rows of a result set whose column holds the text.
    static std::vector<Json::ArrayIndex> RowsWith(const Json::Value& reply, const char* column, const CString& text)
    {
        std::vector<Json::ArrayIndex> found;
        for (Json::ArrayIndex r = 0; r < RowTotal(reply); ++r) {
            if (JsonText(Cell(reply, r, column)) == text)
                found.push_back(r);
        }
        return found;
    }
};

} // namespace oxa::test
