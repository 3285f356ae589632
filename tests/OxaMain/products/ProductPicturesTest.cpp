// The product pictures' routines against a real store, a recording cloud disk and
// a loopback file server: names and places, the local copy of a row, the three
// passes, storing a chosen picture, the older store's conversion and the download.
#include "GuiWait.h"
#include "PictureRig.h"

#include "../billsave/RequestRecorder.h"

#include <QByteArray>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <set>
#include <thread>

namespace oxa::test {

namespace {

bool Has(const std::vector<std::string>& names, const std::string& part)
{
    return std::any_of(names.begin(), names.end(),
                       [&](const std::string& name) { return name.find(part) != std::string::npos; });
}

} // namespace

TEST(ProductPicturesNames, ATimeNameIsEighteenDigitsAndNeverRepeatsWithinTheProcess)
{
    // Each thread fills only its own list, so no lock is needed; the lists are read after the
    // join.
    std::vector<std::string> names[2];
    std::thread other([&] {
        for (int i = 0; i < 1000; ++i) {
            CString name;
            MakePictureTimeName(name);
            names[1].push_back(U8(name));
        }
    });
    for (int i = 0; i < 1000; ++i) {
        CString name;
        MakePictureTimeName(name);
        names[0].push_back(U8(name));
    }
    other.join();
    std::set<std::string> all;
    for (const auto& list : names) {
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string& name = list[i];
            // 18 digits and the four characters of .jpg make 22.
            ASSERT_EQ(name.size(), 22u) << name;
            EXPECT_EQ(name.substr(18), ".jpg");
            EXPECT_TRUE(std::all_of(name.begin(), name.begin() + 18, [](char c) { return c >= '0' && c <= '9'; }));
            if (i > 0) {
                // All names have the same length and start with digits, so comparing them as text
                // is comparing them as numbers. The order holds within one thread; between the two
                // threads only uniqueness is asked for.
                EXPECT_LT(list[i - 1], name) << "names of one thread follow each other";
            }
            all.insert(name);
        }
    }
    EXPECT_EQ(all.size(), 2000u) << "no name twice, even within one millisecond";
    SYSTEMTIME now{};
    GetLocalTime(&now);
    // The digits begin with the local year, four characters wide.
    EXPECT_EQ(names[0][0].substr(0, 4), std::to_string(now.wYear));
}

using ProductPicturesPlaces = PictureTest;

TEST_F(ProductPicturesPlaces, ThePictureOfAProductLivesInTheShopsFolder)
{
    CString path;
    MakeProductPicturePath(42, path);
    EXPECT_EQ(U8(path), U8(g_strWorkPath + u"\\pic\\{7d1c2e0a-shop}\\42.jpg"));

    // A guid that is no plain folder name gives no folder at all.
    for (const char16_t* guid : {u"", u"..", u".", u"..\\other", u"a/b"}) {
        h.Main().m_strShopGuid = guid;
        EXPECT_TRUE(ProductPictureFolder().IsEmpty()) << U8(guid);
        // path still holds the good path from above on the first round, so finding it empty shows
        // that the routine clears it and does not merely leave it alone.
        MakeProductPicturePath(42, path);
        EXPECT_TRUE(path.IsEmpty()) << U8(guid);
    }
}

TEST_F(ProductPicturesPlaces, OnlyAPlainEntryOfTheFolderResolvesInsideIt)
{
    // 7.jpg is not created on purpose: a download must be able to resolve its target before the
    // file exists. 8.jpg is the existing counterpart.
    const CString inside = pics.OwnFile(7);
    ASSERT_TRUE(PictureStore::Write(pics.OwnFile(8), "x"));
    ASSERT_TRUE(PictureStore::Write(pics.WorkFile(u"\\pic\\other\\7.jpg"), "other shop"));
    ASSERT_TRUE(PictureStore::Write(pics.WorkFile(u"\\private.txt"), "secret"));
    const std::string folder = PictureStore::Native(pics.Folder());
    // 9.jpg has a fitting name and lies in the right folder, but it is a link to private.txt
    // outside. Judging by the path text alone would let it through.
    QFile::link(QString::fromStdString(PictureStore::Native(pics.WorkFile(u"\\private.txt"))),
                QString::fromStdString(folder + "/9.jpg"));
    QDir().mkpath(QString::fromStdString(folder + "/sub"));

    // The third case ends at the very file of the first and is still refused, because the path has
    // to be a plain entry of the folder, not merely arrive there. Folders are refused as well,
    // whether it is the shop's folder itself or one inside it.
    const struct {
        const char* name;
        CString path;
        bool inside;
    } cases[] = {
        {"a file still to come", inside, true},
        {"an existing file", pics.OwnFile(8), true},
        {"a step out and back", pics.Folder() + u"\\..\\{7d1c2e0a-shop}\\7.jpg", false},
        {"another shop's folder", pics.WorkFile(u"\\pic\\other\\7.jpg"), false},
        {"a folder that is not there", pics.WorkFile(u"\\pic\\gone\\7.jpg"), false},
        {"a link out of the folder", pics.Folder() + u"\\9.jpg", false},
        {"a folder inside", pics.Folder() + u"\\sub", false},
        {"a file of a folder inside", pics.Folder() + u"\\sub\\7.jpg", false},
        {"the folder itself", pics.Folder(), false},
        {"a relative path", u"pic\\{7d1c2e0a-shop}\\7.jpg", false},
        {"nothing", u"", false},
    };
    for (const auto& c : cases) {
        CString resolved;
        EXPECT_EQ(ResolveInPictureFolder(c.path, resolved) != FALSE, c.inside) << c.name;
        // Cutting at the last backslash leaves the parent folder of the resolved path. Both sides
        // are made canonical so that two spellings of the same folder compare equal.
        if (c.inside)
            EXPECT_EQ(PictureStore::Canonical(resolved.Left(resolved.ReverseFind(u'\\'))).toStdString(),
                      PictureStore::Canonical(pics.Folder()).toStdString())
                << c.name;
        else
            EXPECT_TRUE(resolved.IsEmpty()) << c.name;
    }
    // A refused path answers FALSE and deletes nothing; the last call shows that a plain file of
    // the folder is really removed.
    EXPECT_FALSE(RemoveLocalPictureFile(pics.Folder() + u"\\9.jpg"));
    EXPECT_EQ(PictureStore::Read(pics.WorkFile(u"\\private.txt")), "secret") << "a link out is never followed";
    EXPECT_FALSE(RemoveLocalPictureFile(pics.WorkFile(u"\\pic\\other\\7.jpg")));
    EXPECT_TRUE(PictureStore::Exists(pics.WorkFile(u"\\pic\\other\\7.jpg")));
    EXPECT_TRUE(RemoveLocalPictureFile(pics.OwnFile(8)));
    EXPECT_FALSE(PictureStore::Exists(pics.OwnFile(8)));
}

