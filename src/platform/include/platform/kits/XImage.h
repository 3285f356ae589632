// The imaging library's image, as the skins and picture screens use it: a
// picture decoded from a file by the one type the caller names (no guessing
// from the content) or taken from a bitmap, drawn onto a DC, turned into a
// bitmap or saved. Copies are independent.
#pragma once

#include <platform/CString.h>
#include <platform/Types.h>
#include <platform/ui/GdiTypes.h>
#include <platform/ui/Picture.h>

enum ENUM_CXIMAGE_FORMATS : DWORD {
    CXIMAGE_FORMAT_UNKNOWN = 0,
    CXIMAGE_FORMAT_BMP = 1,
    CXIMAGE_FORMAT_GIF = 2,
    CXIMAGE_FORMAT_JPG = 3,
    CXIMAGE_FORMAT_PNG = 4,
};

class CxImage {
public:
    CxImage() = default;

    // Decodes the file as that type only; a failure leaves the image empty.
    bool Load(const CString& path, DWORD type);
    // A copy of the bitmap's pixels, opaque; a failure leaves the image empty.
    bool CreateFromHBITMAP(HBITMAP bitmap);
    void Destroy();

    bool IsValid() const { return m_picture.IsValid(); }
    DWORD GetWidth() const;
    DWORD GetHeight() const;
    // The type it was loaded as; CXIMAGE_FORMAT_UNKNOWN when empty.
    DWORD GetType() const { return m_type; }

    bool Draw(HDC dc, int x, int y) const;      // natural size
    bool Draw(HDC dc, const RECT& dest) const;  // stretched into dest
    // A new bitmap owned by the caller; null when empty.
    HBITMAP MakeBitmap(HDC compatible = nullptr) const;
    // Writes the file as BMP, JPEG or PNG, replacing it only once written whole;
    // false for another type, an empty image or a file that cannot be written.
    bool Save(const CString& path, DWORD type) const;
    // The JPEG quality Save uses, 1 to 100 (90 at first).
    void SetJpegQuality(BYTE quality) { m_jpegQuality = quality < 1 ? 1 : (quality > 100 ? 100 : quality); }
    BYTE GetJpegQuality() const { return m_jpegQuality; }
    const platform::ui::Picture& GetPicture() const { return m_picture; }

private:
    platform::ui::Picture m_picture;
    DWORD m_type = CXIMAGE_FORMAT_UNKNOWN;
    BYTE m_jpegQuality = 90;
};
