#pragma once
// A signed-in program folder with its own store for the category tests: rows
// made through the service, links bent through SQL where the commands refuse them.
#include "ClientHarness.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "client/ReplyHelpers.h"

#include <platform/CodePage.h>

#include <gtest/gtest.h>

#include <string>

namespace oxa::test {

inline std::string Utf8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

class CategoryRig {
  public:
    ClientHarness& Harness() { return m_harness; }

    int Add(const CString& name, int pid, const CString& pinyin = u"")
    {
        Json::Value reply;
        EXPECT_TRUE(CMVGetJsonData().AddProductType(pid, name, pinyin, reply)) << Utf8(name);
        return JsonInt(reply["id"]);
    }
    void Sql(const CString& sql)
    {
        Json::Value reply;
        EXPECT_TRUE(CMVGetJsonData().ExecSql(sql, reply)) << Utf8(sql);
    }
    // The stored parent of the named category; -1 when there is no such row.
    int ParentOf(const CString& name)
    {
        Json::Value reply;
        EXPECT_TRUE(CMVGetJsonData().QueryProductTypes(u"id,pid,name", reply));
        for (const Json::Value& row : ReplyRows(reply))
            if (JsonText(RowCell(row, 2)) == name)
                return JsonInt(RowCell(row, 1));
        return -1;
    }
    int IdOf(const CString& name)
    {
        Json::Value reply;
        EXPECT_TRUE(CMVGetJsonData().QueryProductTypes(u"id,pid,name", reply));
        for (const Json::Value& row : ReplyRows(reply))
            if (JsonText(RowCell(row, 2)) == name)
                return JsonInt(RowCell(row, 0));
        return 0;
    }
    int Count()
    {
        Json::Value reply;
        EXPECT_TRUE(CMVGetJsonData().QueryProductTypes(u"id,pid,name", reply));
        return static_cast<int>(ReplyRows(reply).size());
    }

  private:
    ClientHarness m_harness;
};

} // namespace oxa::test
