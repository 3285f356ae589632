#pragma once
// A signed-in program folder with its own store for the member care tests:
// customers made members straight at the service, their birthdays, mobiles and
// last changes set by statement, and the rows of a statement read back.
#include "ClientHarness.h"
#include "GuiWait.h"

#include "client/JsonAccess.h"
#include "client/ReplyHelpers.h"

#include <platform/CString.h>
#include <platform/CodePage.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace oxa::test {

inline std::string Utf8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

class CareRig {
  public:
    ClientHarness& Harness() { return m_harness; }

    int NewId(Json::Value request)
    {
        const Json::Value reply = m_harness.Raw(std::move(request));
        EXPECT_EQ(reply["rst"].asInt(), 1) << reply.toStyledString();
        return reply["id"].asInt();
    }
    void Sql(const std::string& sql)
    {
        Json::Value request;
        request["cmd"] = "exec_sql";
        request["sql"] = sql;
        const Json::Value reply = m_harness.Raw(request);
        EXPECT_EQ(reply["rst"].asInt(), 1) << sql << reply.toStyledString();
    }
    // A customer made a member; its member id.
    int Member(const std::string& name, const std::string& mobile, const std::string& birthday = std::string())
    {
        Json::Value customer;
        customer["cmd"] = "company.i";
        customer["tye"] = 1;
        customer["name"] = name;
        customer["pinyin"] = name;
        const int companyId = NewId(customer);
        Json::Value member;
        member["cmd"] = "member.i";
        member["company_id"] = companyId;
        member["level_id"] = 1;
        member["mobile"] = mobile;
        member["birthday"] = birthday;
        const int id = NewId(member);
        m_companies.push_back({id, companyId});
        return id;
    }
    int CompanyOf(int memberId) const
    {
        for (const auto& [member, company] : m_companies)
            if (member == memberId)
                return company;
        return 0;
    }
    void SetReviseAt(int memberId, const std::string& stamp)
    {
        Sql("update members set revise_at = '" + stamp + "' where id = " + std::to_string(memberId));
    }
    void SetOwnerContact(const std::string& mobile)
    {
        Sql("update users set contact = '" + mobile + "' where id = 1");
    }
    // The names (column 4) a statement lists, in order.
    std::vector<std::string> Names(const CString& sql)
    {
        Json::Value request;
        request["cmd"] = "sele_sql";
        request["sql"] = Utf8(sql);
        const Json::Value reply = m_harness.Raw(request);
        EXPECT_EQ(reply["rst"].asInt(), 1) << Utf8(sql) << reply.toStyledString();
        std::vector<std::string> names;
        for (const Json::Value& row : reply["rows"])
            names.push_back(row[4].asString());
        return names;
    }

  private:
    ClientHarness m_harness;
    std::vector<std::pair<int, int>> m_companies;
};

} // namespace oxa::test