// The row states a product's picture can be in, and what making it present locally does to each.
using ProductPicturesEnsure = PictureTest;

TEST_F(ProductPicturesEnsure, EachRowStateIsFetchedOrLeftAsItShould)
{
    // What the row's local_path says: nothing, the product's own file, a file in another shop's
    // folder, a path whose folder does not exist, or a path that leaves the shop's folder by a
    // step up.
    enum class Local { None, Own, OtherShop, MissingFolder, StepOut };
    // What the row's file_path says: nothing, an address the file server answers, or one it does
    // not.
    enum class Address { None, Served, NotServed };
    const struct {
        const char* name;
        const char* fileId;
        Address address;
        Local local;
        bool urlFails;
        bool ok;
        bool downloads;
        bool recordsOwnPath; // the row's local_path becomes the product's own file
        bool recordsUrl;     // the row's file_path becomes the disk's public address
    } cases[] = {
        {"cloud only, address still to fetch", "c1", Address::None, Local::None, false, true, true, true, true},
        {"cloud only, address known", "c2", Address::Served, Local::None, false, true, true, true, false},
        {"no cloud id and no file", "", Address::None, Local::None, false, false, false, false, false},
        {"local file, address missing", "c4", Address::None, Local::Own, false, true, false, false, true},
        {"local file and address", "c5", Address::Served, Local::Own, false, true, false, false, false},
        {"another shop's folder", "c6", Address::Served, Local::OtherShop, false, true, true, true, false},
        {"a folder that is gone", "c7", Address::Served, Local::MissingFolder, false, true, true, true, false},
        {"a step out of the folder", "c8", Address::Served, Local::StepOut, false, true, true, true, false},
        {"the address cannot be had", "c9", Address::None, Local::None, true, false, false, false, false},
        {"the address is not served", "c10", Address::NotServed, Local::None, false, false, false, false, false},
    };
    // The cases share one store, disk and file server, each with a product of its own. Counters
    // therefore carry over and are compared with a value taken just before the call.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int id = pics.Product(c.name);
        // The product id goes into the green part of the colour, which must stay within 255, so
        // ids up to 235 fit.
        const std::string served = JpegBytes(QColor(10, 20 + id, 30));
        // The picture is served in every case, even the one whose address fails; what differs is
        // the address written to the row.
        pics.files.Put(std::string(c.fileId) + ".jpg", served);
        if (c.urlFails)
            pics.disk.FailUrlFor(c.fileId);
        std::string address;
        // Case c2 gets /files/c2.jpg, which was just put on the server. Case c10 gets
        // /files/none.jpg, which was not, so its download fails although c10.jpg is there.
        if (c.address != Address::None)
            address = pics.files.BaseUrl() + "/files/" + (c.address == Address::Served ? c.fileId : "none") + ".jpg";
        CString strOther;
        strOther.Format(u"\\pic\\other\\%d.jpg", id);
        CString local;
        switch (c.local) {
        case Local::None:
            break;
        case Local::Own:
            local = pics.OwnFile(id);
            ASSERT_TRUE(PictureStore::Write(local, "already here"));
            break;
        case Local::OtherShop:
            local = pics.WorkFile(strOther);
            ASSERT_TRUE(PictureStore::Write(local, "theirs"));
            break;
        case Local::MissingFolder:
            // Neither the folder nor the file is created, so the path cannot resolve and the
            // picture is fetched from the cloud into the product's own place.
            local = pics.WorkFile(u"\\pic\\gone\\1.jpg");
            break;
        case Local::StepOut:
            ASSERT_TRUE(PictureStore::Write(pics.WorkFile(strOther), "theirs"));
            // Mid from the last backslash gives \5.jpg for product 5, so the path reads as the
            // shop's folder, one step up, then other\5.jpg. That file really exists, and using it
            // would show another shop's picture.
            local = pics.Folder() + u"\\..\\other" + strOther.Mid(strOther.ReverseFind(u'\\'));
            break;
        }
        pics.PutRow(id, "folder-pics", c.fileId, address, local);
        // Taken after PutRow, so it holds exactly what the call finds; the fields that must not
        // change are compared with it.
        const PictureStore::Row before = pics.Live(id);
        const int hitsBefore = pics.files.Hits();

        CString out;
        // On success the answer is always the product's own file, whatever path the row named
        // before.
        EXPECT_EQ(GetProductPictureFile(id, out) != FALSE, c.ok);

        const PictureStore::Row after = pics.Live(id);
        // Cases with a usable local file must not touch the server, not even when their address is
        // missing and only that is filled in.
        EXPECT_EQ(pics.files.Hits() > hitsBefore, c.downloads);
        if (c.ok) {
            EXPECT_EQ(PictureStore::Canonical(out), PictureStore::Canonical(pics.OwnFile(id)));
        }
        if (c.downloads) {
            EXPECT_EQ(PictureStore::Read(pics.OwnFile(id)), served);
        } else if (c.local != Local::Own) {
            // A failed fetch must leave no file behind, or the next call would take it for the
            // picture. The own-file case is left out because its file was there from the start.
            EXPECT_FALSE(PictureStore::Exists(pics.OwnFile(id)));
        }
        // local_path is rewritten only after a completed download; a failure keeps the old value,
        // so the row never claims a file that did not arrive.
        EXPECT_EQ(after.localPath, c.recordsOwnPath ? U8(pics.OwnFile(id)) : before.localPath);
        // For c1 the expected address is the base address with /files/c1.jpg, the form in which
        // the recording disk hands out public addresses.
        EXPECT_EQ(after.filePath,
                  c.recordsUrl ? pics.files.BaseUrl() + "/files/" + c.fileId + ".jpg" : before.filePath);
        EXPECT_EQ(after.fileId, before.fileId) << "the cloud ids stay";
        EXPECT_EQ(after.folderId, before.folderId);
        if (c.local == Local::OtherShop || c.local == Local::StepOut) {
            EXPECT_EQ(PictureStore::Read(pics.WorkFile(strOther)), "theirs") << "another shop's file is not touched";
        }
        EXPECT_FALSE(Has(PictureStore::Names(pics.Folder()), ".part")) << "no part file stays";
    }
}

