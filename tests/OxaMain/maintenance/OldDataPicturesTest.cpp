// The product pictures and the memos of an old ledger, converted into the
// cleared copy of a real store and run there as the run does.
#include "ConversionRig.h"

#include <platform/CodePage.h>

#include <gtest/gtest.h>

namespace oxa::test {
namespace {

std::string U8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

// Found by the product's name: both products of a name get the picture; one
// without a thumbnail or a name no product has gets none.
TEST(OldDataConvert, PicturesGoToEveryProductOfTheirNameThatHasAThumbnail)
{
    ConversionRig rig;
    rig.Ledger().Exec(u"INSERT INTO Products(ProductID, ProductName, MinPicture) VALUES"
                      u" (10, '可乐', X'FFD8'), (11, '可乐', X'FFD8FF'), (12, '雪碧', NULL), (13, '芬达', X'')");
    rig.Ledger().Exec(u"INSERT INTO ProductPictures(ProductID, ProductName, Picture) VALUES"
                      u" (10, '可乐', X'0102FF'), (12, '雪碧', X'01'), (13, '芬达', X'02'), (99, '无此货品', X'03')");
    ASSERT_TRUE(rig.Conversion().ImportPictures(rig.Old(), rig.List()));
    ASSERT_EQ(U8(rig.RunList()), "");
    EXPECT_EQ(U8(rig.CopyRows(u"SELECT product_id, max_pic, min_pic FROM pictures ORDER BY product_id")),
              "10|AQL/|/9g=\n11|AQL/|/9j/");
    EXPECT_EQ(rig.CopyScalar(u"SELECT COUNT(DISTINCT sync_g) FROM pictures WHERE sync_g <> ''"), 2);
}

TEST(OldDataConvert, NotesKeepEveryColumnAndTheirQuotes)
{
    ConversionRig rig;
    rig.Ledger().Exec(u"INSERT INTO ActiveNotes(ActiveNoteID, ActiveNoteTime, ActiveContent, ActiveNoteType, IsActive,"
                      u" IsLost, IsCancel, WeekDay, Aheadtime, Frequency, IsRead, UserName, CreateDate) VALUES"
                      u" (5, '2024-03-01 09:30', '给''老王''回电话', 2, 1, 0, 1, 6, 15, 3, 1, 'admin', '2024-02-28'),"
                      u" (8, '', '', 0, 0, 0, 0, 0, 0, 0, 0, NULL, NULL)");
    ASSERT_TRUE(rig.Conversion().ImportNotes(rig.Old(), rig.List()));
    ASSERT_EQ(U8(rig.RunList()), "");
    EXPECT_EQ(U8(rig.CopyRows(u"SELECT ActiveNoteID, ActiveNoteTime, ActiveContent, ActiveNoteType, IsActive, IsLost,"
                              u" IsCancel, WeekDay, Aheadtime, Frequency, IsRead, UserName, CreateDate, row_id"
                              u" FROM x_ActiveNotes ORDER BY ActiveNoteID")),
              "5|2024-03-01 09:30|给'老王'回电话|2|1|0|1|6|15|3|1|admin|2024-02-28|\n"
              "8|||0|0|0|0|0|0|0|0|||");
}

// A kind or id that is no integer ends its step with the step's own text.
TEST(OldDataConvert, PricesMembersUsersAndNotesFailOnANonIntegerId)
{
    struct Case {
        const char16_t* setup;
        BOOL (COXAUpdateDlg::*step)(CppSQLite3DB&, CStringArray&);
        const char16_t* text;
    };
    const Case cases[] = {
        {u"INSERT INTO CompPrice(CompPriceID, CompanyID, ProductID, Price) VALUES(1, '3a', 1, 1)",
         &COXAUpdateDlg::ImportCustomerPrices, u"导入客户报价信息出错！错误："},
        {u"INSERT INTO VipMember(ID, CompanyID, Sex) VALUES(1, 2, '男')", &COXAUpdateDlg::ImportVipMembers,
         u"导入会员管理信息出错！错误："},
        {u"INSERT INTO \"User\"(ID, UserName, IsAdmin) VALUES(2, '甲', 'yes')", &COXAUpdateDlg::ImportUsers,
         u"导入用户信息出错！错误："},
        {u"INSERT INTO ActiveNotes(ActiveNoteID, IsRead) VALUES(1, '1.5')", &COXAUpdateDlg::ImportNotes,
         u"导入备忘录信息出错！错误："},
    };
    for (const Case& c : cases) {
        ConversionRig rig;
        rig.Ledger().Exec(c.setup);
        EXPECT_FALSE((rig.Conversion().*c.step)(rig.Old(), rig.List())) << U8(c.setup);
        const std::vector<ShownBox> boxes = ClientHarness::TakeBoxes();
        ASSERT_EQ(boxes.size(), 1u) << U8(c.setup);
        EXPECT_EQ(boxes[0].text.Find(c.text), 0) << U8(boxes[0].text);
        EXPECT_EQ(rig.List().GetSize(), 0) << U8(c.setup);
    }
}

} // namespace
} // namespace oxa::test
