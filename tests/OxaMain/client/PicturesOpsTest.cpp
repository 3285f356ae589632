// Product pictures against a real service: the rows, the synchronisation
// selections, the direct updates and the older Base64 store.
#include "ClientHarness.h"
#include "MasterDataTestSupport.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using oxa::test::ClientHarness;
using oxa::test::ResultCell;
using oxa::test::ResultIds;
using oxa::test::ResultRowCount;

namespace {

int AddProductNamed(const CString& name)
{
    CMVGetJsonData data;
    Json::Value reply;
    int id = 0;
    // The answer is not looked at: a save that fails leaves id at its 0, and the callers check for
    // that. The name is the one text that varies, and it must be new because a repeated product
    // name is refused.
    data.AddProduct(name, u"", u"", u"个", u"", u"1", 2, u"1", u"2", u"2", u"0", u"0", u"0", u"", u"NULL", 0, &id, 0,
                    reply);
    return id;
}

// Serves both as the row read back and as the expected values of a case. In a row read back, id 0
// means that the product has no live picture row.
struct PictureRow {
    int id = 0;
    CString folderId, fileId, filePath, localPath;
};

// Takes the first row of the answer and picks the cells by column name, so the order of the
// columns asked for doesn't matter.
PictureRow PictureOf(int productId)
{
    CMVGetJsonData data;
    Json::Value reply;
    EXPECT_TRUE(data.QueryPictures(productId, u"id,folder_id,file_id,file_path,local_path", reply));
    PictureRow row;
    // A product without a picture is an ordinary case here: the default row with id 0 goes back
    // and no failure is recorded.
    if (ResultRowCount(reply) == 0)
        return row;
    row.id = JsonInt(ResultCell(reply, 0, "id"));
    row.folderId = JsonText(ResultCell(reply, 0, "folder_id"));
    row.fileId = JsonText(ResultCell(reply, 0, "file_id"));
    row.filePath = JsonText(ResultCell(reply, 0, "file_path"));
    row.localPath = JsonText(ResultCell(reply, 0, "local_path"));
    return row;
}

// Ids of the picture rows a synchronisation selection gives.
std::vector<int> SyncRows(int kind)
{
    CMVGetJsonData data;
    Json::Value reply;
    // A failed selection is recorded, so a check that a picture is not in a kind can't pass on an
    // answer that never came.
    EXPECT_TRUE(data.SelectPicturesToSync(kind, reply));
    std::vector<int> ids = ResultIds(reply);
    std::sort(ids.begin(), ids.end());
    return ids;
}

bool Has(const std::vector<int>& ids, int id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

} // namespace

// The add calls differ in which fields they take. The fields a call doesn't take must read back as
// empty texts, so all four texts are compared in each case.
TEST(PictureOps, EachAddWritesTheFieldsItNames)
{
    ClientHarness h;
    // The expected ids are left at 0 and not compared, since the service hands out the real ones;
    // the loop just checks that the id is above 0.
    const struct {
        const char* what;
        std::function<BOOL(CMVGetJsonData&, int)> add;
        PictureRow expected;
    } rows[] = {
        {"with path",
         [](CMVGetJsonData& d, int p) { return d.AddPictureWithPath(p, u"F1", u"X1", u"http://pic/1", u"/p/1.jpg"); },
         {0, u"F1", u"X1", u"http://pic/1", u"/p/1.jpg"}},
        {"cloud and local", [](CMVGetJsonData& d, int p) { return d.AddPicture(p, u"F2", u"X2", u"/p/2.jpg"); },
         {0, u"F2", u"X2", u"", u"/p/2.jpg"}},
        {"cloud only", [](CMVGetJsonData& d, int p) { return d.AddCloudPicture(p, u"F3", u"X3"); },
         {0, u"F3", u"X3", u"", u""}},
        {"local only", [](CMVGetJsonData& d, int p) { return d.AddLocalPicture(p, u"/图片/四.jpg"); },
         {0, u"", u"", u"", u"/图片/四.jpg"}},
    };
    int n = 0;
    for (const auto& row : rows) {
        CString name;
        // A number from 1 to 4 goes into the name, because a product name that is already in use
        // would be refused.
        name.Format(u"图片货品%d", ++n);
        const int product = AddProductNamed(name);
        ASSERT_GT(product, 0) << row.what;
        CMVGetJsonData data;
        ASSERT_TRUE(row.add(data, product)) << row.what;
        const PictureRow stored = PictureOf(product);
        EXPECT_GT(stored.id, 0) << row.what;
        EXPECT_EQ(stored.folderId, row.expected.folderId) << row.what;
        EXPECT_EQ(stored.fileId, row.expected.fileId) << row.what;
        EXPECT_EQ(stored.filePath, row.expected.filePath) << row.what;
        EXPECT_EQ(stored.localPath, row.expected.localPath) << row.what;
    }
}

// A single picture row is taken through upload, download, removal and clean-up. Each step changes
// which selections contain it, so the order of the calls matters.
TEST(PictureOps, RowMovesThroughTheSynchronisationStates)
{
    ClientHarness h;
    const int product = AddProductNamed(u"同步图片货品");
    ASSERT_GT(product, 0);
    CMVGetJsonData data;

    ASSERT_TRUE(data.AddLocalPicture(product, u"/pics/o'neil.jpg"));
    // The row's id is kept for the rest of the test, because after the deletion PictureOf no
    // longer finds the row while the selections still give it.
    const int pic = PictureOf(product).id;
    ASSERT_GT(pic, 0);
    EXPECT_TRUE(Has(SyncRows(2), pic)) << "local only: to upload";
    EXPECT_FALSE(Has(SyncRows(1), pic));
    EXPECT_TRUE(Has(SyncRows(2018), pic)) << "no public address yet";

    // After the upload: cloud ids and the public address, a quote in each text.
    EXPECT_EQ(data.SetPictureCloudIds(pic, u"fold'1", u"file'1", u"/pics/o'neil.jpg"), 1);
    // The two Set calls name the picture row and answer 1 on success, whereas UpdatePicture,
    // UpdatePicturePath and DeletePicture name the product.
    EXPECT_EQ(data.SetPictureFilePath(pic, u"http://cloud/o'neil.jpg"), 1);
    PictureRow stored = PictureOf(product);
    EXPECT_EQ(stored.folderId, CString(u"fold'1"));
    EXPECT_EQ(stored.fileId, CString(u"file'1"));
    EXPECT_EQ(stored.localPath, CString(u"/pics/o'neil.jpg")) << "a quote stays one value";
    EXPECT_EQ(stored.filePath, CString(u"http://cloud/o'neil.jpg"));
    // With cloud ids next to its local path the row is no longer one to upload, and the public
    // address takes it out of kind 2018.
    EXPECT_FALSE(Has(SyncRows(2), pic));
    EXPECT_FALSE(Has(SyncRows(2018), pic));

    // Only in the cloud: to download.
    ASSERT_TRUE(data.UpdatePicture(product, u"fold'1", u"file'1", u""));
    // The update kept the cloud ids but emptied the local path, which is what puts the row into
    // kind 1.
    EXPECT_TRUE(Has(SyncRows(1), pic));
    ASSERT_TRUE(data.UpdatePicturePath(product, u"http://cloud/new.jpg"));
    EXPECT_EQ(PictureOf(product).filePath, CString(u"http://cloud/new.jpg"));

    // Removed while its cloud file is still there: the clean-up kinds.
    ASSERT_TRUE(data.DeletePicture(product));
    EXPECT_EQ(PictureOf(product).id, 0) << "no live row";
    // Deletion hides the row from QueryPictures but keeps it for these selections, so its cloud
    // ids are still known when the cloud file has to be removed.
    for (int kind : {0, 3, 7})
        EXPECT_TRUE(Has(SyncRows(kind), pic)) << "kind " << kind;
    EXPECT_FALSE(Has(SyncRows(1), pic));

    // Works on the deleted row as well, since it goes by the row's id. With the cloud ids emptied
    // nothing is left to clean up.
    EXPECT_EQ(data.SetPictureCloudIds(pic, u"", u"", u""), 1);
    EXPECT_FALSE(Has(SyncRows(3), pic)) << "cleared after the cloud file went";
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

TEST(PictureOps, DirectUpdatesAnswerZeroOnFailure)
{
    ClientHarness h;
    // With a session that can't be renewed the calls can't succeed. These updates then answer 0,
    // unlike the name lookups, which answer -1.
    oxa::test::ExpireSessionBeyondRenewal(h);
    CMVGetJsonData data;
    EXPECT_EQ(data.SetPictureFilePath(1, u"http://x"), 0);
    EXPECT_EQ(data.SetPictureCloudIds(1, u"a", u"b", u"c"), 0);
}

TEST(PictureOps, ChangeWithoutAPictureRowIsRefused)
{
    ClientHarness h;
    const int product = AddProductNamed(u"无图货品");
    ASSERT_GT(product, 0);
    CMVGetJsonData data;
    // The path update changes an existing picture row and doesn't create one. The product is there
    // but has no such row, so the call fails and the reason is shown in a box.
    EXPECT_FALSE(data.UpdatePicturePath(product, u"http://x"));
    const auto boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_GE(boxes[0].text.Find(u"该货品没有图片记录"), 0);
}

TEST(PictureOps, OlderStoreWrittenAndReadBack)
{
    ClientHarness h;
    const int product = AddProductNamed(u"旧图货品");
    ASSERT_GT(product, 0);
    CMVGetJsonData data;
    Json::Value reply;
    // Reading a product without a picture succeeds and gives an empty text, so success alone
    // doesn't mean that there is a picture.
    ASSERT_TRUE(data.ReadProductPicture(product, 1, reply, 0));
    EXPECT_EQ(JsonText(JsonMember(reply, "pic")), CString()) << "no picture yet";

    // The first text is the one read back as kind 1 and the second as kind 2. They differ, so a
    // swap would be noticed.
    ASSERT_TRUE(data.WriteProductPicture(u"QUJDRA==", u"eHk=", product));
    ASSERT_TRUE(data.ReadProductPicture(product, 1, reply, 0));
    EXPECT_EQ(JsonText(JsonMember(reply, "pic")), CString(u"QUJDRA==")) << "kind 1: the large picture";
    ASSERT_TRUE(data.ReadProductPicture(product, 2, reply, 1));
    EXPECT_EQ(JsonText(JsonMember(reply, "pic")), CString(u"eHk="));

    // A second write for the same product replaces the first text, and the read that follows must
    // not give the earlier one.
    ASSERT_TRUE(data.WriteProductPicture(u"TkVX", u"", product));
    ASSERT_TRUE(data.ReadProductPicture(product, 1, reply, 0));
    EXPECT_EQ(JsonText(JsonMember(reply, "pic")), CString(u"TkVX")) << "overwritten";
}
