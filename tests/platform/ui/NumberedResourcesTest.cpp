// Numbered icons, cursors and bitmaps load their files from "Skin2\res" below the program's folder.
#include "GdiInternal.h"
#include "GdiTestSupport.h"

#include <platform/Paths.h>
#include <platform/QtText.h>
#include <platform/mfc/DialogTemplate.h>
#include <platform/mfc/WinApp.h>
#include <platform/ui/Cursor.h>
#include <platform/ui/IconResources.h>
#include <platform/ui/NumberedResources.h>
#include <platform/ui/Resources.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <functional>
#include <optional>

namespace {

// A program folder of its own with an empty "Skin2/res"; the program's name is restored after.
class NumberedResources : public ::testing::Test {
protected:
    // The program file itself is not created: its name only has to place the program's folder
    // inside the temporary one. A failed assertion here keeps the test body from running.
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        ASSERT_TRUE(QDir(m_folder.path()).mkpath(QStringLiteral("Skin2/res")));
        platform::SetModuleFileNameOverride(FromQString(m_folder.filePath(QStringLiteral("OxaMain"))));
    }
    // Runs before m_folder is destroyed, so the override does not outlive the folder it points
    // into.
    void TearDown() override { platform::SetModuleFileNameOverride(nullptr); }

    QString Res(const QString& name) const { return m_folder.filePath(QStringLiteral("Skin2/res/") + name); }

    // A 16 x 16 picture of one colour with a transparent corner pixel.
    static QImage Solid(QColor colour)
    {
        // A format with alpha is needed for the transparent corner.
        QImage image(16, 16, QImage::Format_ARGB32);
        image.fill(colour);
        image.setPixelColor(0, 0, Qt::transparent);
        return image;
    }

    // Gives false when Qt has no plugin that writes ICO files, so callers assert the result.
    bool WriteIcon(const QString& path, QColor colour) const { return Solid(colour).save(path, "ICO"); }

    // An icon file turned into a cursor file: type 2, the hot spot in the entry's planes and bit-count words.
    bool WriteCursor(const QString& path, QColor colour, int hotX, int hotY) const
    {
        if (!WriteIcon(path, colour))
            return false;
        QFile file(path);
        if (!file.open(QIODevice::ReadWrite))
            return false;
        QByteArray data = file.readAll();
        // The file header is six bytes, with the type in the word at 2: 1 for an icon, 2 for a
        // cursor. The first entry starts at 6, and its words at 10 and 12 hold the hot spot in a
        // cursor file.
        data[2] = 2;
        // Only the low byte is written and the high one is cleared, so a hot spot has to lie
        // between 0 and 255.
        data[10] = static_cast<char>(hotX);
        data[11] = 0;
        data[12] = static_cast<char>(hotY);
        data[13] = 0;
        // readAll left the position at the end. The patched data is as long as the old, so writing
        // from the start replaces the whole file.
        file.seek(0);
        return file.write(data) == data.size();
    }

    bool WriteBitmap(const QString& path, QColor colour) const
    {
        // The unequal sides reveal a swap of width and height. A row of five 3-byte pixels is 15
        // bytes, which the file pads to 16.
        QImage image(5, 3, QImage::Format_RGB888);
        image.fill(colour);
        return image.save(path, "BMP");
    }

    QTemporaryDir m_folder;
};

// The number travels in the pointer value itself, so the result must not be read as text.
LPCWSTR Number(UINT id) { return MAKEINTRESOURCE(id); }

// The colour of an icon's or cursor's centre, and its size; invalid for a handle that is not one.
std::optional<QImage> PictureOf(HANDLE handle)
{
    const auto icon = platform::ui::IconOf(static_cast<HICON>(handle));
    if (!icon)
        return std::nullopt;
    // Returns a copy of the image, so the checks do not depend on the handle staying alive.
    return icon->image;
}

COLORREF BitmapPixel(HBITMAP bitmap, int x, int y)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    const COLORREF colour = GetPixel(dc, x, y);
    // A bitmap still selected into a DC cannot be deleted, and callers delete theirs after reading
    // a pixel.
    SelectObject(dc, old);
    DeleteDC(dc);
    return colour;
}