TEST_F(ProductPicturesEnsure, AProductWithoutARowHasNoPicture)
{
    const int id = pics.Product("无图");
    // A filled value shows that a product without a row leaves the caller's path alone.
    CString out = u"unchanged";
    EXPECT_FALSE(GetProductPictureFile(id, out));
    EXPECT_EQ(U8(out), "unchanged");
    EXPECT_TRUE(pics.disk.Calls().empty());
}

using ProductPicturesPasses = PictureTest;

TEST_F(ProductPicturesPasses, PassesOverNoRowsAnswerTrueAndTouchNothing)
{
    EXPECT_TRUE(DownloadCloudPictures());
    EXPECT_TRUE(UploadLocalPictures());
    EXPECT_TRUE(DeleteRemovedPictures());
    EXPECT_TRUE(pics.disk.Calls().empty());
}

TEST_F(ProductPicturesPasses, TheDownloadPassFetchesEveryCloudOnlyRowAndGoesOnPastAFailure)
{
    // One row for each kind: a must ask the disk for its address, b has an address that is not
    // served, c has a good one, and d has only a local file.
    const int a = pics.Product("甲"), b = pics.Product("乙"), c = pics.Product("丙"), d = pics.Product("丁");
    pics.files.Put("ca.jpg", "picture a");
    pics.files.Put("cc.jpg", "picture c");
    pics.PutRow(a, "folder-pics", "ca", "", u"");
    pics.PutRow(b, "folder-pics", "cb", pics.files.BaseUrl() + "/files/gone.jpg", u""); // not served
    pics.PutRow(c, "folder-pics", "cc", pics.files.BaseUrl() + "/files/cc.jpg", u"");
    ASSERT_TRUE(PictureStore::Write(pics.OwnFile(d), "local d"));
    pics.PutRow(d, "", "", "", pics.OwnFile(d)); // local only: not the download pass's

    // The pass answers TRUE although b fails, and c, which comes after it, is still fetched. The
    // upload and delete passes differ here: they stop at a failure and answer FALSE.
    EXPECT_TRUE(DownloadCloudPictures());

    EXPECT_EQ(PictureStore::Read(pics.OwnFile(a)), "picture a");
    EXPECT_EQ(PictureStore::Read(pics.OwnFile(c)), "picture c");
    EXPECT_FALSE(PictureStore::Exists(pics.OwnFile(b)));
    EXPECT_EQ(pics.Live(a).localPath, U8(pics.OwnFile(a)));
    EXPECT_EQ(pics.Live(c).localPath, U8(pics.OwnFile(c)));
    EXPECT_EQ(pics.Live(b).localPath, "") << "a failed download records nothing";
    EXPECT_EQ(pics.Live(d).fileId, "");
    EXPECT_TRUE(pics.disk.Calls("upload").empty());
}

