// The file dialog: MFC's filter text and flags mapped onto QFileDialog in its
// own (non-native) form, or onto the test hook while one is set.
#include "../HostAccess.h"
#include "MfcState.h"

#include <platform/CodePage.h>
#include <platform/FileSystem.h>
#include <platform/GuiThread.h>
#include <platform/Paths.h>
#include <platform/mfc/FileDialog.h>

#include <QFileDialog>
#include <QStringList>

#include <algorithm>
#include <mutex>

IMPLEMENT_DYNAMIC(CFileDialog, CDialog)

namespace {

std::mutex g_hookLock;
platform::FileDialogHook g_hook;

// Returns a copy so that the hook runs without g_hookLock held: a hook may then call
// SetFileDialogHook without deadlock, and replacing the hook does not destroy the one running.
platform::FileDialogHook CurrentHook()
{
    std::lock_guard lock(g_hookLock);
    return g_hook;
}

// The pieces of a "\0"-separated list up to its empty piece (or its end).
std::vector<CString> NulPieces(LPCTSTR list)
{
    std::vector<CString> pieces;
    if (list == nullptr)
        return pieces;
    // Each step skips a piece and its NUL, so the list has to end in two NULs; "a\0b\0\0" gives a
    // and b.
    for (const char16_t* p = list; *p != u'\0'; p += std::char_traits<char16_t>::length(p) + 1)
        pieces.emplace_back(p);
    return pieces;
}

// Takes the pieces two by two, label then patterns; a last label without patterns is dropped. The
// pieces "Data" and "*.db; *.bak" make one filter with the patterns *.db and *.bak.
std::vector<platform::FileFilter> FiltersOfPairs(const std::vector<CString>& pieces)
{
    std::vector<platform::FileFilter> filters;
    for (std::size_t i = 0; i + 1 < pieces.size(); i += 2) {
        platform::FileFilter filter{pieces[i], {}};
        CString rest = pieces[i + 1];
        int start = 0;
        // Tokenize turns start negative once no token is left, which ends the loop.
        for (CString pattern = rest.Tokenize(u";", start); start >= 0; pattern = rest.Tokenize(u";", start)) {
            pattern.Trim();
            if (!pattern.IsEmpty())
                filter.patterns.push_back(pattern);
        }
        filters.push_back(filter);
    }
    return filters;
}

// "*.db", ".db" and "db" all name the extension db.
std::u16string BareExtension(LPCTSTR ext)
{
    std::u16string bare = ext ? ext : u"";
    // Only leading stars and dots go: "*.tar.gz" gives "tar.gz", while "*.*" has nothing else and
    // gives an empty extension, as null does.
    const auto first = bare.find_first_not_of(u"*.");
    return first == std::u16string::npos ? std::u16string() : bare.substr(first);
}

int LastSeparator(const CString& path)
{
    // ReverseFind gives -1 for a missing character, so the later separator of either kind wins,
    // and -1 means there is none.
    return std::max(path.ReverseFind(u'\\'), path.ReverseFind(u'/'));
}

CString NameOf(const CString& path)
{
    // Without a separator this is Mid(0), the whole text; a path ending in a separator gives an
    // empty name.
    return path.Mid(LastSeparator(path) + 1);
}

QString ToQt(const CString& text)
{
    return QString::fromStdU16String(text.str());
}

QString NativeQt(const CString& path)
{
    return QString::fromStdString(platform::NativePath(path));
}

// MFC's "*.*" is every file; Qt's would need a dot in the name.
QString QtNameFilter(const platform::FileFilter& filter)
{
    QStringList patterns;
    for (const CString& pattern : filter.patterns)
        patterns << (pattern == u"*.*" ? QStringLiteral("*") : ToQt(pattern));
    // Builds Qt's form, such as "Data (*.db *.bak)", with the patterns in parentheses and spaces
    // between them.
    return ToQt(filter.name) + QStringLiteral(" (") + patterns.join(u' ') + QStringLiteral(")");
}

} // namespace