TEST_F(NumberedResources, IconsAndCursorsLoadTheirFilesAndAreShared)
{
    ASSERT_TRUE(WriteIcon(Res(QStringLiteral("601.ico")), QColor(255, 0, 0))) << "the Qt ICO plugin is missing";
    // The picture is 16 x 16 and is loaded at 32 x 32, so the hot spot 4, 6 is expected back
    // doubled, as 8, 12.
    ASSERT_TRUE(WriteCursor(Res(QStringLiteral("602.cur")), QColor(0, 0, 255), 4, 6));
    HINSTANCE program = AfxGetInstanceHandle();

    // Every loader is wrapped to return a plain HANDLE, so icons and cursors go through the same
    // checks.
    struct Case {
        const char* name;
        std::function<HANDLE()> load;
        QRgb centre;
        bool cursor;
        QPoint hotspot;
    };
    const Case cases[] = {
        {"LoadIcon", [&] { return LoadIconW(program, Number(601)); }, qRgb(255, 0, 0), false, {}},
        {"LoadIcon without an instance", [] { return LoadIconW(nullptr, Number(601)); }, qRgb(255, 0, 0), false, {}},
        {"LoadImage IMAGE_ICON, shared",
         [&] { return LoadImageW(program, Number(601), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED); },
         qRgb(255, 0, 0), false, {}},
        {"LoadCursor", [&] { return LoadCursorW(program, Number(602)); }, qRgb(0, 0, 255), true, {8, 12}},
        {"LoadCursor without an instance", [] { return LoadCursorW(nullptr, Number(602)); }, qRgb(0, 0, 255), true,
         {8, 12}},
    };
    for (const Case& c : cases) {
        const HANDLE first = c.load();
        const auto picture = PictureOf(first);
        ASSERT_TRUE(picture) << c.name;
        EXPECT_EQ(picture->size(), QSize(32, 32)) << c.name << ": the system's size";
        // The middle of the 32 x 32 picture, well away from the transparent corner.
        EXPECT_EQ(picture->pixel(16, 16), c.centre) << c.name;
        EXPECT_EQ(qAlpha(picture->pixel(0, 0)), 0) << c.name << ": the file's transparency stays";
        EXPECT_EQ(platform::ui::IconOf(static_cast<HICON>(first))->cursor, c.cursor) << c.name;
        if (c.cursor) {
            EXPECT_EQ(platform::ui::IconOf(static_cast<HICON>(first))->hotspot, c.hotspot)
                << c.name << ": the file's hot spot, scaled with the picture";
        }
        EXPECT_EQ(c.load(), first) << c.name << ": loaded once, shared after";
        EXPECT_FALSE(DestroyIcon(static_cast<HICON>(first))) << c.name << ": a shared picture stays";
        // Checked after the refused DestroyIcon, to see that the picture is really still there.
        EXPECT_TRUE(PictureOf(first)) << c.name;
    }
}

TEST_F(NumberedResources, BitmapsLoadTheirFilesAndBelongToTheCaller)
{
    ASSERT_TRUE(WriteBitmap(Res(QStringLiteral("603.bmp")), QColor(10, 200, 30)));
    struct Case {
        const char* name;
        std::function<HBITMAP()> load;
        // The expected width: 5 as in the file, or 10 where LoadImage is asked to stretch 5 x 3 to
        // 10 x 6.
        int width;
    };
    const Case cases[] = {
        {"LoadBitmap", [] { return LoadBitmapW(AfxGetInstanceHandle(), Number(603)); }, 5},
        {"LoadBitmap without an instance", [] { return LoadBitmapW(nullptr, Number(603)); }, 5},
        {"LoadImage IMAGE_BITMAP, stretched",
         [] { return static_cast<HBITMAP>(LoadImageW(nullptr, Number(603), IMAGE_BITMAP, 10, 6, 0)); }, 10},
        {"LoadImage IMAGE_BITMAP, LR_SHARED",
         [] { return static_cast<HBITMAP>(LoadImageW(nullptr, Number(603), IMAGE_BITMAP, 0, 0, LR_SHARED)); }, 5},
    };
    for (const Case& c : cases) {
        const HBITMAP first = c.load();
        ASSERT_NE(first, nullptr) << c.name;
        BITMAP bm{};
        // GetObjectW answers with the number of bytes it filled in, so anything else means that
        // this is not a bitmap handle.
        ASSERT_EQ(GetObjectW(first, sizeof bm, &bm), static_cast<int>(sizeof bm)) << c.name;
        EXPECT_EQ(bm.bmWidth, c.width) << c.name;
        EXPECT_EQ(BitmapPixel(first, 1, 1), RGB(10, 200, 30)) << c.name;
        // Holds for the LR_SHARED case as well, unlike icons and cursors, where a second load
        // gives the same handle. The caller therefore has to delete each bitmap.
        const HBITMAP second = c.load();
        EXPECT_NE(second, first) << c.name << ": every call gives a bitmap of its own";
        EXPECT_TRUE(DeleteObject(first)) << c.name;
        EXPECT_EQ(BitmapPixel(second, 1, 1), RGB(10, 200, 30)) << c.name << ": the other one lives on";
        EXPECT_TRUE(DeleteObject(second)) << c.name;
    }
}