TEST_F(ProductPicturesPasses, TheUploadPassRecordsEveryLocalOnlyRow)
{
    // Three products with a local file and no cloud id, which is the state the upload pass looks
    // for.
    int ids[3];
    for (int i = 0; i < 3; ++i) {
        ids[i] = pics.Product("上传" + std::to_string(i));
        ASSERT_TRUE(PictureStore::Write(pics.OwnFile(ids[i]), "picture " + std::to_string(i)));
        pics.PutRow(ids[i], "", "", "", pics.OwnFile(ids[i]));
    }
    EXPECT_TRUE(UploadLocalPictures());

    const auto uploads = pics.disk.Calls("upload");
    ASSERT_EQ(uploads.size(), 3u);
    std::set<std::string> names;
    for (int i = 0; i < 3; ++i) {
        const PictureStore::Row row = pics.Live(ids[i]);
        EXPECT_EQ(row.folderId, "folder-pics");
        // The disk numbers its files from 1 in the order they arrive, so product i holding
        // file-(i+1) also shows that the rows were taken in the order they were made.
        EXPECT_EQ(row.fileId, "file-" + std::to_string(i + 1));
        EXPECT_EQ(row.filePath, pics.files.BaseUrl() + "/files/file-" + std::to_string(i + 1) + ".jpg");
        // Compared in canonical form, so a different spelling of the same path would not count as
        // a change.
        EXPECT_EQ(PictureStore::Canonical(CString(platform::Utf8ToWide(row.localPath))),
                  PictureStore::Canonical(pics.OwnFile(ids[i])));
        EXPECT_EQ(uploads[i].kind, 1);
        names.insert(uploads[i].name);
    }
    EXPECT_EQ(names.size(), 3u) << "every upload under its own name";
    EXPECT_TRUE(UploadLocalPictures()) << "nothing is left to upload";
    // Rows that were uploaded now have a cloud id and are no longer picked up, so the count stays
    // at three.
    EXPECT_EQ(pics.disk.Calls("upload").size(), 3u);
}

TEST_F(ProductPicturesPasses, TheUploadPassClearsAMissingFileAndStopsThere)
{
    const int first = pics.Product("一"), second = pics.Product("二"), third = pics.Product("三");
    ASSERT_TRUE(PictureStore::Write(pics.OwnFile(first), "one"));
    ASSERT_TRUE(PictureStore::Write(pics.OwnFile(third), "three"));
    pics.PutRow(first, "", "", "", pics.OwnFile(first));
    // The second row names a file that is not there and still carries an address from an earlier
    // upload.
    pics.PutRow(second, "", "", pics.files.BaseUrl() + "/files/old.jpg", pics.OwnFile(second)); // no file
    pics.PutRow(third, "", "", "", pics.OwnFile(third));

    // FALSE reports that the pass stopped early: the first row is uploaded, the second cleared,
    // the third not reached.
    EXPECT_FALSE(UploadLocalPictures());

    EXPECT_EQ(pics.Live(first).fileId, "file-1");
    const PictureStore::Row cleared = pics.Live(second);
    EXPECT_EQ(cleared.localPath, "");
    EXPECT_EQ(cleared.fileId, "");
    EXPECT_EQ(cleared.filePath, "") << "the stale address was deleted and cleared";
    const auto deletes = pics.disk.Calls("delete");
    ASSERT_EQ(deletes.size(), 1u);
    EXPECT_EQ(deletes[0].arg, pics.files.BaseUrl() + "/files/old.jpg") << "the address stands for the file id";
    EXPECT_EQ(pics.Live(third).localPath, U8(pics.OwnFile(third))) << "the third waits for the next pass";
    EXPECT_EQ(pics.Live(third).fileId, "");
    EXPECT_EQ(pics.disk.Calls("upload").size(), 1u);

    // The cleared row has neither path nor cloud id and so falls out of the selection. Were it
    // kept, every pass would stop at it and the third picture would never go up.
    EXPECT_TRUE(UploadLocalPictures()) << "the next pass takes the rest";
    EXPECT_EQ(pics.Live(third).fileId, "file-2");
}