namespace platform {

std::vector<FileFilter> ParseFileFilter(const CString& mfcFilter)
{
    std::u16string list = mfcFilter.str();
    std::replace(list.begin(), list.end(), u'|', u'\0');
    // Two NULs close the list even when the text lacks MFC's final "||": "Data|*.db" becomes
    // "Data\0*.db\0\0".
    list.push_back(u'\0');
    list.push_back(u'\0');
    return FiltersOfPairs(NulPieces(list.c_str()));
}

void SetFileDialogHook(FileDialogHook hook)
{
    std::lock_guard lock(g_hookLock);
    g_hook = std::move(hook);
}

// Cancelling, an empty answer and a path that is not an existing folder all come back as nullopt.
std::optional<CString> BrowseForFolder(CWnd* pOwner, const CString& title)
{
    FileDialogRequest request;
    request.title = title;
    request.folder = true;
    std::optional<CString> answer;
    // Only there for the hook's signature; a folder request has no filters and the value is not
    // read again.
    int filterIndex = 1;
    if (const FileDialogHook hook = CurrentHook()) {
        answer = hook(request, &filterIndex);
    } else {
        // The lambda writes answer by reference, so the code below relies on SendToGuiThread
        // returning only after it has run.
        SendToGuiThread([&] {
            QFileDialog dialog(ui::WidgetOfWindow(mfc::ModalOwner(pOwner)));
            dialog.setOption(QFileDialog::DontUseNativeDialog);
            dialog.setOption(QFileDialog::ShowDirsOnly);
            dialog.setWindowModality(Qt::ApplicationModal);
            dialog.setWindowTitle(ToQt(title));
            dialog.setFileMode(QFileDialog::Directory);
            if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
                answer = CString(dialog.selectedFiles().constFirst().toStdU16String());
        });
    }
    if (!answer || answer->IsEmpty())
        return std::nullopt;
    CString path = FromNativePath(NativePath(*answer));
    // Stops at one character, so that the root "\" is not trimmed away to nothing.
    while (path.GetLength() > 1 && path.Right(1) == u"\\")
        path = path.Left(path.GetLength() - 1);
    const DWORD attributes = ::GetFileAttributes(path);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
        return std::nullopt;
    return path;
}

} // namespace platform

// m_ofn receives pointers into this object's own strings, so m_strFilter, m_szFileName and
// m_strDefExt must not be reassigned or resized while m_ofn still points at them.
CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                         LPCTSTR lpszFilter, CWnd* pParentWnd, DWORD /*dwSize*/, BOOL /*bVistaStyle*/)
    : m_bOpenFileDialog(bOpenFileDialog), m_strDefExt(BareExtension(lpszDefExt))
{
    m_pParentWnd = pParentWnd;
    if (lpszFilter != nullptr) {
        m_strFilter = lpszFilter;
        std::replace(m_strFilter.begin(), m_strFilter.end(), u'|', u'\0');
        m_strFilter.append(2, u'\0');
    }
    m_szFileName.assign(lpszFileName ? lpszFileName : u"");
    // Leaves room for a chosen path longer than the default name: at least 4 * MAX_PATH
    // characters, or the name's length plus its NUL if that is more.
    m_szFileName.resize(std::max<std::size_t>(m_szFileName.size() + 1, 4 * MAX_PATH), u'\0');
    m_ofn.lpstrFilter = lpszFilter ? m_strFilter.c_str() : nullptr;
    m_ofn.lpstrFile = m_szFileName.data();
    m_ofn.nMaxFile = static_cast<DWORD>(m_szFileName.size());
    m_ofn.lpstrDefExt = m_strDefExt.empty() ? nullptr : m_strDefExt.c_str();
    m_ofn.Flags = dwFlags;
}

// Reads m_ofn and not the constructor's arguments, so what a program changes there before DoModal
// takes effect.
platform::FileDialogRequest CFileDialog::Request() const
{
    platform::FileDialogRequest request;
    request.open = m_bOpenFileDialog != FALSE;
    request.title = m_ofn.lpstrTitle ? CString(m_ofn.lpstrTitle) : CString(request.open ? u"打开" : u"另存为");
    request.fileName = m_ofn.lpstrFile ? CString(m_ofn.lpstrFile) : CString();
    request.initialDir = m_ofn.lpstrInitialDir ? CString(m_ofn.lpstrInitialDir) : CString();
    // Stripped again, because a program may have put its own ".db" into m_ofn after the
    // constructor ran.
    request.defaultExt = CString(BareExtension(m_ofn.lpstrDefExt).c_str());
    request.filters = FiltersOfPairs(NulPieces(m_ofn.lpstrFilter));
    // The index counts from 1; an unset 0 becomes the first filter.
    request.filterIndex = static_cast<int>(std::max<DWORD>(m_ofn.nFilterIndex, 1));
    request.flags = m_ofn.Flags;
    return request;
}

