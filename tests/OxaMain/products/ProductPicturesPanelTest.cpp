// The edit panel's picture: showing a product's picture, removing it from the
// panel, and what the save stores or removes, against a real store, the
// recording cloud disk and the pictures folder.
#include "PictureRig.h"
#include "ProdListPanelRig.h"

#include "../billsave/RequestRecorder.h"
#include "ModalScript.h"

#include "products/ProductPicDlg.h"

#include <algorithm>

namespace oxa::test {

// Drives the edit panel through a picture's life: a product is opened from the grid, its picture
// is shown, cleared or replaced, and the save then carries the change to the store row, the shop's
// folder and the recording cloud disk. Clearing or choosing only changes the path the panel holds
// in m_strPanelPicture; the button, its text and the delete command follow that path. Nothing
// outside the panel moves until OnSaveProduct, so the tests check the row, the file and the disk's
// calls separately before and after it.
class ProductPicturesPanel : public ProdListRig {
  protected:
    void SetUp() override
    {
        ProdListRig::SetUp();
        ASSERT_TRUE(pics.Prepare());
        // The panel is shown last, once the dialog of the base fixture and the pictures folder are
        // both there for it to use.
        ProdListWindow::ShowPanel(dlg);
    }
    CString PictureText()
    {
        CString text;
        dlg.m_btnPicture.GetWindowText(text);
        return text;
    }
    bool Enabled(int id) { return ::IsWindowEnabled(::GetDlgItem(dlg.m_hWnd, id)) != FALSE; }
    // A product with a local picture and a cloud copy, opened in the panel from grid row 1.
    int OpenWithPicture(const std::string& name, const std::string& bytes)
    {
        // The file and the row have to exist before ShowProductInPanel, which takes the picture
        // from them. The row names both a cloud copy, file-old, and the local file, so a later
        // save has something to delete in each place.
        const int id = MakeProduct(name, 0);
        EXPECT_TRUE(PictureStore::Write(pics.OwnFile(id), bytes));
        pics.PutRow(id, "folder-pics", "file-old", "http://127.0.0.1:1/old.jpg", pics.OwnFile(id));
        PutRow(1, id, CString(platform::Utf8ToWide(name)));
        dlg.ShowProductInPanel(1);
        return id;
    }