TEST_F(ProductPicturesPasses, TheUploadPassStopsAtAFailedUploadAndNeverUploadsAFileFromElsewhere)
{
    const int outside = pics.Product("外面"), failing = pics.Product("失败");
    ASSERT_TRUE(PictureStore::Write(pics.WorkFile(u"\\private.txt"), "secret"));
    pics.PutRow(outside, "", "", "", pics.WorkFile(u"\\private.txt"));
    // The path lies outside the shop's folder, so the row is cleared as if its file were missing.
    // The file itself is neither sent nor deleted.
    EXPECT_FALSE(UploadLocalPictures());
    EXPECT_TRUE(pics.disk.Calls("upload").empty()) << "a file outside the shop's folder counts as missing";
    EXPECT_EQ(pics.Live(outside).localPath, "");
    EXPECT_EQ(PictureStore::Read(pics.WorkFile(u"\\private.txt")), "secret");

    ASSERT_TRUE(PictureStore::Write(pics.OwnFile(failing), "x"));
    pics.PutRow(failing, "", "", "", pics.OwnFile(failing));
    // From here on uploads fail. Unlike the missing file above, the row keeps its path, so a later
    // pass can try again.
    pics.disk.FailUploadsFrom(1);
    EXPECT_FALSE(UploadLocalPictures());
    EXPECT_EQ(pics.Live(failing).localPath, U8(pics.OwnFile(failing))) << "a failed upload leaves the row";
    EXPECT_EQ(pics.Live(failing).fileId, "");
}

TEST_F(ProductPicturesPasses, TheDeletePassStopsAtTheFirstFailedDeletion)
{
    int ids[3];
    for (int i = 0; i < 3; ++i) {
        ids[i] = pics.Product("删除" + std::to_string(i));
        // The rows have to carry a cloud id before they are removed: a removed row that still has
        // one is what the delete pass works on.
        pics.PutRow(ids[i], "folder-pics", "gone-" + std::to_string(i), "", u"");
        pics.RemoveRow(ids[i]);
    }
    pics.disk.FailDeleteOf("gone-1");
    EXPECT_FALSE(DeleteRemovedPictures());
    EXPECT_EQ(pics.Rows(ids[0]).at(0).fileId, "") << "an earlier row stays cleared";
    EXPECT_EQ(pics.Rows(ids[1]).at(0).fileId, "gone-1");
    EXPECT_EQ(pics.Rows(ids[2]).at(0).fileId, "gone-2") << "later rows wait";
    // gone-0 was deleted and gone-1 refused; gone-2 was never asked for, which makes two calls.
    EXPECT_EQ(pics.disk.Calls("delete").size(), 2u);

    // A second recording disk takes over from the failing one, as the calls counted on it below
    // show.
    RecordingNetDisk healthy(pics.files.BaseUrl());
    EXPECT_TRUE(DeleteRemovedPictures());
    EXPECT_EQ(pics.Rows(ids[1]).at(0).fileId, "");
    EXPECT_EQ(pics.Rows(ids[2]).at(0).fileId, "");
    // Only gone-1 and gone-2 are left. The first row lost its id in the earlier pass and is not
    // deleted twice.
    EXPECT_EQ(healthy.Calls("delete").size(), 2u);
}

using ProductPicturesStore = PictureTest;

TEST_F(ProductPicturesStore, AChosenPictureIsCopiedUploadedAndRegistered)
{
    const int id = pics.Product("新图");
    // The source lies outside the shop's folder, so the picture has to be copied to the product's
    // own file before it is registered.
    const CString chosen = pics.WorkFile(u"\\pic\\~tmp.jpg");
    const std::string bytes = JpegBytes(Qt::red);
    ASSERT_TRUE(PictureStore::Write(chosen, bytes));

    EXPECT_TRUE(AddProductPictureFile(id, chosen));

    EXPECT_EQ(PictureStore::Read(pics.OwnFile(id)), bytes);
    const PictureStore::Row row = pics.Live(id);
    // In order: cloud folder, cloud file, public address, local path and the deletion mark, where
    // 0 is a live row.
    EXPECT_EQ(row, (PictureStore::Row{"folder-pics", "file-1", pics.files.BaseUrl() + "/files/file-1.jpg",
                                      U8(pics.OwnFile(id)), 0}));
    EXPECT_EQ(pics.HasPic(id), 1);
    const auto uploads = pics.disk.Calls("upload");
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0].arg, U8(pics.OwnFile(id))) << "the product's own file goes up";
    EXPECT_FALSE(Has(PictureStore::Names(pics.Folder()), ".part"));
}

TEST_F(ProductPicturesStore, WithoutTheCloudDiskTheRowIsLocalOnly)
{
    const int id = pics.Product("本地");
    const CString chosen = pics.WorkFile(u"\\chosen.jpg");
    ASSERT_TRUE(PictureStore::Write(chosen, "local"));
    // SetNetDisk hands back the disk that was installed, which is kept and put back once the call
    // is done.
    INetDisk* installed = SetNetDisk(nullptr);
    EXPECT_TRUE(AddProductPictureFile(id, chosen));
    SetNetDisk(installed);
    // With all three cloud fields empty and a local path set, this is the state the upload pass
    // picks up later.
    EXPECT_EQ(pics.Live(id), (PictureStore::Row{"", "", "", U8(pics.OwnFile(id)), 0}));
    EXPECT_TRUE(pics.disk.Calls().empty());
}

