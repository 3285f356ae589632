// The long lists read as result tables (one pass over the reply's text) read, cell by
// cell, as the same replies read as trees, on a real service with awkward texts.
#include "ClientHarness.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "client/ResultTable.h"

#include <gtest/gtest.h>

using oxa::test::ClientHarness;

namespace {

// Every cell of the table against the tree's, through the readers the screens use.
void ExpectTableReadsAsTree(const ResultTable& table, const Json::Value& reply, const char* what)
{
    EXPECT_EQ(table.JoinedFieldNames(), CMVGetJsonData::JoinFieldNames(reply, u"flds")) << what;
    const Json::Value& rows = JsonMember(reply, "rows");
    // The ASSERTs leave only this helper, not the calling test. They stand ahead of the loops
    // because the indexes into rows and row below rely on both sides having the same counts.
    ASSERT_TRUE(rows.isArray()) << what;
    ASSERT_TRUE(table.HasRows()) << what;
    ASSERT_EQ(table.RowCount(), static_cast<int>(rows.size())) << what;
    for (int r = 0; r < table.RowCount(); ++r) {
        const Json::Value& row = rows[r];
        ASSERT_EQ(table.CellCount(r), static_cast<int>(row.size())) << what << " row " << r;
        for (int c = 0; c <= table.CellCount(r); ++c) {  // one past the end reads as a null
            // Both branches are const lvalues, so the reference binds without copying a cell. For
            // a row of 3 cells, c = 3 takes the null singleton instead of reaching past the array.
            const Json::Value& cell = c < static_cast<int>(row.size()) ? row[c] : Json::Value::nullSingleton();
            EXPECT_EQ(table.Text(r, c), JsonText(cell)) << what << " " << r << "," << c;
            EXPECT_EQ(table.Int(r, c), JsonInt(cell)) << what << " " << r << "," << c;
            // Compared exactly, with no tolerance: amounts such as 0.1 and 1e15 must come out as
            // the same double both ways.
            EXPECT_EQ(table.Real(r, c), JsonReal(cell)) << what << " " << r << "," << c;
            EXPECT_EQ(table.IsNull(r, c), cell.isNull()) << what << " " << r << "," << c;
        }
    }
}

// Adds a partner through the client and returns its id, or 0 when AddCompany reports failure, so
// callers test for an id above 0. The contact and phone texts give each partner added here a quote
// and a backslash.
int AddPartner(int type, const CString& name, const CString& remark)
{
    CMVGetJsonData data;
    Json::Value reply;
    if (!data.AddCompany(type, name, u"", u"联系人\"甲\"", u"0571-1234\\5", u"", u"", u"", u"", u"", u"", u"12.5",
                         remark, reply))
        return 0;
    return JsonInt(JsonMember(reply, "id"));
}

TEST(TableReplies, ThePartnerListReadsAsItsTree)
{
    ClientHarness h;
    ASSERT_GT(AddPartner(1, u"引号\"反斜\\两个\\\\😀𠀀店", u"备注\t制表"), 0);
    ASSERT_GT(AddPartner(1, u"华联超市", u""), 0);
    // The remark is a text that looks like a number far beyond int, so the converting readers must
    // agree on it too.
    ASSERT_GT(AddPartner(2, u"南山批发/</x>", u"1e300"), 0);
    for (int type : {1, 2}) {
        for (const char16_t* fields : {u"id,name,linkman,tel,mobile,fax,cur_amt,remark,is_stop", u""}) {
            CMVGetJsonData data;
            Json::Value tree;
            ASSERT_TRUE(data.QueryCompanies(type, u"", fields, tree));
            Json::Value rest;
            ResultTable table;
            ASSERT_TRUE(data.QueryCompanies(type, u"", fields, rest, table));
            ExpectTableReadsAsTree(table, tree, type == 1 ? "customers" : "suppliers");
            EXPECT_EQ(JsonInt(JsonMember(rest, "rst")), 1);
            EXPECT_FALSE(rest.isMember("rows")) << "the rows are the table's";
        }
    }
}

TEST(TableReplies, TheOrderListReadsAsItsTree)
{
    ClientHarness h;
    CMVGetJsonData data;
    const int customer = AddPartner(1, u"订单\"客户\\😀", u"");
    ASSERT_GT(customer, 0);
    // Orders written through the pass-through, with the texts the list shows.
    Json::Value done;
    // One insert makes both orders: the first has a quote in its code, 1e15, 0.1 and a backslash
    // before a tab; the second has customer 0, a negative amount and a null remark.
    ASSERT_TRUE(data.ExecSql(u"insert into sorders(opt_on, code, company_id, bill_amt, pay_amt, remark, state)"
                             u" values('2024-03-01', 'DD\"1', " +
                                 CString(std::to_string(customer).c_str()) +
                                 u", 1e15, 0.1, '备注\\\t', 0), ('2024-03-02', 'DD2', 0, -3.25, 0, null, 2)",
                             done));
    Json::Value tree;
    ASSERT_TRUE(data.QuerySaleOrders(u"", u"", u"", 3, tree));
    Json::Value rest;
    ResultTable table;
    ASSERT_TRUE(data.QuerySaleOrders(u"", u"", u"", 3, rest, table));
    // Two empty lists would agree without testing a cell, so the two orders must be there first.
    ASSERT_GE(table.RowCount(), 2);
    ExpectTableReadsAsTree(table, tree, "orders");
}

} // namespace
