// What the drawing tests share: the Qt application that pictures, fonts and
// windows need, bitmaps and picture files of known pixels, and a scratch folder
// below the program's folder, where the skin cache looks.
#pragma once

#include "GdiTestSupport.h" // gditest::Canvas, gditest::Hex

#include <platform/CString.h>
#include <platform/CodePage.h>
#include <platform/ui/Gdi.h>

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

namespace painttest {

using PixelFunction = std::function<COLORREF(int x, int y)>;

// This binary has no main of its own: the first drawing test makes the application.
inline void EnsureGuiApplication()
{
    if (QCoreApplication::instance())
        return;
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "widgetry_utilities_tests";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv); // lives as long as the process
}

class PaintTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureGuiApplication(); }
};

// A 32-bit (or 24-bit) bitmap whose pixel x, y is pixel(x, y); owned by the caller.
inline HBITMAP MakeBitmap(int width, int height, const PixelFunction& pixel, UINT bitsPerPixel = 32)
{
    HBITMAP bitmap = CreateBitmap(width, height, 1, bitsPerPixel, nullptr);
    BITMAP info{};
    GetObjectW(bitmap, sizeof info, &info);
    const int bytesPerPixel = static_cast<int>(bitsPerPixel) / 8;
    std::vector<unsigned char> rows(static_cast<std::size_t>(info.bmWidthBytes) * height, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const COLORREF c = pixel(x, y);
            unsigned char* p = &rows[static_cast<std::size_t>(y) * info.bmWidthBytes + x * bytesPerPixel];
            p[0] = GetBValue(c);
            p[1] = GetGValue(c);
            p[2] = GetRValue(c);
            if (bytesPerPixel == 4)
                p[3] = 0xFF;
        }
    }
    SetBitmapBits(bitmap, static_cast<DWORD>(rows.size()), rows.data());
    return bitmap;
}

// pixel(x, y) as an opaque picture; alpha(x, y), when given, sets each pixel's alpha.
inline QImage MakeImage(int width, int height, const PixelFunction& pixel,
                        const std::function<int(int, int)>& alpha = nullptr)
{
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const COLORREF c = pixel(x, y);
            image.setPixelColor(x, y, QColor(GetRValue(c), GetGValue(c), GetBValue(c), alpha ? alpha(x, y) : 255));
        }
    return image;
}

inline bool SaveImage(const QImage& image, const std::string& path, const char* format)
{
    const QImage saved =
        image.hasAlphaChannel() && std::string(format) != "png" ? image.convertToFormat(QImage::Format_RGB32) : image;
    return saved.save(QString::fromStdString(path), format, 100);
}

inline void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The folder of the running program.
inline std::filesystem::path ProgramFolder()
{
    return std::filesystem::canonical("/proc/self/exe").parent_path();
}

// A fresh folder below the program's folder, removed at the end. Name() gives a
// file's name as the skins spell it ("\folder\file"), Path() the file itself.
class ProgramScratch {
public:
    ProgramScratch() : m_name("paint-test-" + std::to_string(::getpid()))
    {
        std::filesystem::create_directories(ProgramFolder() / m_name);
    }
    ~ProgramScratch()
    {
        std::error_code ignored;
        std::filesystem::remove_all(ProgramFolder() / m_name, ignored);
    }
    ProgramScratch(const ProgramScratch&) = delete;
    ProgramScratch& operator=(const ProgramScratch&) = delete;

    CString Name(const std::string& file) const { return CString(platform::Utf8ToWide("\\" + m_name + "\\" + file)); }
    std::string Path(const std::string& file) const { return (ProgramFolder() / m_name / file).string(); }

private:
    std::string m_name;
};

} // namespace painttest