TEST_F(ProductPicturesStore, ASourceThatCannotBeCopiedChangesNothing)
{
    const int fresh = pics.Product("没有源");
    // The copy comes first, so a source that is not there ends the call before a row is written or
    // an upload made.
    EXPECT_FALSE(AddProductPictureFile(fresh, pics.WorkFile(u"\\missing.jpg")));
    EXPECT_TRUE(pics.Rows(fresh).empty());
    EXPECT_FALSE(PictureStore::Exists(pics.OwnFile(fresh)));

    const int earlier = pics.Product("旧图");
    ASSERT_TRUE(PictureStore::Write(pics.OwnFile(earlier), "earlier picture"));
    pics.PutRow(earlier, "folder-pics", "file-old", "http://x/old.jpg", pics.OwnFile(earlier));
    const PictureStore::Row before = pics.Live(earlier);
    // The same failure with a picture already in place: the old file, its row and its cloud copy
    // must all survive, since nothing has arrived to replace them.
    EXPECT_FALSE(SetProductPicture(earlier, pics.WorkFile(u"\\missing.jpg")));
    EXPECT_EQ(PictureStore::Read(pics.OwnFile(earlier)), "earlier picture");
    EXPECT_EQ(pics.Live(earlier), before);
    EXPECT_TRUE(pics.disk.Calls().empty());
}

TEST_F(ProductPicturesStore, EverySetUploadsANewCopyAndUpdatesTheRow)
{
    const int id = pics.Product("换图");
    const CString chosen = pics.WorkFile(u"\\chosen.jpg");
    ASSERT_TRUE(PictureStore::Write(chosen, "first"));
    ASSERT_TRUE(AddProductPictureFile(id, chosen));
    // The chosen file is overwritten under the same name, so the next set has to read its bytes
    // again.
    ASSERT_TRUE(PictureStore::Write(chosen, "second"));
    EXPECT_TRUE(SetProductPicture(id, chosen));
    EXPECT_EQ(PictureStore::Read(pics.OwnFile(id)), "second");
    // The product's own file as the source: left as it is and uploaded again.
    EXPECT_TRUE(SetProductPicture(id, pics.OwnFile(id)));
    EXPECT_EQ(PictureStore::Read(pics.OwnFile(id)), "second");

    const auto uploads = pics.disk.Calls("upload");
    ASSERT_EQ(uploads.size(), 3u);
    // Putting the three names in a set and finding three members shows that no upload reused an
    // earlier name.
    EXPECT_EQ(std::set<std::string>({uploads[0].name, uploads[1].name, uploads[2].name}).size(), 3u);
    // One add and two sets make three uploads, and the row names the last of them.
    EXPECT_EQ(pics.Live(id).fileId, "file-3");
    EXPECT_EQ(pics.Live(id).filePath, pics.files.BaseUrl() + "/files/file-3.jpg");
    EXPECT_EQ(pics.Rows(id).size(), 1u) << "one row, updated";

    pics.disk.FailUploadsFrom(1);
    EXPECT_TRUE(SetProductPicture(id, chosen)) << "a failed upload still stores the file";
    // The row drops file-3 and its address rather than keep them for a file that has since been
    // stored anew. What remains is a local-only row.
    EXPECT_EQ(pics.Live(id), (PictureStore::Row{"", "", "", U8(pics.OwnFile(id)), 0}));
}

class ProductPicturesLegacy : public PictureTest {
  protected:
    // Puts a picture into the older store: the bytes travel as base64 in max_pic, and no row or
    // file of the newer kind is made.
    int LegacyPicture(const std::string& name, const std::string& bytes)
    {
        const int id = pics.Product(name);
        Json::Value request;
        request["cmd"] = "product.picture.w";
        request["product_id"] = id;
        request["max_pic"] = QByteArray::fromStdString(bytes).toBase64().toStdString();
        request["min_pic"] = "";
        pics.RawOk(request);
        return id;
    }
    // Sets the mark that tells whether the conversion has been done; the tests use N for not yet
    // and expect Y once a run has finished.
    void SetFlag(const char* value)
    {
        Json::Value request;
        request["cmd"] = "kv.w";
        request["key"] = "pic.update.flag";
        request["val"] = value;
        pics.RawOk(request);
    }
    std::string Flag()
    {
        Json::Value request;
        request["cmd"] = "kv.r";
        request["key"] = "pic.update.flag";
        return h.Raw(request)["val"].asString();
    }
};

