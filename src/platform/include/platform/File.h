// MFC's CFile (bytes) and CStdioFile (lines of text). Unlike MFC's, no member
// throws: a failed Open answers FALSE (and fills the exception object when one
// is given), a failed Read answers 0, a failed Write FALSE, a failed Seek -1.
#pragma once

#include <platform/CString.h>
#include <platform/LastError.h>
#include <platform/Types.h>

// What a failed Open reports: m_lOsError is the GetLastError code.
class CFileException {
public:
    enum { none = 0, genericException, fileNotFound, badPath, tooManyOpenFiles, accessDenied,
           invalidFile, removeCurrentDir, directoryFull, badSeek, hardIO, sharingViolation,
           lockViolation, diskFull, endOfFile };
    int m_cause = none;
    LONG m_lOsError = 0;
    CString m_strFileName;
};

class CFile {
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        // Sharing is not enforced: other opens of the file are not refused.
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,  // creates, or empties an existing file unless modeNoTruncate
        modeNoTruncate = 0x2000,
        typeText = 0x4000,  // CStdioFile: CR LF on disk, code page 936 (the default)
        typeBinary = 0x8000,  // CStdioFile: bytes as they are
        typeUtf8 = 0x100000,  // ours: CStdioFile text in UTF-8 (a leading BOM is skipped)
    };
    enum SeekPosition { begin = 0, current = 1, end = 2 };

    static inline const HANDLE hFileNull = INVALID_HANDLE_VALUE;

    CFile() = default;
    // The MFC form that throws on failure; here a failure leaves the file closed.
    CFile(LPCTSTR fileName, UINT openFlags);
    virtual ~CFile();
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // A read-only file opened for writing fails with ERROR_ACCESS_DENIED, as on Windows.
    virtual BOOL Open(LPCTSTR fileName, UINT openFlags, CFileException* error = nullptr);
    virtual void Close();
    void Abort() { Close(); }

    virtual UINT Read(void* buffer, UINT count);
    virtual BOOL Write(const void* buffer, UINT count);
    virtual ULONGLONG Seek(LONGLONG offset, UINT from);
    void SeekToBegin() { Seek(0, begin); }
    ULONGLONG SeekToEnd() { return Seek(0, end); }
    virtual ULONGLONG GetPosition() const;
    virtual ULONGLONG GetLength() const;
    virtual BOOL SetLength(ULONGLONG length);
    virtual BOOL Flush();

    CString GetFilePath() const { return m_path; }
    CString GetFileName() const;
    BOOL IsOpen() const { return m_fd >= 0; }

    HANDLE m_hFile = INVALID_HANDLE_VALUE;  // hFileNull while closed

protected:
    int m_fd = -1;
    UINT m_flags = 0;
    CString m_path;
};

// Lines: ReadString drops the line's "\n" (and a "\r" before it); WriteString
// writes "\n" as "\r\n" in text mode. Text is in code page 936 unless the file
// was opened with typeUtf8.
class CStdioFile : public CFile {
public:
    CStdioFile() = default;
    CStdioFile(LPCTSTR fileName, UINT openFlags) : CFile() { Open(fileName, openFlags); }

    BOOL Open(LPCTSTR fileName, UINT openFlags, CFileException* error = nullptr) override;
    void Close() override;
    // FALSE at the end of the file when nothing was left to read.
    virtual BOOL ReadString(CString& line);
    virtual BOOL WriteString(LPCTSTR text);

    UINT Read(void* buffer, UINT count) override;
    BOOL Write(const void* buffer, UINT count) override;
    ULONGLONG Seek(LONGLONG offset, UINT from) override;
    ULONGLONG GetPosition() const override;
    BOOL SetLength(ULONGLONG length) override;

private:
    bool FillBuffer();
    void DropBuffer();
    UINT TextCodePage() const;

    std::string m_buffer;  // bytes read ahead of the caller
    std::size_t m_used = 0;
};