TEST_F(NumberedResources, ARegisteredIconComesBeforeTheResFolder)
{
    // The registered picture is green and lies in the program's folder itself, while the file in
    // the res folder is red, so the colour tells which one was used.
    ASSERT_TRUE(Solid(QColor(0, 160, 0)).save(m_folder.filePath(QStringLiteral("registered.png")), "PNG"));
    ASSERT_TRUE(WriteIcon(Res(QStringLiteral("604.ico")), QColor(255, 0, 0)));
    // The fixture does not undo this registration, so 604 should stay out of the other tests.
    platform::RegisterIconResource(604, u"\\registered.png");
    for (const HANDLE icon : {static_cast<HANDLE>(LoadIconW(nullptr, Number(604))),
                              LoadImageW(nullptr, Number(604), IMAGE_ICON, 16, 16, 0)}) {
        const auto picture = PictureOf(icon);
        ASSERT_TRUE(picture);
        // The middle is worked out from the size, because the two loads need not give equally
        // large pictures: the second asks for 16 x 16.
        EXPECT_EQ(picture->pixel(picture->width() / 2, picture->height() / 2), qRgb(0, 160, 0));
    }
    // A cursor of the same number is not an icon resource: it still comes from the folder.
    ASSERT_TRUE(WriteCursor(Res(QStringLiteral("604.cur")), QColor(0, 0, 255), 1, 1));
    const auto cursor = PictureOf(LoadCursorW(nullptr, Number(604)));
    ASSERT_TRUE(cursor);
    EXPECT_EQ(cursor->pixel(16, 16), qRgb(0, 0, 255));
}

TEST_F(NumberedResources, AMissingFileAnswersNullUntilItIsThere)
{
    struct Case {
        const char* name;
        QString file;
        std::function<HANDLE()> load;
        std::function<bool(const QString&)> write;
    };
    const Case cases[] = {
        {"icon", QStringLiteral("611.ico"), [] { return LoadIconW(nullptr, Number(611)); },
         [this](const QString& path) { return WriteIcon(path, Qt::red); }},
        {"cursor", QStringLiteral("612.cur"), [] { return LoadCursorW(nullptr, Number(612)); },
         [this](const QString& path) { return WriteCursor(path, Qt::red, 0, 0); }},
        {"bitmap", QStringLiteral("613.bmp"), [] { return LoadBitmapW(nullptr, Number(613)); },
         [this](const QString& path) { return WriteBitmap(path, Qt::red); }},
    };
    // Each kind goes through three states: no file, a file that does not decode, and a good one. A
    // failure must not be remembered, or the last load would still give null.
    for (const Case& c : cases) {
        EXPECT_EQ(c.load(), nullptr) << c.name;
        QFile broken(Res(c.file));
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write("not a picture");
        broken.close();
        EXPECT_EQ(c.load(), nullptr) << c.name << ": a file that does not decode";
        ASSERT_TRUE(QFile::remove(Res(c.file)));
        ASSERT_TRUE(c.write(Res(c.file))) << c.name;
        EXPECT_NE(c.load(), nullptr) << c.name << ": tried again once the file is there";
    }
}

TEST_F(NumberedResources, NamesAndSystemCursorsKeepTheirOwnMeaning)
{
    // Files that a wrong reading of these names would find.
    ASSERT_TRUE(WriteCursor(Res(QStringLiteral("32512.cur")), Qt::red, 0, 0));
    ASSERT_TRUE(WriteIcon(Res(QStringLiteral("621.ico")), Qt::red));
    ASSERT_TRUE(WriteBitmap(Res(QStringLiteral("622.bmp")), Qt::red));
    const CString bitmapPath = FromQString(QDir::toNativeSeparators(Res(QStringLiteral("622.bmp"))));

    const HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
    const auto arrowPicture = PictureOf(arrow);
    ASSERT_TRUE(arrowPicture);
    // A picture loaded from the folder would be 32 x 32, so the size tells the two apart.
    EXPECT_EQ(arrowPicture->size(), QSize(1, 1)) << "the system's arrow, not 32512.cur";
    EXPECT_EQ(LoadCursorW(nullptr, IDC_HAND), LoadCursorW(nullptr, IDC_HAND));

    // A string of digits is still a name; only a value made by MAKEINTRESOURCE is a number. The
    // file 621.ico exists, so null here shows that the text was not converted.
    EXPECT_EQ(LoadIconW(nullptr, u"621"), nullptr) << "an icon name";
    EXPECT_EQ(LoadCursorW(nullptr, u"32512"), nullptr) << "a cursor name";
    EXPECT_EQ(LoadImageW(nullptr, u"621.ico", IMAGE_ICON, 0, 0, 0), nullptr) << "a name without LR_LOADFROMFILE";
    EXPECT_EQ(LoadImageW(nullptr, Number(621), IMAGE_ICON, 0, 0, LR_LOADFROMFILE), nullptr)
        << "a number is no file name";
    EXPECT_EQ(LoadImageW(nullptr, Number(622), 7, 0, 0, 0), nullptr) << "an unknown picture type";

    const HBITMAP byPath = LoadBitmapW(nullptr, bitmapPath);
    ASSERT_NE(byPath, nullptr) << "LoadBitmap still takes a path as its name";
    // Qt::red is 255, 0, 0, the colour written to 622.bmp.
    EXPECT_EQ(BitmapPixel(byPath, 0, 0), RGB(255, 0, 0));
    DeleteObject(byPath);
}