TEST_F(ProductPicturesLegacy, TwoHundredFiftyPicturesConvertInRoundsOfAHundred)
{
    std::vector<int> ids;
    // The ids are kept in the order the pictures were made, which is also the order the conversion
    // takes them in.
    for (int i = 0; i < 250; ++i)
        ids.push_back(LegacyPicture("旧" + std::to_string(i), "jpeg " + std::to_string(i)));
    SetFlag("N");
    // All of the conversion's commands pass through the recorder, so the rounds can be counted
    // afterwards from their order.
    RequestRecorder recorder(h.Port());
    PointClientAt(recorder.Port());

    // The result is held back until the client points at the store again, so the checks below work
    // on the store directly.
    const BOOL converted = ConvertLegacyProductPictures();
    PointClientAt(h.Port());
    EXPECT_TRUE(converted);

    const std::vector<std::string> commands = recorder.Commands();
    ASSERT_FALSE(commands.empty());
    EXPECT_EQ(commands.back(), "kv.w") << "the flag is written after the last round";
    EXPECT_EQ(Flag(), "Y");
    // Each sele_sql opens a new round and each pic.i counts towards the round last opened; one
    // seen before any query would be left out.
    std::vector<int> rounds; // pictures registered after each query
    for (const std::string& command : commands) {
        if (command == "sele_sql")
            rounds.push_back(0);
        else if (command == "pic.i" && !rounds.empty())
            ++rounds.back();
    }
    // 100, 100 and 50 add up to the 250 pictures. The closing round of 0 is how the conversion
    // learns that it is finished.
    EXPECT_EQ(rounds, (std::vector<int>{100, 100, 50, 0})) << "the fourth query finds none";
    // Both ends of the run and both sides of the first round's border: picture 99 is the last of
    // round one, picture 100 the first of round two.
    for (int i : {0, 99, 100, 249}) {
        EXPECT_EQ(PictureStore::Read(pics.OwnFile(ids[i])), "jpeg " + std::to_string(i));
        EXPECT_EQ(pics.Live(ids[i]).localPath, U8(pics.OwnFile(ids[i])));
        // Picture 99 holds file-100 and picture 100 holds file-101, so none was skipped or
        // uploaded twice at the border.
        EXPECT_EQ(pics.Live(ids[i]).fileId, "file-" + std::to_string(i + 1));
    }
    EXPECT_EQ(pics.disk.Calls("upload").size(), 250u);
}

TEST_F(ProductPicturesLegacy, APictureThatCannotBeWrittenIsPassedOverAndTheConversionEnds)
{
    const int first = LegacyPicture("一", "one"), stuck = LegacyPicture("卡", "stuck"),
              last = LegacyPicture("三", "three");
    // The product's place is taken by a folder: its file cannot be written.
    QDir().mkpath(QString::fromStdString(PictureStore::Native(pics.OwnFile(stuck))));
    RequestRecorder recorder(h.Port());
    PointClientAt(recorder.Port());
    const BOOL converted = ConvertLegacyProductPictures();
    PointClientAt(h.Port());

    // One picture that cannot be written does not fail the whole conversion; the ones before and
    // after it are stored.
    EXPECT_TRUE(converted);
    EXPECT_EQ(PictureStore::Read(pics.OwnFile(first)), "one");
    EXPECT_EQ(PictureStore::Read(pics.OwnFile(last)), "three");
    EXPECT_TRUE(pics.Rows(stuck).empty());
    const auto commands = recorder.Commands();
    // The first query returns all three, the second starts after them and finds none. If it began
    // again at the stuck picture, which never gets a row, the rounds would not end.
    EXPECT_EQ(std::count(commands.begin(), commands.end(), "sele_sql"), 2) << "the second round starts past it";
    EXPECT_FALSE(Has(PictureStore::Names(pics.Folder()), ".part"));
}

// A run cut off mid-way (the store stops taking rows after the first one, one
// product's file already written) leaves the mark unset; the next run converts
// the rest, each product once, and sets it.
TEST_F(ProductPicturesLegacy, ARunCutOffMidWayIsTakenUpByTheNextAndEachProductConvertsOnce)
{
    std::vector<int> ids;
    // 120 pictures are more than one round of a hundred, so the run that takes up the rest has to
    // go through a second round as well.
    for (int i = 0; i < 120; ++i)
        ids.push_back(LegacyPicture("断" + std::to_string(i), "jpeg " + std::to_string(i)));
    SetFlag("N");
    {
        RequestRecorder recorder(h.Port());
        PointClientAt(recorder.Port());
        // The first registration is held at the recorder, which stops the run at a known point
        // while the refusal of later ones is set up.
        recorder.HoldNext("pic.i");
        BOOL converted = TRUE;
        // The conversion needs a thread of its own: it blocks on the held request, and only this
        // thread can release it.
        std::thread run([&] { converted = ConvertLegacyProductPictures(); });
        EXPECT_TRUE(WaitFor([&] { return recorder.Held() == "pic.i"; }, 30000));
        // The first row goes on to the store; every later one is refused.
        recorder.Refuse("pic.i");
        // The refusal is set before the release. The other way round, the run could register a
        // second picture before the refusal took hold.
        recorder.Release();
        // The join comes before converted is read and before the recorder goes out of scope, since
        // the run uses both.
        run.join();
        PointClientAt(h.Port());
        EXPECT_FALSE(converted);
    }
    EXPECT_EQ(Flag(), "N");
    EXPECT_EQ(pics.Rows(ids[0]).size(), 1u);
    EXPECT_TRUE(pics.Rows(ids[1]).empty());
    EXPECT_EQ(PictureStore::Read(pics.OwnFile(ids[1])), "jpeg 1") << "written before its row was refused";
    // Each product is written and registered before the next is begun, so the refusal of the
    // second row leaves the third without even a file.
    EXPECT_FALSE(PictureStore::Exists(pics.OwnFile(ids[2])));

    // The second run meets product 1 with its file already in place but no row, and must still
    // register it.
    EXPECT_TRUE(ConvertLegacyProductPictures());
    EXPECT_EQ(Flag(), "Y");
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // Exactly one row each, also for product 0, which was registered by the run that was cut
        // off.
        ASSERT_EQ(pics.Rows(ids[i]).size(), 1u) << i;
        EXPECT_EQ(PictureStore::Read(pics.OwnFile(ids[i])), "jpeg " + std::to_string(i));
    }
    EXPECT_FALSE(Has(PictureStore::Names(pics.Folder()), ".part"));
    // Once: a further run finds nothing left.
    RequestRecorder recorder(h.Port());
    PointClientAt(recorder.Port());
    EXPECT_TRUE(ConvertLegacyProductPictures());
    PointClientAt(h.Port());
    const auto commands = recorder.Commands();
    // No registration at all: everything converted is passed over, whether or not the run still
    // asks the store.
    EXPECT_EQ(std::count(commands.begin(), commands.end(), "pic.i"), 0);
}

