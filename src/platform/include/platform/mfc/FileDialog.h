// CFileDialog: the open and save forms over Qt's own (non-native) file dialog.
//
// The filter is MFC's "名称|模式;模式|...||" text (kept in m_ofn.lpstrFilter as
// "\0"-separated pairs, as a caller may also set it); m_ofn.lpstrTitle,
// lpstrInitialDir, nFilterIndex (1-based, answered back) and Flags are read at
// DoModal. A chosen name without an extension gets the default one. Paths come
// back in the program's "\" form. DoModal answers IDOK or IDCANCEL.
//
// Headless tests answer the dialog through a hook: while one is set, DoModal
// calls it (on the calling thread) instead of showing anything. The hook stands
// for the whole dialog, its questions included; an answer that breaks
// OFN_FILEMUSTEXIST or OFN_PATHMUSTEXIST counts as cancel.
#pragma once

#include <platform/CString.h>
#include <platform/mfc/Dialog.h>

#include <functional>
#include <optional>
#include <vector>

inline constexpr DWORD OFN_READONLY = 0x00000001;
inline constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
inline constexpr DWORD OFN_HIDEREADONLY = 0x00000004; // there is never a read-only box
inline constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;  // the current folder never changes
inline constexpr DWORD OFN_SHOWHELP = 0x00000010;
inline constexpr DWORD OFN_NOVALIDATE = 0x00000100;
inline constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
inline constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
inline constexpr DWORD OFN_CREATEPROMPT = 0x00002000;
inline constexpr DWORD OFN_NOREADONLYRETURN = 0x00008000;
inline constexpr DWORD OFN_NOTESTFILECREATE = 0x00010000;
inline constexpr DWORD OFN_EXPLORER = 0x00080000;
inline constexpr DWORD OFN_NODEREFERENCELINKS = 0x00100000;
inline constexpr DWORD OFN_LONGNAMES = 0x00200000;
inline constexpr DWORD OFN_ENABLESIZING = 0x00800000;
inline constexpr DWORD OFN_DONTADDTORECENT = 0x02000000;
inline constexpr DWORD OFN_FORCESHOWHIDDEN = 0x10000000;

struct OPENFILENAME {
    DWORD lStructSize = sizeof(OPENFILENAME);
    HWND hwndOwner = nullptr;
    LPCTSTR lpstrFilter = nullptr; // "name\0patterns\0...\0\0"
    DWORD nFilterIndex = 1;
    LPTSTR lpstrFile = nullptr; // in: the default name; out: the chosen path
    DWORD nMaxFile = 0;
    LPCTSTR lpstrInitialDir = nullptr;
    LPCTSTR lpstrTitle = nullptr;
    DWORD Flags = 0;
    LPCTSTR lpstrDefExt = nullptr;
};

namespace platform {

// One entry of a filter: its shown name and its patterns ("*.bmp", "*.ico").
struct FileFilter {
    CString name;
    std::vector<CString> patterns;
};
// "图形文件(*.bmp;*.ico)|*.bmp;*.ico|所有文件(*.*)|*.*||": the pairs in order; a
// name without its pattern text is dropped, blanks around patterns are too.
std::vector<FileFilter> ParseFileFilter(const CString& mfcFilter);

// What the dialog would show, handed to the hook.
struct FileDialogRequest {
    bool open = true;
    CString title;
    CString fileName; // the default name as given
    CString initialDir;
    CString defaultExt; // without "*." or "."
    std::vector<FileFilter> filters;
    int filterIndex = 1;
    DWORD flags = 0;
    bool folder = false; // the folder browser: a folder is chosen, there are no filters
};
// A path (either separator) or nullopt for cancel; *filterIndex may be changed.
using FileDialogHook = std::function<std::optional<CString>(const FileDialogRequest&, int* filterIndex)>;
// An empty hook shows the real dialog again.
void SetFileDialogHook(FileDialogHook hook);

// The system folder browser (the new style, with an edit box for the path),
// owned by pOwner: the chosen existing folder in the program's "\" form, nullopt
// for cancel. The file dialog's hook answers it too (request.folder set).
std::optional<CString> BrowseForFolder(CWnd* pOwner, const CString& title);

} // namespace platform

class CFileDialog : public CDialog {
    DECLARE_DYNAMIC(CFileDialog)
  public:
    explicit CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr, LPCTSTR lpszFileName = nullptr,
                         DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = nullptr,
                         CWnd* pParentWnd = nullptr, DWORD dwSize = 0, BOOL bVistaStyle = TRUE);

    INT_PTR DoModal() override;

    CString GetPathName() const;  // the full path
    CString GetFileName() const;  // name and extension
    CString GetFileExt() const;   // without the dot
    CString GetFileTitle() const; // name without extension
    CString GetFolderPath() const;

    OPENFILENAME m_ofn;

  private:
    platform::FileDialogRequest Request() const;
    std::optional<CString> AskHere(const platform::FileDialogRequest& request, int* filterIndex);
    bool Acceptable(const CString& path) const;

    BOOL m_bOpenFileDialog;
    std::u16string m_strFilter; // '|' turned into '\0'
    std::u16string m_strDefExt;
    std::u16string m_szFileName; // the buffer behind m_ofn.lpstrFile
    CString m_strPathName;
};
