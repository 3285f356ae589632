// MFC's CFileFind over FindFirstFile/FindNextFile: the entry found is kept
// apart from the one looked ahead, so FindNextFile can tell the last one.
#include <platform/FileFind.h>
#include <platform/Paths.h>

#include <vector>

namespace {

// The full form of a folder text: the current folder in front of a relative
// one, "." and ".." worked out, separators single backslashes, none at the
// end but for the root itself.
CString FullFolder(const CString& folder)
{
    CString text(folder);
    // A text without a leading separator is relative, and so is an empty one, which therefore
    // becomes the current folder.
    if (text.IsEmpty() || (text[0] != u'\\' && text[0] != u'/')) {
        char16_t current[4096];
        const DWORD n = GetCurrentDirectoryW(4096, current);
        // A result of 4096 or more means the folder did not fit the buffer; its content is then
        // not used and the text is anchored at the root.
        text = (n > 0 && n < 4096 ? CString(current) : CString()) + u"\\" + text;
    }
    std::vector<CString> parts;
    int start = 0;
    text.Replace(u'/', u'\\');
    for (CString part = text.Tokenize(u"\\", start); start >= 0; part = text.Tokenize(u"\\", start)) {
        // ".." drops the part collected before it and has no effect at the root. "\a\.\b\..\c"
        // collects a, then b, drops b, adds c and ends as "\a\c".
        if (part == u"..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (part != u".") {
            parts.push_back(part);
        }
    }
    CString full;
    for (const CString& part : parts)
        full += u"\\" + part;
    return full.IsEmpty() ? CString(u"\\") : full;
}

} // namespace

CFileFind::CFileFind() = default;

CFileFind::~CFileFind() { Close(); }

// Returns the object to its unsearched state, which lets FindFile reuse it and the destructor run
// after an explicit Close.
void CFileFind::Close()
{
    if (m_find != INVALID_HANDLE_VALUE)
        ::FindClose(m_find);
    m_find = INVALID_HANDLE_VALUE;
    m_found.reset();
    m_next.reset();
    m_root.Empty();
}

// The first match is only stored as the look-ahead entry. FindNextFile has to be called once
// before the getters have anything to report.
BOOL CFileFind::FindFile(LPCTSTR name, DWORD)
{
    Close();
    const CString pattern = name && *name ? CString(name) : CString(u"*.*");
    m_next = std::make_unique<WIN32_FIND_DATAW>();
    m_find = ::FindFirstFileW(pattern, m_next.get());
    if (m_find == INVALID_HANDLE_VALUE) {
        m_next.reset();
        return FALSE;
    }
    const int cut = std::max(pattern.ReverseFind(u'\\'), pattern.ReverseFind(u'/'));
    // For "\*.txt" cut is 0, and one character is kept so that the folder is the root; an empty
    // text would mean the current folder.
    m_root = FullFolder(cut < 0 ? CString() : pattern.Left(cut == 0 ? 1 : cut));
    return TRUE;
}

// FALSE on the last match still leaves that match readable. With matches A and B, the first call
// presents A and returns TRUE, the second presents B and returns FALSE, and a third returns FALSE
// with B still in place.
BOOL CFileFind::FindNextFile()
{
    if (!m_next) {
        SetLastError(ERROR_NO_MORE_FILES);
        return FALSE;
    }
    // The look-ahead entry becomes the current one before the next lookup, so a failed lookup
    // cannot lose it.
    m_found = std::move(m_next);
    m_next = std::make_unique<WIN32_FIND_DATAW>();
    if (!::FindNextFileW(m_find, m_next.get())) {
        m_next.reset();
        return FALSE;
    }
    return TRUE;
}

CString CFileFind::GetRoot() const { return m_root; }

CString CFileFind::GetFileName() const { return m_found ? CString(m_found->cFileName) : CString(); }

CString CFileFind::GetFilePath() const
{
    if (!m_found)
        return CString();
    // Only the root ends in a backslash, so this check keeps root entries from getting two.
    return (m_root.Right(1) == u"\\" ? m_root : m_root + u"\\") + m_found->cFileName;
}

// Cuts at the last dot only: "a.tar.gz" gives "a.tar", and a name whose only dot comes first gives
// an empty title.
CString CFileFind::GetFileTitle() const
{
    const CString name = GetFileName();
    const int dot = name.ReverseFind(u'.');
    return dot < 0 ? name : name.Left(dot);
}

// Joins the two 32-bit halves; a high part of 1 and a low part of 5 give 4294967301. The widening
// must come before the shift.
ULONGLONG CFileFind::GetLength() const
{
    return m_found ? (static_cast<ULONGLONG>(m_found->nFileSizeHigh) << 32) | m_found->nFileSizeLow : 0;
}

BOOL CFileFind::GetLastWriteTime(platform::FileTime& time) const
{
    if (!m_found)
        return FALSE;
    time = m_found->ftLastWriteTime;
    return TRUE;
}

// One shared bit is enough for a match. A mask of 0 matches nothing, and neither does an object
// without a current entry.
BOOL CFileFind::MatchesMask(DWORD mask) const { return m_found && (m_found->dwFileAttributes & mask) != 0; }

BOOL CFileFind::IsDots() const
{
    const CString name = GetFileName();
    return m_found && (name == u"." || name == u"..");
}