using ProductPicturesDownload = PictureTest;

TEST_F(ProductPicturesDownload, AWholeBodyReplacesTheFileAndAnythingElseLeavesItAsItWas)
{
    // 200 * 1024 + 17 is 204817 bytes, so a download read in blocks of a round size ends on a part
    // block.
    std::string big(200 * 1024 + 17, '\0');
    // The values repeat every 251 bytes, which is no divisor of common block sizes, so a lost,
    // doubled or swapped block would show. Zero bytes occur too, so the body cannot be handled as
    // text that ends at zero.
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>(i * 31 % 251);
    pics.files.Put("big.jpg", big);
    const CString target = pics.Folder() + u"\\1.jpg";

    CString error;
    // An older file stands at the target, so success has to replace it and not only create one.
    ASSERT_TRUE(PictureStore::Write(target, "older"));
    EXPECT_TRUE(HttpDownloadToFile(pics.files.Url("/files/big.jpg"), target, error)) << U8(error);
    EXPECT_EQ(PictureStore::Read(target), big);

    // A port nobody listens on: bound for its number, then closed.
    int closedPort = 0;
    {
        const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
        // The address is zeroed, so the port is 0 and bind lets the system choose a free one;
        // getsockname then tells which it was.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ASSERT_EQ(::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
        closedPort = ntohs(address.sin_port);
        ::close(probe);
    }
    // The path is that of the picture served above, so only the port can make this download fail.
    const std::string closed = "http://127.0.0.1:" + std::to_string(closedPort) + "/files/big.jpg";

    // A null error means that some text must be given but its wording is not fixed; this is the
    // case of the body that is cut short.
    const struct {
        const char* name;
        CString url;
        const char* error;
    } failures[] = {
        {"not found", pics.files.Url("/files/none.jpg"), "服务器返回错误，错误码：404"},
        {"cut short", pics.files.Url("/broken/x.jpg"), nullptr},
        {"nobody listens", CString(platform::Utf8ToWide(closed)), "发送请求失败"},
        {"another scheme", u"ftp://127.0.0.1/x.jpg", "主服务器分析URL失败"},
        {"a local file", u"file:///etc/hostname", "主服务器分析URL失败"},
        {"no address", u"picture", "主服务器分析URL失败"},
        {"nothing", u"", "主服务器分析URL失败"},
    };
    // The file is put back once for all cases, because each of them must leave it exactly as it
    // is.
    ASSERT_TRUE(PictureStore::Write(target, "older"));
    for (const auto& f : failures) {
        // Emptied each time, so the text checked belongs to this download and not to the one
        // before.
        error.Empty();
        EXPECT_FALSE(HttpDownloadToFile(f.url, target, error)) << f.name;
        if (f.error)
            EXPECT_EQ(U8(error), f.error) << f.name;
        else
            EXPECT_FALSE(error.IsEmpty()) << f.name;
        EXPECT_EQ(PictureStore::Read(target), "older") << f.name;
    }
    // The whole list is compared, so any leftover beside 1.jpg would show, whatever its name.
    EXPECT_EQ(PictureStore::Names(pics.Folder()), std::vector<std::string>{"1.jpg"}) << "no part file stays";
}

TEST_F(ProductPicturesDownload, WithoutACloudDiskTheThreeCallsFailWithTheirTexts)
{
    // With no disk installed, each call must fail with a text for the user instead of reaching for
    // the missing disk. The installed one is put back at the end.
    INetDisk* installed = SetNetDisk(nullptr);
    CString url, folder, file, error;
    EXPECT_FALSE(NetDiskGetPublicUrl(u"f", url, error));
    EXPECT_EQ(U8(error), "获取图片公共URL失败，请检查网络是否畅通！\n");
    EXPECT_FALSE(NetDiskDeleteFile(1, u"f", error));
    EXPECT_EQ(U8(error), "删除文件失败，请检查网络是否畅通！\n");
    // Only the presence of a text is asked for here. The address stays empty after both calls that
    // could have filled it.
    EXPECT_FALSE(NetDiskUploadPicture(1, pics.OwnFile(1), u"x.jpg", folder, file, url, error));
    EXPECT_FALSE(error.IsEmpty());
    EXPECT_TRUE(url.IsEmpty());
    SetNetDisk(installed);
}

} // namespace oxa::test
