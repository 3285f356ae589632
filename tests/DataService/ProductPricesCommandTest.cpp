// The price search's command "query.product.prc": every match in its order, or one
// page of them with the number of matches, against a real msbd.
#include "MsbdHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace msbd::test {
namespace {

std::vector<std::string> Names(const Json::Value& reply)
{
    int column = -1;
    for (Json::ArrayIndex i = 0; i < reply["flds"].size(); ++i)
        if (reply["flds"][i].asString() == "name")
            column = static_cast<int>(i);
    std::vector<std::string> names;
    for (const Json::Value& row : reply["rows"])
        names.push_back(row[column].asString());
    return names;
}

class ProductPricesCommand : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(svc.Running());
        svc.Login();
        // Listed by pinyin: b1 .. b7; a stopped and a deleted one are never offered.
        for (int n = 1; n <= 7; ++n)
            svc.Ok("product.i", Obj({{"name", "查价水" + std::to_string(n)}, {"pinyin", "b" + std::to_string(n)},
                                     {"unit", "瓶"}}));
        svc.Ok("product.i", Obj({{"name", "查价茶"}, {"pinyin", "a1"}, {"unit", "包"}}));
        svc.StoreRun("INSERT INTO products(name, pinyin, unit, is_stop) VALUES ('查价水停', 'b0', '瓶', 1)");
        svc.StoreRun("INSERT INTO products(name, pinyin, unit, is_del) VALUES ('查价水删', 'b0', '瓶', 1)");
    }
    MsbdHarness svc;
};

TEST_F(ProductPricesCommand, APageOfTheMatchesComesWithTheirNumber)
{
    const Json::Value all = svc.Ok("query.product.prc", Obj({{"strcmp", "查价水"}}));
    EXPECT_EQ(Names(all), (std::vector<std::string>{"查价水1", "查价水2", "查价水3", "查价水4", "查价水5", "查价水6",
                                                    "查价水7"}));
    EXPECT_FALSE(all.isMember("cnt")) << "the whole list as before";

    const struct {
        int offset;
        int limit;
        std::vector<std::string> names;
    } pages[] = {
        {0, 3, {"查价水1", "查价水2", "查价水3"}},
        {3, 3, {"查价水4", "查价水5", "查价水6"}},
        {6, 3, {"查价水7"}},
        {9, 3, {}},
        {-4, 2, {"查价水1", "查价水2"}},
    };
    for (const auto& page : pages) {
        SCOPED_TRACE(page.offset);
        const Json::Value reply = svc.Ok(
            "query.product.prc", Obj({{"strcmp", "查价水"}, {"ofs_num", page.offset}, {"lmt_num", page.limit}}));
        EXPECT_EQ(reply["cnt"].asInt(), 7);
        EXPECT_EQ(Names(reply), page.names);
        EXPECT_EQ(reply["flds"], all["flds"]);
    }
    // No text: every live product, paged the same way.
    const Json::Value first = svc.Ok("query.product.prc", Obj({{"ofs_num", 0}, {"lmt_num", 2}}));
    EXPECT_EQ(first["cnt"].asInt(), 8);
    EXPECT_EQ(Names(first), (std::vector<std::string>{"查价茶", "查价水1"}));
}

} // namespace
} // namespace msbd::test