    PictureStore pics{h};
};

TEST_F(ProductPicturesPanel, AProductsPictureShowsInThePanelAndZeroClearsIt)
{
    const int id = OpenWithPicture("有图", JpegBytes(Qt::blue));
    EXPECT_EQ(PictureStore::Canonical(dlg.m_strPanelPicture), PictureStore::Canonical(pics.OwnFile(id)));
    EXPECT_TRUE(PictureText().IsEmpty());
    EXPECT_NE(dlg.m_btnPicture.GetPaintImage(), nullptr) << "the picture is the button's image";
    EXPECT_TRUE(Enabled(CProdListDlg::IDC_PICTURE_IMPORT));
    EXPECT_TRUE(Enabled(CProdListDlg::IDC_PICTURE_DELETE));
    EXPECT_TRUE(::IsWindowVisible(dlg.m_btnPicture.m_hWnd));

    // Product id 0 means no product: the path is emptied, the caption text returns in place of the
    // image, and delete is switched off while import stays available.
    dlg.LoadPanelPicture(0);
    EXPECT_TRUE(dlg.m_strPanelPicture.IsEmpty());
    EXPECT_EQ(Utf8(PictureText()), "图片");
    EXPECT_EQ(dlg.m_btnPicture.GetPaintImage(), nullptr);
    EXPECT_TRUE(Enabled(CProdListDlg::IDC_PICTURE_IMPORT));
    EXPECT_FALSE(Enabled(CProdListDlg::IDC_PICTURE_DELETE));
    EXPECT_TRUE(::IsWindowVisible(dlg.m_btnPicture.m_hWnd));
}

TEST_F(ProductPicturesPanel, RemovingThePictureAsksAndOnlyAYesClearsThePanel)
{
    const int id = OpenWithPicture("问图", JpegBytes(Qt::green));
    // Of the three answers tried here only 1 counts as a yes; 2 and 8 must both leave the path and
    // the image in place. The boxes are taken after each round, so the count of one belongs to
    // that round alone.
    for (int answer : {2, 8}) {
        ClientHarness::AnswerBoxesWith(answer);
        dlg.OnDeletePicture();
        const auto boxes = ClientHarness::TakeBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(Utf8(boxes[0].caption), "删除货品图片");
        EXPECT_EQ(Utf8(boxes[0].text), "您确认删除图片？");
        EXPECT_EQ(boxes[0].iconKind, 32);
        EXPECT_EQ(boxes[0].buttonMode, 1);
        EXPECT_FALSE(dlg.m_strPanelPicture.IsEmpty()) << "answer " << answer << " keeps it";
        EXPECT_TRUE(PictureText().IsEmpty());
    }
    ClientHarness::AnswerBoxesWith(1);
    dlg.OnDeletePicture();
    EXPECT_TRUE(dlg.m_strPanelPicture.IsEmpty());
    EXPECT_EQ(Utf8(PictureText()), "图片");
    EXPECT_FALSE(Enabled(CProdListDlg::IDC_PICTURE_DELETE));
    EXPECT_TRUE(PictureStore::Exists(pics.OwnFile(id))) << "nothing is deleted before the save";
    // The panel has forgotten the picture, but the live row still names its cloud copy and the
    // disk has had no call. Closing the panel without saving would therefore lose nothing.
    EXPECT_EQ(pics.Live(id).fileId, "file-old");
    EXPECT_TRUE(pics.disk.Calls().empty());
}

TEST_F(ProductPicturesPanel, SavingARemovedPictureDeletesTheCloudCopyTheRowAndTheFile)
{
    const int id = OpenWithPicture("去图", JpegBytes(Qt::red));
    ClientHarness::AnswerBoxesWith(1);
    dlg.OnDeletePicture();
    // The question box is taken off the harness before the save, so it is not left among boxes
    // raised later.
    ClientHarness::TakeBoxes();
    dlg.OnSaveProduct();

    const auto deletes = pics.disk.Calls("delete");
    ASSERT_EQ(deletes.size(), 1u);
    EXPECT_EQ(deletes[0].arg, "file-old");
    // Live answers isDel -1 when no live row is found, while Rows still returns the removed one.
    // That is why the next check can read its emptied file id.
    EXPECT_EQ(pics.Live(id).isDel, -1) << "no live row";
    EXPECT_EQ(pics.Rows(id).at(0).fileId, "") << "the removed row keeps no cloud id to clean up";
    EXPECT_FALSE(PictureStore::Exists(pics.OwnFile(id)));
    EXPECT_EQ(pics.HasPic(id), 0);
}

TEST_F(ProductPicturesPanel, ACloudCopyThatCannotBeDeletedWaitsOnTheRemovedRow)
{
    const int id = OpenWithPicture("云图", "x");
    // The disk refuses this one id, so the save removes the row and the file but has to keep the
    // id. Without it nothing would remember which cloud file is left over.
    pics.disk.FailDeleteOf("file-old");
    ClientHarness::AnswerBoxesWith(1);
    dlg.OnDeletePicture();
    ClientHarness::TakeBoxes();
    dlg.OnSaveProduct();
    EXPECT_EQ(pics.Live(id).isDel, -1);
    EXPECT_EQ(pics.Rows(id).at(0).fileId, "file-old") << "the clean-up pass deletes it later";
    EXPECT_FALSE(PictureStore::Exists(pics.OwnFile(id)));
}

TEST_F(ProductPicturesPanel, SavingAProductThatNeverHadAPictureOnlyAsks)
{
    const int id = MakeProduct("素品", 0);
    PutRow(1, id, u"素品");
    dlg.ShowProductInPanel(1);
    EXPECT_EQ(Utf8(PictureText()), "图片");
    // The recorder sits between client and store for the save only; the client is pointed back
    // straight after, so the queries of the later checks are not among the recorded commands.
    RequestRecorder recorder(h.Port());
    PointClientAt(recorder.Port());
    dlg.OnSaveProduct();
    PointClientAt(h.Port());
    std::vector<std::string> pictureCommands;
    // rfind with position 0 is a prefix test: pic.q is collected, product.u is not.
    for (const std::string& command : recorder.Commands())
        if (command.rfind("pic.", 0) == 0)
            pictureCommands.push_back(command);
    // One query and no write: with no picture in the panel and no row in the store there is
    // nothing to remove, and has_pic goes out as 0.
    EXPECT_EQ(pictureCommands, std::vector<std::string>{"pic.q"});
    EXPECT_EQ(recorder.Request("product.u")["has_pic"].asInt(), 0);
    EXPECT_TRUE(pics.disk.Calls().empty());
    EXPECT_TRUE(pics.Rows(id).empty());
}

TEST_F(ProductPicturesPanel, SavingAnUnchangedProductWithAPictureUploadsItAgain)
{
    const std::string bytes = JpegBytes(Qt::yellow);
    const int id = OpenWithPicture("原图", bytes);
    dlg.OnSaveProduct();
    const auto uploads = pics.disk.Calls("upload");
    ASSERT_EQ(uploads.size(), 1u);
    // The row moves from file-old to file-1, the first id this disk hands out, although the
    // picture did not change. The local file is both source and target and keeps its bytes.
    EXPECT_EQ(pics.Live(id).fileId, "file-1");
    EXPECT_EQ(PictureStore::Read(pics.OwnFile(id)), bytes);
    EXPECT_EQ(pics.HasPic(id), 1);
    EXPECT_TRUE(dlg.m_strPanelPicture.IsEmpty()) << "the save empties the panel's picture";
    EXPECT_EQ(Utf8(PictureText()), "图片");
}

TEST_F(ProductPicturesPanel, ANewProductTakesThePictureChosenForIt)
{
    dlg.OnNewProduct();
    SetName(u"配图新品");
    // The chosen file lies in pic itself, outside the shop's own folder, so the save has to copy
    // it to the product's place.
    const CString chosen = pics.WorkFile(u"\\pic\\~tmp.jpg");
    const std::string bytes = JpegBytes(Qt::cyan);
    ASSERT_TRUE(PictureStore::Write(chosen, bytes));
    // Setting the path by hand stands in for the chooser; ShowPanelPicture then brings the button
    // in line with it.
    dlg.m_strPanelPicture = chosen;
    dlg.ShowPanelPicture();
    dlg.OnSaveProduct();

    // The id exists only after the save, so the product is looked up by its name.
    const int id = ProductByName("配图新品")["id"].asInt();
    ASSERT_GT(id, 0);
    EXPECT_EQ(PictureStore::Read(pics.OwnFile(id)), bytes);
    EXPECT_EQ(pics.Live(id).localPath, U8(pics.OwnFile(id)));
    EXPECT_EQ(pics.Live(id).fileId, "file-1");
    EXPECT_EQ(pics.HasPic(id), 1);
    EXPECT_EQ(Utf8(PictureText()), "图片") << "the next new product starts without one";
}

TEST_F(ProductPicturesPanel, APictureThatCannotBeStoredFailsTheSave)
{
    dlg.OnNewProduct();
    SetName(u"坏图新品");
    // This file is never written, so the save stores the product first and then fails on the
    // picture.
    dlg.m_strPanelPicture = pics.WorkFile(u"\\pic\\gone.jpg");
    dlg.ShowPanelPicture();
    dlg.OnSaveProduct();
    const int id = ProductByName("坏图新品")["id"].asInt();
    ASSERT_GT(id, 0) << "the product itself was stored";
    EXPECT_TRUE(pics.Rows(id).empty());
    EXPECT_EQ(Utf8(Item(CProdListDlg::IDC_NAME)), "坏图新品") << "the panel keeps what was typed";
    EXPECT_EQ(h.Main().m_bProductsChanged, 0);
}

TEST_F(ProductPicturesPanel, ARemovedRowNamingAFileElsewhereLeavesThatFile)
{
    const int id = MakeProduct("外链", 0);
    const CString elsewhere = pics.WorkFile(u"\\UserCfg\\keep.txt");
    ASSERT_TRUE(PictureStore::Write(elsewhere, "keep"));
    pics.PutRow(id, "", "", "", elsewhere);
    // The row goes even though its path is refused: only a file that resolves inside the shop's
    // folder may be deleted along with a row.
    EXPECT_TRUE(dlg.DeleteProductPicture(id));
    EXPECT_EQ(pics.Live(id).isDel, -1) << "the row is still removed";
    EXPECT_EQ(PictureStore::Read(elsewhere), "keep");
}

TEST_F(ProductPicturesPanel, TheChooserCancelledKeepsThePanelsPicture)
{
    const int id = OpenWithPicture("选图", JpegBytes(Qt::magenta));
    const CString before = dlg.m_strPanelPicture;
    // This handler looks the chooser up again and closes it only if it is still open.
    ModalScript script([] {
        if (HWND chooser = ::FindWindow(nullptr, u"岚舟青禾门市版-图片选择"))
            ::SendMessageW(chooser, WM_COMMAND, IDCANCEL, 0);
    });
    script.WaitFor("the chooser", [] { return ::FindWindow(nullptr, u"岚舟青禾门市版-图片选择") != nullptr; }).Do([] {
        ::PostMessageW(::FindWindow(nullptr, u"岚舟青禾门市版-图片选择"), WM_COMMAND, IDCANCEL, 0);
    });
    // The script has to be running before OnImportPicture, because the chooser opens inside that
    // call and the cancel must reach it there.
    script.Start();
    dlg.OnImportPicture();
    EXPECT_EQ(script.Failure(), "");
    EXPECT_EQ(U8(dlg.m_strPanelPicture), U8(before));
    EXPECT_TRUE(PictureText().IsEmpty());
    EXPECT_TRUE(Enabled(CProdListDlg::IDC_PICTURE_DELETE));
    EXPECT_FALSE(Enabled(CProdListDlg::IDC_IMPORT)) << "the list's import stays locked while the panel is open";
    EXPECT_TRUE(PictureStore::Exists(pics.OwnFile(id)));
}

} // namespace oxa::test
