// A product's pictures: files of the program folder stored as blobs, the large
// one with its names in ProductPictures, the small one in the product's row.
#include "ProductsFixture.h"

#include <platform/Paths.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace oxa::test {
namespace {

// Stores pictures from files in a temporary program folder and reads back what reached the
// database. SetUp points the module file name into that folder, so names such as pic/a.jpg resolve
// below prog. Each test writes its files there, calls a picture method of products, and compares
// the large blob through PictureRow and the small one through SmallPicture. Both helpers look at
// the one product that SetUp adds, so a test that needs a clean state relies on the fixture being
// built anew.
class LegacyProductPictures : public ProductsSuite {
protected:
    void SetUp() override
    {
        // The name of a parameterized test contains a slash before its parameter, which the path
        // would take for a subfolder.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : name)
            if (c == '/')
                c = '_';
        // The test name keeps the tests of one process apart, the process id keeps parallel runs
        // apart.
        m_dir = std::filesystem::temp_directory_path() / ("oxa-pictures-" + name + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir / "prog" / "pic");
        // The override names a program file, not a folder. OxaMain itself is not created here, as
        // only the folder around it matters.
        platform::SetModuleFileNameOverride(platform::FromNativePath((m_dir / "prog" / "OxaMain").string()));
        pencil = AddProduct(db(), {.name = u"铅笔", .code = u"QB01", .searchCode = u"QB"});
    }
    void TearDown() override
    {
        // The override is global state, so it is reset before the folder it points into
        // disappears.
        platform::SetModuleFileNameOverride(nullptr);
        std::filesystem::remove_all(m_dir);
    }

    // A file below the program folder ("pic/a.jpg"; "../a.jpg" lies beside it).
    void WriteFile(const std::string& relative, const std::string& bytes)
    {
        // Binary mode keeps the bytes as given, zero bytes included. The temporary stream closes
        // at the end of the statement, so the file is complete before the next call. The parent
        // folder must exist already.
        std::ofstream(m_dir / "prog" / relative, std::ios::binary) << bytes;
    }
    // "max name|min name|large bytes" of the product's picture row; empty without one.
    std::string PictureRow()
    {
        return Text(u"SELECT PictureMaxName || '|' || PictureMinName || '|' || CAST(Picture AS TEXT) "
                    u"FROM ProductPictures WHERE ProductName = '铅笔'");
    }
    // Tells a small picture that was never stored ('NULL') from an emptied one (empty text).
    std::string SmallPicture() { return ProductText(pencil, u"ifnull(CAST(MinPicture AS TEXT), 'NULL')"); }

    std::filesystem::path m_dir;
    long long pencil = 0;
};

TEST_P(LegacyProductPictures, TheSmallPictureIsTheLargeNameWithMin)
{
    WriteFile("pic/铅笔Max.jpg", "LARGE");
    WriteFile("pic/铅笔Min.jpg", "small");
    WriteFile("pic/one.png", "ONE");
    struct Case {
        const char16_t* file;
        const char* row;
        const char* small;
    };
    const Case cases[] = {
        {u"pic\\铅笔Max.jpg", "pic\\铅笔Max.jpg|pic\\铅笔Min.jpg|LARGE", "small"},
        {u"pic/one.png", "pic/one.png|pic/one.png|ONE", "ONE"}, // no "Max": one file for both
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.file));
        // Set to 1 first, so that the 0 below can only come from the call marking the product as
        // changed.
        store.Exec(u"UPDATE Products SET IsSend = 1");
        ASSERT_EQ(products.InsertProductPicture(db(), u"铅笔", c.file), 1);
        EXPECT_EQ(PictureRow(), c.row);
        EXPECT_EQ(SmallPicture(), c.small);
        EXPECT_EQ(ProductText(pencil, u"IsSend"), "0");
        // A second picture takes the place of the first.
        EXPECT_EQ(Count(u"SELECT COUNT(*) FROM ProductPictures"), 1);
    }
    CppSQLite3Query row = products.GetProductPicture(db(), u"铅笔");
    ASSERT_FALSE(row.eof());
    EXPECT_EQ(row.getIntField(u"ProductID"), pencil);
    EXPECT_EQ(Utf8(row.getStringField(u"ProductCode")) + Utf8(row.getStringField(u"SearchCode")), "QB01QB");
    EXPECT_TRUE(products.GetProductPicture(db(), u"无此货品").eof());
}

TEST_P(LegacyProductPictures, AnEmptyNameRemovesThePictures)
{
    WriteFile("pic/铅笔Max.jpg", "LARGE");
    ASSERT_EQ(products.InsertProductPicture(db(), u"铅笔", u"pic/铅笔Max.jpg"), 1);
    // The large picture alone is enough for the answer 1.
    EXPECT_EQ(SmallPicture(), "NULL"); // no small file: the product's small picture stays

    store.Exec(u"UPDATE Products SET IsSend = 1");
    // Removal answers 0 although it writes: the row in ProductPictures goes and the small picture
    // turns from NULL into an empty value.
    EXPECT_EQ(products.InsertProductPicture(db(), u"铅笔", u""), 0);
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM ProductPictures"), 0);
    EXPECT_EQ(SmallPicture(), "");
    EXPECT_EQ(ProductText(pencil, u"IsSend"), "0");
    // Deleting answers 1 even when no product has the name.
    EXPECT_EQ(products.DeleteProductPicture(db(), u"无此货品"), 1);
}