TEST_F(NumberedResources, TheFileNameFollowsTheProgramFolder)
{
    CString expected = FromQString(m_folder.path());
    // The folder comes from Qt with forward slashes, while the function under test answers with
    // backslashes throughout.
    expected.Replace(u"/", u"\\");
    EXPECT_EQ(platform::NumberedResourceFile(7, u"ico"), expected + u"\\Skin2\\res\\7.ico");
    // 65535 is the largest number that fits in the 16 bits of a resource id.
    EXPECT_EQ(platform::NumberedResourceFile(65535, u"jpg"), expected + u"\\Skin2\\res\\65535.jpg");
}

// A bitmap resource is its file without the file header: the info header, then its colour table.
TEST_F(NumberedResources, ABitmapResourceShowsItsHeaderAndColourTable)
{
    // Two kinds of file: one with 24 bits per pixel and no colour table, and one with a table,
    // where the table has to come right after the header.
    struct Case {
        UINT id;
        QImage::Format format;
        int colours;  // in the table
        WORD bits;
    };
    const Case cases[] = {
        {61, QImage::Format_RGB888, 0, 24},
        {62, QImage::Format_Indexed8, 16, 4},  // sixteen colours are written in four bits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        QImage image(4, 2, c.format);
        if (c.colours) {
            QVector<QRgb> table;
            // Sixteen shades of red, from 0 to 240 in steps of 16.
            for (int i = 0; i < c.colours; ++i)
                table.push_back(qRgb(i * 16, 0, 0));
            image.setColorTable(table);
            // On an indexed image this sets the table index 3 and not a colour.
            image.fill(3);
        } else {
            image.fill(Qt::red);
        }
        ASSERT_TRUE(image.save(Res(QString::number(c.id) + QStringLiteral(".bmp")), "BMP"));
        HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCE(c.id), RT_BITMAP);
        ASSERT_NE(found, nullptr);
        // The resource data starts directly with the info header, so it can be read as one without
        // skipping anything.
        const auto* header = static_cast<const BITMAPINFOHEADER*>(LockResource(LoadResource(nullptr, found)));
        ASSERT_NE(header, nullptr);
        EXPECT_EQ(header->biSize, 40u);
        EXPECT_EQ(header->biWidth, 4);
        EXPECT_EQ(header->biBitCount, c.bits);
        // A biClrUsed of 0 stands for a full table at 8 bits or fewer, so 4 bits mean 1 << 4 = 16
        // colours; at 24 bits it stands for no table.
        const DWORD used = header->biClrUsed ? header->biClrUsed : (c.bits <= 8 ? 1u << c.bits : 0u);
        EXPECT_EQ(used, static_cast<DWORD>(c.colours));
        // A lower bound, because the pixel rows follow the table. For 62 it is 40 + 16 * 4 = 104
        // bytes.
        EXPECT_GE(SizeofResource(nullptr, found), 40u + used * 4u);
    }
    EXPECT_EQ(FindResourceW(nullptr, MAKEINTRESOURCE(63), RT_BITMAP), nullptr) << "no file";
    // Here the file exists but its content is no bitmap, so the null must come from looking at the
    // data and not from an absent file.
    QFile junk(Res(QStringLiteral("64.bmp")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a bitmap at all");
    junk.close();
    EXPECT_EQ(FindResourceW(nullptr, MAKEINTRESOURCE(64), RT_BITMAP), nullptr) << "not a bitmap";
}

} // namespace