// Shows the Qt dialog and has to run on the GUI thread, where DoModal sends it. filterIndex is
// written only when the user accepts.
std::optional<CString> CFileDialog::AskHere(const platform::FileDialogRequest& request, int* filterIndex)
{
    QFileDialog dialog(platform::ui::WidgetOfWindow(platform::mfc::ModalOwner(m_pParentWnd)));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setWindowTitle(ToQt(request.title));
    dialog.setAcceptMode(request.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    // AnyFile also takes a name that does not exist yet, which saving needs, and opening too
    // unless OFN_FILEMUSTEXIST is set.
    dialog.setFileMode(request.open && (request.flags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile
                                                                           : QFileDialog::AnyFile);
    // Qt asks before overwriting unless told not to, so the option is the reverse of
    // OFN_OVERWRITEPROMPT.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, (request.flags & OFN_OVERWRITEPROMPT) == 0);
    dialog.setDefaultSuffix(ToQt(request.defaultExt));
    QStringList names;
    for (const platform::FileFilter& filter : request.filters)
        names << QtNameFilter(filter);
    if (!names.isEmpty()) {
        dialog.setNameFilters(names);
        // Clamped to 1..n, then made zero-based: with three filters, index 5 selects names[2].
        dialog.selectNameFilter(names.value(std::clamp(request.filterIndex, 1, static_cast<int>(names.size())) - 1));
    }
    // The folder: the one asked for, else the default name's own.
    const int separator = LastSeparator(request.fileName);
    CString folder = request.initialDir;
    // For "\a.db" the separator is at 0 and Left(0) would be empty, so the root is named outright.
    if (folder.IsEmpty() && separator >= 0)
        folder = separator == 0 ? CString(u"\\") : request.fileName.Left(separator);
    if (!folder.IsEmpty())
        dialog.setDirectory(NativeQt(folder));
    // Only the bare name is selected, after setDirectory, so a path in the default name cannot
    // override initialDir.
    const CString name = NameOf(request.fileName);
    if (!name.IsEmpty())
        dialog.selectFile(ToQt(name));

    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    *filterIndex = static_cast<int>(names.indexOf(dialog.selectedNameFilter())) + 1;
    return CString(dialog.selectedFiles().constFirst().toStdU16String());
}

// Holds an answer against the program's flags, whether it came from the hook or from Qt.
bool CFileDialog::Acceptable(const CString& path) const
{
    if (path.IsEmpty() || NameOf(path).IsEmpty())
        return false;
    if ((m_ofn.Flags & OFN_FILEMUSTEXIST) != 0) {
        const DWORD attributes = ::GetFileAttributes(path);
        if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
            return false;
    }
    if ((m_ofn.Flags & OFN_PATHMUSTEXIST) != 0) {
        const int separator = LastSeparator(path);
        const CString folder = separator <= 0 ? CString(u"\\") : path.Left(separator);
        const DWORD attributes = ::GetFileAttributes(folder);
        if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
            return false;
    }
    return true;
}

// Builds the request, asks the hook or Qt, brings the path into shape and checks it. The object
// changes only once all checks have passed, so after IDCANCEL an earlier choice is still there.
INT_PTR CFileDialog::DoModal()
{
    const platform::FileDialogRequest request = Request();
    int filterIndex = request.filterIndex;
    std::optional<CString> answer;
    if (const platform::FileDialogHook hook = CurrentHook())
        answer = hook(request, &filterIndex);
    else
        platform::SendToGuiThread([&] { answer = AskHere(request, &filterIndex); });
    if (!answer || answer->IsEmpty())
        return IDCANCEL;

    // The program's own form: "\" between folders.
    CString path = platform::FromNativePath(platform::NativePath(*answer));
    // Looks at the name alone, so a dot in a folder does not count: "report" becomes "report.db",
    // "report.v2" stays. The test comes before Acceptable, which must see the final name.
    if (!request.defaultExt.IsEmpty() && NameOf(path).Find(u'.') < 0)
        path += u"." + request.defaultExt;
    if (!Acceptable(path))
        return IDCANCEL;

    m_strPathName = path;
    // AskHere gives 0 when the chosen filter is not in its list, as with no filters at all; the
    // old index then stays.
    if (filterIndex >= 1)
        m_ofn.nFilterIndex = static_cast<DWORD>(filterIndex);
    if (m_ofn.lpstrFile != nullptr && m_ofn.nMaxFile > 0) {
        const std::u16string& text = path.str();
        // The buffer may be the program's own and short: the path is cut to nMaxFile - 1
        // characters to leave room for the NUL, while m_strPathName keeps it whole.
        const std::size_t count = std::min<std::size_t>(text.size(), m_ofn.nMaxFile - 1);
        std::copy_n(text.begin(), count, m_ofn.lpstrFile);
        m_ofn.lpstrFile[count] = u'\0';
    }
    return IDOK;
}

CString CFileDialog::GetPathName() const
{
    return m_strPathName;
}

CString CFileDialog::GetFileName() const
{
    return NameOf(m_strPathName);
}

// Takes what follows the last dot, without the dot: "a.tar.gz" gives "gz".
CString CFileDialog::GetFileExt() const
{
    const CString name = GetFileName();
    const int dot = name.ReverseFind(u'.');
    return dot < 0 ? CString() : name.Mid(dot + 1);
}

// The counterpart of GetFileExt: "a.tar.gz" gives "a.tar", and a name without a dot is returned
// whole.
CString CFileDialog::GetFileTitle() const
{
    const CString name = GetFileName();
    const int dot = name.ReverseFind(u'.');
    return dot < 0 ? name : name.Left(dot);
}

// The result has no trailing separator, so a file directly under the root, such as "\a.db", gives
// an empty string.
CString CFileDialog::GetFolderPath() const
{
    const int separator = LastSeparator(m_strPathName);
    return separator < 0 ? CString() : m_strPathName.Left(separator);
}