TEST_P(LegacyProductPictures, NothingIsWrittenWithoutTheProductOrTheLargeFile)
{
    WriteFile("pic/铅笔Min.jpg", "small");
    WriteFile("pic/other.jpg", "OTHER");
    // The path exists, so a mere check for existence would let it through.
    std::filesystem::create_directories(m_dir / "prog" / "pic" / "folderMax");
    struct Case {
        const char16_t* product;
        const char16_t* file;
    };
    // The first case has a good file and fails on the product alone; the other two have the
    // product and fail on the file.
    const Case cases[] = {
        {u"无此货品", u"pic/other.jpg"},
        {u"铅笔", u"pic/铅笔Max.jpg"}, // its small file is there, the large one is not
        {u"铅笔", u"pic/folderMax"},   // a folder is no picture
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.file));
        EXPECT_EQ(products.InsertProductPicture(db(), c.product, c.file), 0);
        EXPECT_EQ(Count(u"SELECT COUNT(*) FROM ProductPictures"), 0);
        EXPECT_EQ(SmallPicture(), "NULL");
    }
}

TEST_P(LegacyProductPictures, AnEmptyFileIsAnEmptyBlob)
{
    WriteFile("pic/emptyMax.jpg", "");
    WriteFile("pic/emptyMin.jpg", "");
    ASSERT_EQ(products.InsertProductPicture(db(), u"铅笔", u"pic/emptyMax.jpg"), 1);
    // The type is checked as well as the length, because NULL or an empty text would also read as
    // no bytes.
    EXPECT_EQ(Text(u"SELECT typeof(Picture) || ':' || length(Picture) FROM ProductPictures"), "blob:0");
    EXPECT_EQ(ProductText(pencil, u"typeof(MinPicture) || ':' || length(MinPicture)"), "blob:0");
}

TEST_P(LegacyProductPictures, NamesOutsideTheProgramFolderAreRefused)
{
    // Every one of these files exists.
    WriteFile("../outsideMax.jpg", "SECRET");
    WriteFile("pic/铅笔Max.jpg", "LARGE");
    const std::string absolute = (m_dir / "prog" / "pic" / "铅笔Max.jpg").string();
    // Parent steps with either separator, one behind a blank, an absolute path, a leading
    // separator and a drive letter. The fourth name would end up inside pic again and is refused
    // all the same: the parent step itself counts, not where the path leads.
    const std::vector<CString> names = {
        u"..\\outsideMax.jpg", u"../outsideMax.jpg", u"pic\\..\\..\\outsideMax.jpg", u"pic\\..\\pic\\铅笔Max.jpg",
        u"pic\\ ..\\..\\outsideMax.jpg", platform::FromNativePath(absolute), u"\\pic\\铅笔Max.jpg",
        u"C:\\pic\\铅笔Max.jpg",
    };
    for (const CString& name : names) {
        SCOPED_TRACE(Utf8(name));
        EXPECT_EQ(products.InsertProductPicture(db(), u"铅笔", name), 0);
        EXPECT_EQ(Count(u"SELECT COUNT(*) FROM ProductPictures"), 0);
        EXPECT_EQ(SmallPicture(), "NULL");
    }
    // A name that only looks like a parent folder is a name.
    WriteFile("pic/..铅笔Max.jpg", "DOTS");
    EXPECT_EQ(products.InsertProductPicture(db(), u"铅笔", u"pic\\..铅笔Max.jpg"), 1);
}

TEST_P(LegacyProductPictures, BothBlobsOrNeither)
{
    WriteFile("pic/铅笔Max.jpg", "LARGE");
    WriteFile("pic/铅笔Min.jpg", "small");
    WriteFile("pic/newMax.jpg", "NEW");
    WriteFile("pic/newMin.jpg", "new");
    // Gives both places known bytes, so that a half-done replacement would show.
    ASSERT_EQ(products.InsertProductPicture(db(), u"铅笔", u"pic/铅笔Max.jpg"), 1);

    // The small picture is written by an update of Products, so this failure strikes after the
    // large one has its row.
    store.FailNthWrite(u"Products", 1, WriteKind::Update);
    EXPECT_EQ(products.InsertProductPicture(db(), u"铅笔", u"pic/newMax.jpg"), 0);
    store.ClearPlantedFailures();
    // The failure is not thrown to the caller: the call answers 0, and the error and its statement
    // are found in the log.
    EXPECT_NE(log.All().find("Err:planted failure"), std::string::npos) << log.All();
    EXPECT_NE(log.All().find("sql=UPDATE Products SET MinPicture = ?"), std::string::npos) << log.All();
    // The large picture's row is rolled back with the failed small one.
    EXPECT_EQ(PictureRow(), "pic/铅笔Max.jpg|pic/铅笔Min.jpg|LARGE");
    EXPECT_EQ(SmallPicture(), "small");
}

TEST_P(LegacyProductPictures, AnyStatementWithAFilesBytes)
{
    // The length is given because a string made from the literal alone would end at the zero byte.
    // The three bytes read back as hex 41, 00, 42.
    WriteFile("pic/raw.bin", std::string("A\0B", 3));
    const CString path = platform::FromNativePath((m_dir / "prog" / "pic" / "raw.bin").string());
    const CString sql = u"UPDATE Products SET MinPicture = ? WHERE ProductName = '铅笔'";
    EXPECT_EQ(products.InsertPictureToDataBase(db(), path, sql), 1);
    EXPECT_EQ(ProductText(pencil, u"hex(MinPicture)"), "410042");
    // A file that cannot be found answers 0 and the statement is not run, so the earlier bytes
    // stay.
    EXPECT_EQ(products.InsertPictureToDataBase(db(), path + u".none", sql), 0);
    EXPECT_EQ(ProductText(pencil, u"hex(MinPicture)"), "410042");
}

INSTANTIATE_TEST_SUITE_P(Both, LegacyProductPictures, BothNumberColumns(), NumberColumnsName);

} // namespace
} // namespace oxa::test
