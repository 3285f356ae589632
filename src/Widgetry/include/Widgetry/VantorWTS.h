// The utility object: work path, files, text conversions, codecs, AES,
// HTTP requests and file transfers, money words and time helpers.
#pragma once

#include <platform/CString.h>
#include <platform/Types.h>
#include <platform/afxgdi.h>
#include <platform/ui/Picture.h>

class CTime;
class CDownLoadTask;

class CVantorWTS {
public:
    CVantorWTS();
    virtual ~CVantorWTS();
    CVantorWTS(const CVantorWTS&) = delete;
    CVantorWTS& operator=(const CVantorWTS&) = delete;

    // Work path, files and system information
    CString GetWorkPath(int flag = 0);
    bool FileIsExist(CString path);
    int ReadDataFromFile(const char16_t* path, char* buffer, long length, int offset);
    int WriteDataToFile(const char* path, char* data, long length, const char* mode, int offset);
    int WriteU8DataToFile(CString path, CString text);
    void DeleteFileReadOnly(CString path);
    CString GetAppVersionInfo(const char16_t* file);
    CString CreateUserGUID(CString suffix);
    int GetOSInfo(CString& name, CString& details);
    int OpenUrl(CString url);
    void ReleseEmptyTag(CString& text);

    // Text conversions and string tests
    int GetStringLength(const char16_t* text);
    int IsDigitalOrAscString(const char16_t* text);
    int IsDigitalOrAscStringEx(const char16_t* text);
    CString AnsiStringToUnicodeString(const char* bytes);
    void UnicodeStringToAnsiString(const char16_t* text, char* out);
    CStringA UnicodeStringToUtf8String(CString text, int unused);
    CString UnicodeStringToUtf8String(const char16_t* text);
    CString Utf8StringToUnicodeString(CString text);
    CString Utf8StringToUnicodeString(const char* bytes);
    void CharStr2HexStr(const unsigned char* hex, unsigned char* out, int count);
    void HexStr2CharStr(const unsigned char* bytes, unsigned char* out, int count);
    int char2num(char ch);
    unsigned utf8_decode(const char* bytes, unsigned* pos);
    void UnicodeToGB2312(const char16_t* in, char* out);
    void Gb2312ToUnicode(const char* in, char16_t* out);

    // URL and Base64 coding
    CString EncodeUrl(const char* bytes);
    CString EncodeURL(CString text);
    CStringA UrlEncode(const char* bytes);
    CStringA UrlDecode(const char* bytes);
    CString URLDecode(const char16_t* text);
    CString URLEncode(CString text);
    CString EncodeBase64(const char16_t* text, int byteCount);
    CString DecodeBase64(const char16_t* text, int charCount);

    // AES text encryption
    CString AESEncryption(CString plain, CString key, CString iv, int urlEncode);
    CString AESDecryption(CString cipher, CString key, CString iv);

    // HTTP client helpers
    int PostRequestAndGetResponse(const char16_t* host, const char16_t* object, CString body, int bodyLength,
                                  CString& reply, int tls, int port);
    int PostRequestAndGetResponse(const char16_t* host, const char16_t* object, CString body, int bodyLength,
                                  CString& reply);
    int PostRequestAndGetResponseUtf8(const char16_t* host, const char16_t* object, CString body, int bodyLength,
                                      CString& reply, int tls, int port, int plain);
    int HttpsPostAndGetResponse(const char16_t* host, int port, const char16_t* object, CString body,
                                int bodyLength, CString& reply);
    int HttpGetResponse(CString host, CString object, CString& reply, CString cookie);
    CString HttpPostAndRespone(CString url, int codePage);
    CString HttpPostAndResponeAsync(CString url, int codePage, DWORD timeoutMs);
    CString GetHtmlValueByName(const char16_t* html, const char16_t* anchor, const char16_t* key);

    // Amounts in capital words and time helpers
    CString Double2RMB(double amount);
    CString GetDateTimeFromSecond(unsigned seconds);
    unsigned GetSecondTime(CTime time);
    CString AnaylseMotor(CString text);

    // File download and upload
    int HttpDownLoadFile(CString url, CString localPath);
    int HttpDownLoadFile(CString url, CString localPath, CDownLoadTask* task);
    int HttpUpLoadFile(CString server, int port, CString object, CString localPath);
    int HttpUpLoadFile(const char16_t* url, const char16_t* localPath, CString& reply, CString fileName);

    // Bitmap drawing and window regions. Bitmaps returned by the load and copy
    // operations belong to the caller (DeleteObject).
    HBITMAP LoadImageFile(const char16_t* path);
    HBITMAP LoadImageFile(CDC* dc, const char16_t* path);
    // The format is guessed from the file's first bytes; empty when it fails.
    platform::ui::Picture LoadAnyTypePicture(CString path, int fullPath);
    void GetBitmapSize(HBITMAP bitmap, CSize& size);
    COLORREF GetBitmapColor(HBITMAP bitmap, int x, int y);
    void DrawBitmap(CDC* dc, HBITMAP bitmap, CRect rect, COLORREF transparent, int alpha);
    void StretchBitmapH(CDC* dc, HBITMAP bitmap, CRect rect, COLORREF transparent, int alpha, int endWidth);
    void StretchBitmapV(CDC* dc, HBITMAP bitmap, CRect rect, COLORREF transparent, int alpha, int endHeight);
    // margins carries four widths; drawCentre 0 draws a full-width band instead of the centre.
    int Draw9grid(HBITMAP bitmap, HDC dc, CRect dest, CRect margins, int drawCentre);
    void StretchBitmap(CDC* dc, int x, int y, int cx, int cy, CBitmap* bitmap);
    void StretchBitmap(CDC* dc, int x, int y, int cx, int cy, CBitmap* bitmap, int xSrc, int ySrc, int cxSrc,
                       int cySrc);
    void DrawIconW(CDC* dc, HICON icon, int x, int y, int size);
    void DrawGradientRect(HDC dc, int vertical, const RECT& rect, COLORREF from, COLORREF to);
    COLORREF AlphaPixel(COLORREF back, COLORREF front, BYTE alpha);
    HBITMAP CopyDCToBitmap(HDC dc, RECT* rect);
    HBITMAP GetBackBitmap(HWND window);
    HBITMAP GetBackBitmap(HWND window, CRect rect);
    HBITMAP GetBackBitmapW(HWND window);
    // 0 when written, 1 when the file cannot be created. path is in the ANSI code page.
    int SaveHBitmapToFile(HBITMAP bitmap, const char* path);
    // cornerSize 0 or less means 36.
    void ChangeWindowRgn(HWND window, CDC* dc, COLORREF key, int cornerSize);
    void ChangeWindowRgnByPixel(HWND window, CDC* dc, int ellipseWidth, int ellipseHeight);
    // Toggles WS_EX_LAYERED; our windows take no layer opacity or key colour, so
    // alpha and key change nothing. Always 1.
    int SetAplha(HWND window, UINT alpha, COLORREF key, int flags);
    // No animation here: the window is hidden (AW_HIDE) or shown at once; 1, or 0 for a bad window.
    int ShowWindowAnimate(HWND window, DWORD time, DWORD flags);
    int FindChildPoupWindow(HWND window);
    void MoveChildWindow(HWND window, int dx, int dy);
    void ShowChildWindow(HWND window);
    void SetDrawMode(HWND window, CDC* dc);

    // State of the asynchronous fetch, written by its status callback.
    HANDLE m_hEvent = nullptr;
    void* m_hRequest = nullptr;

private:
    CString m_strWorkPath;
};
