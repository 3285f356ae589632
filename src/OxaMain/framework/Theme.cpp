/*
 * Loads eighteen bitmaps into a theme object, takes five sizes from them, and remembers one such
 * object for the whole program. Two tables pair each file name with the image member it fills, so
 * a single loop serves both groups. LoadHeadImages runs the tables in turn and reads each group's
 * sizes right after loading it, while the constructor and destructor maintain the pointer that
 * Application hands out.
 */
#include "framework/Theme.h"

#include <platform/Paths.h>

namespace {

// The pointer to member names an image without an object, so one constant table serves whichever
// CTheme is being loaded.
struct Slot {
    const char16_t* file;
    CxImage CTheme::*image;
};

// In the order they are loaded.
const Slot kBackSlots[] = {
    {u"BackTL.bmp", &CTheme::m_imgBackTL},     {u"BackTM.bmp", &CTheme::m_imgBackTM},
    {u"BackTR.bmp", &CTheme::m_imgBackTR},     {u"BackBL.bmp", &CTheme::m_imgBackBL},
    {u"BackBM.bmp", &CTheme::m_imgBackBM},     {u"BackBR.bmp", &CTheme::m_imgBackBR},
    {u"BaceLine.bmp", &CTheme::m_imgBaseLine}, {u"BackCenter.bmp", &CTheme::m_imgBackCenter},
    {u"preview.bmp", &CTheme::m_imgPreview},
};
const Slot kHeadSlots[] = {
    {u"HeadTL.bmp", &CTheme::m_imgHeadTL},     {u"HeadTM.bmp", &CTheme::m_imgHeadTM},
    {u"HeadTR.bmp", &CTheme::m_imgHeadTR},     {u"HeadBL.bmp", &CTheme::m_imgHeadBL},
    {u"HeadBM.bmp", &CTheme::m_imgHeadBM},     {u"HeadBR.bmp", &CTheme::m_imgHeadBR},
    {u"HeadLine.bmp", &CTheme::m_imgHeadLine}, {u"HeadBack.bmp", &CTheme::m_imgHeadBack},
    {u"Title.bmp", &CTheme::m_imgTitle},
};

// The program's file name up to and with its last backslash. Our program has no
// ".EXE" to cut off, so the folder ends at the last separator.
CString ProgramFolder()
{
    char16_t buffer[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, buffer, MAX_PATH);
    const CString path(buffer);
    // "C:\App\Oxa" has its last backslash at index 6, so Left(7) keeps "C:\App\". Without a
    // backslash ReverseFind gives -1 and the folder is empty.
    return path.Left(path.ReverseFind(u'\\') + 1);
}

// The array reference fixes the length at nine; a table with another number of rows does not
// compile.
void Load(CTheme& theme, const CString& folder, const Slot (&slots)[9])
{
    // Every picture of the theme is a BMP file.
    for (const Slot& slot : slots)
        (theme.*slot.image).Load(folder + slot.file, CXIMAGE_FORMAT_BMP);
}

void TakeMeasure(int& measure, const CxImage& image, DWORD (CxImage::*size)() const)
{
    if (image.IsValid())
        measure = static_cast<int>((image.*size)());
}

CTheme* g_pApplicationTheme = nullptr;

} // namespace

CTheme::CTheme()
{
    if (g_pApplicationTheme == nullptr)
        g_pApplicationTheme = this;
}

CTheme::~CTheme()
{
    // Destroying a theme that is not the registered one leaves the pointer alone.
    if (g_pApplicationTheme == this)
        g_pApplicationTheme = nullptr;
}

CTheme* CTheme::Application()
{
    return g_pApplicationTheme;
}

void CTheme::LoadHeadImages()
{
    const CString folder = ProgramFolder();
    ::SetCurrentDirectoryW(folder);
    // The folder already ends in a backslash, so none is put before the subfolder.
    const CString images = folder + u"Skin2\\headpic\\";

    Load(*this, images, kBackSlots);
    TakeMeasure(m_nFrameTopHeight, m_imgBackTL, &CxImage::GetHeight);
    TakeMeasure(m_nFrameBottomHeight, m_imgBackBL, &CxImage::GetHeight);

    Load(*this, images, kHeadSlots);
    TakeMeasure(m_nHeadTopHeight, m_imgHeadTL, &CxImage::GetHeight);
    TakeMeasure(m_nHeadBottomHeight, m_imgHeadBL, &CxImage::GetHeight);
    TakeMeasure(m_nHeadLineWidth, m_imgHeadLine, &CxImage::GetWidth);
}
