// The store as a restore scenario compares it, and a sale that changes it,
// both through the running program's client; shared by the backup scenarios.
#pragma once

#include "ScenarioDriver.h"

#include "client/MVGetJsonData.h"
#include "host/MainHost.h"

#include <platform/CodePage.h>
#include <platform/Time.h>

#include <json/value.h>

#include <cstdlib>
#include <string>

namespace oxa::scenario {

// The store as the service has it: units, products, sales and money rows.
inline std::string StoreDigest(Driver& person)
{
    std::string out;
    person.OnGui([&] {
        for (const char* sql : {"SELECT name FROM punits ORDER BY name", "SELECT count(*) FROM products",
                                "SELECT count(*) FROM sales", "SELECT count(*) FROM funds"}) {
            Json::Value reply;
            CMVGetJsonData().SelectSql(CString(platform::Utf8ToWide(sql).c_str()), reply);
            out += reply.toStyledString();
        }
    });
    return out;
}

// The first value of a one-column query, 0 without a row.
inline int FirstId(CMVGetJsonData& data, const char16_t* sql)
{
    Json::Value reply;
    if (!data.SelectSql(sql, reply) || !reply["rows"].isArray() || reply["rows"].empty())
        return 0;
    const Json::Value& cell = reply["rows"][0][0];
    return cell.isNumeric() ? cell.asInt() : std::atoi(cell.asString().c_str());
}

// A cash sale of one demo product to the retail customer, sent as the bill page sends it.
inline bool PostSale(Driver& person)
{
    bool posted = false;
    person.OnGui([&] {
        CMVGetJsonData data;
        const int product = FirstId(data, u"SELECT id FROM products WHERE is_del = 0 ORDER BY id LIMIT 1");
        const int customer = FirstId(data, u"SELECT id FROM companies WHERE tye = 1 ORDER BY id LIMIT 1");
        const int cash = FirstId(data, u"SELECT id FROM accts ORDER BY id LIMIT 1");
        if (product <= 0 || customer <= 0 || cash <= 0 || g_pMainDlg == nullptr)
            return;
        Json::Value request;
        request["cmd"] = "sale.i";
        request["ver"] = 1;
        request["sid"] = platform::WideToUtf8(g_pMainDlg->GetSid().GetString());
        Json::Value& bill = request["bill"];
        bill["opt_on"] = platform::WideToUtf8(CTime::GetCurrentTime().Format(u"%Y-%m-%d").GetString());
        bill["tye"] = 1;
        bill["code"] = "";
        bill["bill_amt"] = 12.0;
        bill["disc"] = 1.0;
        bill["disc_amt"] = 12.0;
        bill["pay_amt"] = 12.0;
        bill["remark"] = "备份后的销售";
        bill["company_id"] = customer;
        bill["acct_id"] = cash;
        Json::Value line;
        line["product_id"] = product;
        line["utye"] = 1;
        line["ratio"] = 1.0;
        line["oprc"] = 6.0;
        line["disc"] = 1.0;
        line["prc"] = 6.0;
        line["qty"] = 2.0;
        line["amt"] = 12.0;
        line["remark"] = "";
        request["items"].append(line);
        CString reply;
        CString error;
        posted = g_pMainDlg->ExecJsonText(CString(platform::Utf8ToWide(request.toStyledString()).c_str()), reply,
                                          error) != FALSE;
    });
    return posted;
}

} // namespace oxa::scenario
