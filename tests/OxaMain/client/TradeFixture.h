#pragma once
// What the trade tests share: a signed-in client against a fresh service, master
// data made straight at the service, bill lines in the column order of the saves,
// and cells of result sets by column name.
#include "ClientHarness.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "client/TextRowTable.h"

#include <platform/CRuntime.h>
#include <platform/CodePage.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

inline void PrintTo(const CString& text, std::ostream* out)
{
    *out << '"' << platform::WideToUtf8(text.str()) << '"';
}

namespace oxa::test {

inline constexpr const char16_t* kBillDate = u"2026-03-05";
inline constexpr int kCashAccount = 1;
inline constexpr int kWalkInCustomer = 1;
inline constexpr int kSupplier = 3;

class TradeTest : public ::testing::Test {
protected:
    // A record made around the client; its id.
    int RawNewId(Json::Value request)
    {
        const Json::Value reply = h.Raw(std::move(request));
        EXPECT_EQ(reply["rst"].asInt(), 1) << reply.toStyledString();
        return reply["id"].asInt();
    }

    // A product of main unit 个 and second unit 箱 (12 个), in stock.
    int NewProduct(const std::string& name, double stock = 100)
    {
        Json::Value request;
        request["cmd"] = "product.i";
        request["name"] = name;
        request["unit"] = "个";
        request["unit2"] = "箱";
        request["ratio"] = 12;
        request["pur_prc"] = 5.0;
        request["sale_prc"] = 10.0;
        request["cur_stock"] = stock;
        return RawNewId(request);
    }

    // "product.i" for a product of main unit 个 and second unit 箱 (12 个) at its three prices.
    static Json::Value PricedProduct(const std::string& name, const std::string& code, double sale, double trade,
                                     double pur)
    {
        Json::Value request;
        request["cmd"] = "product.i";
        request["name"] = name;
        request["code"] = code;
        request["unit"] = "个";
        request["unit2"] = "箱";
        request["ratio"] = 12;
        request["pur_prc"] = pur;
        request["sale_prc"] = sale;
        request["trade_prc"] = trade;
        request["remark"] = "常备";
        return request;
    }

    int NewPartner(int tye, const std::string& name)
    {
        Json::Value request;
        request["cmd"] = "company.i";
        request["tye"] = tye;
        request["name"] = name;
        return RawNewId(request);
    }

    double Stock(int productId)
    {
        Json::Value request;
        request["cmd"] = "product.r";
        request["id"] = productId;
        request["flds"] = "id,cur_stock";
        return h.Raw(request)["cur_stock"].asDouble();
    }

    static CString Num(double value)
    {
        CString text;
        text.Format(u"%g", value);
        return text;
    }

    // One bill line: product, unit kind, ratio, price before and after a line
    // discount of disc, quantity, amount, note.
    static std::vector<CString> Line(int productId, int utye, double ratio, double oprc, double disc, double qty,
                                     const CString& remark = CString())
    {
        return {Num(productId), Num(utye), Num(ratio), Num(oprc), Num(disc), Num(oprc * disc),
                Num(qty),       Num(oprc * disc * qty), remark};
    }

    // A sales bill of one main-unit line at price 10 through the client; its id.
    int SaveSale(int customerId, int productId, double qty, int kind = 1, double paid = 0)
    {
        const TextRowTable lines{Line(productId, 1, 1, 10, 1, qty)};
        CString newId;
        Json::Value reply;
        const double amount = 10 * qty;
        EXPECT_TRUE(client.AddSaleBill(kBillDate, u"", kind, amount, amount, 1, paid, u"", customerId, kCashAccount,
                                       1, 0, lines, 1, newId, reply))
            << platform::WideToUtf8(JsonText(JsonMember(reply, "errmsg")).str());
        return _wtoi(newId.GetString());
    }

    // The cell of a result set's row under the column name; null when absent.
    static const Json::Value& Cell(const Json::Value& reply, Json::ArrayIndex row, const char* name)
    {
        const Json::Value& flds = JsonMember(reply, "flds");
        for (Json::ArrayIndex c = 0; c < flds.size(); ++c) {
            if (flds[c].isString() && flds[c].asString() == name)
                return reply["rows"][row][c];
        }
        return Json::Value::nullSingleton();
    }

    static int RowCount(const Json::Value& reply)
    {
        const Json::Value& rows = JsonMember(reply, "rows");
        return rows.isArray() ? static_cast<int>(rows.size()) : -1;
    }

    ClientHarness h;
    CMVGetJsonData client;
};

} // namespace oxa::test
