// Skin pictures: one loaded picture that draws itself plain, stretched, with
// the magenta key colour left out, in three slices and in nine slices; and the
// process-wide cache that loads each skin file once per name.
#pragma once

#include <platform/CString.h>
#include <platform/Geometry.h>
#include <platform/ui/Gdi.h>
#include <platform/ui/Picture.h>

#include <map>
#include <memory>

class CSkinImage {
public:
    CSkinImage();
    virtual ~CSkinImage();
    CSkinImage(const CSkinImage&) = delete;
    CSkinImage& operator=(const CSkinImage&) = delete;

    // By the last three letters of the path, any case: "BMP" (1, even when the
    // file cannot be read), "PNG" and "JPG" (1 when decoded), anything else 0.
    int LoadImageW(CString path);
    // The bitmap; a PNG's is made from the decoded picture on the first call.
    HBITMAP GetImageHandle();
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }

    int BitBlt(HDC dc, int x, int y, int cx, int cy, int xSrc, int ySrc);
    int BitBlt(HDC dc, int x, int y);
    int TransparentBlt(HDC dc, int x, int y, int cx, int cy, int xSrc, int ySrc);
    int TransparentBlt(HDC dc, int x, int y);
    int StretchBlt(HDC dc, int x, int y, int cx, int cy, int xSrc, int ySrc, int cxSrc, int cySrc);
    // Three slices: both ends keep their widths (key colour left out), the middle stretches.
    int StretchBltEx(HDC dc, CRect dest, int leftWidth, int rightWidth);
    // The decoded picture only (a BMP that loaded as a bitmap has none): 0 without one.
    int Draw(HDC dc, int x, int y);
    int Draw(HDC dc, CRect dest);
    // margins holds four widths: left, top, right and bottom.
    int Draw9grid(HDC dc, CRect dest, CRect margins);
    int Draw9gridTransparent(HDC dc, CRect dest, CRect margins);

private:
    void Release();
    // Takes the size from the bitmap (zero without one).
    void SizeFromBitmap();

    CString m_strFile;
    platform::ui::Picture m_image;
    HBITMAP m_hBitmap = nullptr;
    int m_nWidth = 0;
    int m_nHeight = 0;
};

// The cache is keyed by the name exactly as spelled (case matters). A file that
// failed to load stays cached empty until it is removed. User-interface thread only.
class CSkinImageMgr {
public:
    virtual ~CSkinImageMgr();
    CSkinImageMgr(const CSkinImageMgr&) = delete;
    CSkinImageMgr& operator=(const CSkinImageMgr&) = delete;

    static CSkinImageMgr* GetInstance();
    static void DestroyInstance();

    // name begins with a backslash and is taken below the program's folder. Never null.
    CSkinImage* GetImage(CString name);
    HBITMAP GetItemHandle(CString name);
    int RemoveItem(CString name);
    int RemoveAll();

    static CSkinImageMgr* hInstance;

private:
    CSkinImageMgr();
    CSkinImage* Find(const CString& name);

    std::map<CString, std::unique_ptr<CSkinImage>> m_mapImages;
    CString m_strFolder;
};
