/*
 * Tests loading pictures by what their bytes say rather than by file extension. The helpers build
 * small files in memory: Qt encodes PNG, JPEG and BMP, while the GIF and the Exif variant are put
 * together by hand. The fixture writes them to a scratch folder and loads them through
 * CUtils::LoadImageByContent. The last test instead calls CxImage::Load with an explicit type,
 * which shows that the decoder itself does no guessing.
 */
#include "FrameworkTestSupport.h"

#include "client/LocalService.h"
#include "framework/Utils.h"

#include <platform/kits/XImage.h>

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

namespace {

using oxa::test::ScratchFolder;

std::string Encoded(const char* format, int width = 3, int height = 2)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(200, 30, 40));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes.toStdString();
}

// A 1x1 two-colour GIF of the given version ("87a" or "89a").
std::string Gif(const char* version)
{
    std::string bytes = std::string("GIF") + version;
    // The pieces hold zero bytes, so each needs its explicit length; built from a plain C string
    // they would stop at the first zero.
    bytes += std::string("\x01\x00\x01\x00\x80\x00\x00", 7);
    bytes += std::string("\x00\x00\x00\xFF\xFF\xFF", 6);
    bytes += std::string("\x2C\x00\x00\x00\x00\x01\x00\x01\x00\x00", 10);
    bytes += std::string("\x02\x02\x44\x01\x00\x3B", 6);
    return bytes;
}

// The JFIF file with its APP0 segment replaced by a short Exif APP1 segment.
std::string ExifJpeg()
{
    const std::string jfif = Encoded("JPEG");
    // Bytes 4 and 5 hold the APP0 length, high byte first, and that length counts its own two
    // bytes. Adding the 4 bytes of the two markers before it gives the offset of the next segment:
    // a length of 16 gives 20. The uint8_t casts stop a signed char from turning negative.
    const std::size_t app0 = 4 + ((std::size_t(std::uint8_t(jfif[4])) << 8) | std::uint8_t(jfif[5]));
    // The length 0x0008 covers its own two bytes and the six of the Exif tag. The literal is split
    // because the E would otherwise be read as another hex digit of \x08.
    return std::string("\xFF\xD8\xFF\xE1\x00\x08" "Exif\x00\x00", 12) + jfif.substr(app0);
}

class PictureLoadTest : public ::testing::Test {
protected:
    CxImage Load(const std::string& name) const { return CUtils::LoadImageByContent(m_folder.Path(name), TRUE); }
    ScratchFolder m_folder;
};

TEST_F(PictureLoadTest, KindComesFromTheContentNotTheName)
{
    // ExifJpeg takes it for granted that APP0 comes right after the start marker, so a change in
    // the encoder's output has to fail here first.
    ASSERT_EQ(Encoded("JPEG").substr(6, 4), "JFIF");
    m_folder.Write("png-named.jpg", Encoded("PNG"));
    m_folder.Write("jfif.png", Encoded("JPEG"));
    m_folder.Write("exif.jpg", ExifJpeg());
    m_folder.Write("plain.gif", Encoded("BMP"));
    m_folder.Write("new.gif", Gif("89a"));

    struct Row {
        const char* name;
        DWORD type;
        DWORD width;
    } const rows[] = {
        {"png-named.jpg", CXIMAGE_FORMAT_PNG, 3},
        {"jfif.png", CXIMAGE_FORMAT_JPG, 3},
        {"exif.jpg", CXIMAGE_FORMAT_JPG, 3},
        {"plain.gif", CXIMAGE_FORMAT_BMP, 3},
        {"new.gif", CXIMAGE_FORMAT_GIF, 1},
    };
    for (const Row& row : rows) {
        const CxImage image = Load(row.name);
        EXPECT_TRUE(image.IsValid()) << row.name;
        EXPECT_EQ(image.GetType(), row.type) << row.name;
        EXPECT_EQ(image.GetWidth(), row.width) << row.name;
    }
}

TEST_F(PictureLoadTest, UnreadableFilesGiveAnEmptyImage)
{
    // An old GIF is taken for a bitmap, which it is not.
    m_folder.Write("old.gif", Gif("87a"));
    m_folder.Write("text.png", "not a picture at all");
    m_folder.Write("empty.png", "");
    for (const char* name : {"old.gif", "text.png", "empty.png", "missing.png"})
        EXPECT_FALSE(Load(name).IsValid()) << name;
    EXPECT_FALSE(CUtils::LoadImageByContent(CString(), TRUE).IsValid());
}

TEST_F(PictureLoadTest, RelativePathIsTakenFromTheWorkPath)
{
    m_folder.Write("Skin2/logo.png", Encoded("PNG", 5, 4));
    // Must be set before the load: with FALSE the name is resolved against it. The height of 4
    // then identifies the 5x4 file.
    g_strWorkPath = m_folder.Path();
    const CxImage image = CUtils::LoadImageByContent(u"\\Skin2\\logo.png", FALSE);
    ASSERT_TRUE(image.IsValid());
    EXPECT_EQ(image.GetHeight(), 4u);
    EXPECT_FALSE(CUtils::LoadImageByContent(u"\\Skin2\\logo.png", TRUE).IsValid()) << "not relative to the current folder";
}

TEST_F(PictureLoadTest, ImageKitDecodesOnlyAsTheGivenType)
{
    m_folder.Write("a.png", Encoded("PNG"));
    m_folder.Write("old.gif", Gif("87a"));
    CxImage image;
    EXPECT_FALSE(image.Load(m_folder.Path("a.png"), CXIMAGE_FORMAT_BMP));
    EXPECT_FALSE(image.Load(m_folder.Path("a.png"), CXIMAGE_FORMAT_JPG));
    EXPECT_FALSE(image.Load(m_folder.Path("a.png"), CXIMAGE_FORMAT_UNKNOWN));
    EXPECT_FALSE(image.Load(m_folder.Path("old.gif"), CXIMAGE_FORMAT_BMP));
    EXPECT_TRUE(image.Load(m_folder.Path("old.gif"), CXIMAGE_FORMAT_GIF));

    ASSERT_TRUE(image.Load(m_folder.Path("a.png"), CXIMAGE_FORMAT_PNG));
    const CxImage copy = image;
    image.Destroy();
    EXPECT_FALSE(image.IsValid());
    EXPECT_TRUE(copy.IsValid()) << "copies are independent";
    // PNG is lossless, so the fill colour can be compared exactly; the read comes after the source
    // was destroyed.
    EXPECT_EQ(copy.GetPicture().GetPixelColor(0, 0), RGB(200, 30, 40));

    EXPECT_FALSE(image.Load(m_folder.Path("missing.png"), CXIMAGE_FORMAT_PNG));
    EXPECT_EQ(image.GetType(), DWORD(CXIMAGE_FORMAT_UNKNOWN));
}

} // namespace
