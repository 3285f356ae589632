// Helpers of the button tests: a parent that paints a known background and
// writes down what its buttons tell it, solid-colour picture files, and pixel
// reads from a window's surface.
#pragma once

#include <platform/afxwin.h>

#include <QColor>
#include <QImage>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <vector>

namespace buttontest {

inline constexpr COLORREF kParentColor = RGB(10, 200, 30);

// A visible top-level window that fills itself (and, when asked with message
// 9053, the button's DC) with kParentColor, and records its children's messages.
class ParentWindow : public CWnd {
public:
    ParentWindow();

    struct Note {
        UINT msg;
        WPARAM wParam;
    };
    std::vector<Note> notes;        // 1132, 1133 and 9055, in order
    std::vector<UINT> clicks;       // ids of BN_CLICKED
    std::vector<UINT> doubleClicks; // ids of BN_DOUBLECLICKED
    int backgroundRequests = 0;     // 9053
    HWND lastBackgroundWindow = nullptr;
    RECT lastBackgroundRect{};
    bool answerBackground = true;

    int CountNotes(UINT msg) const;
    // Called for every BN_CLICKED after it was recorded.
    std::function<void(UINT id)> onClick;

    // A child button of the built-in class, style BS_PUSHBUTTON unless given.
    HWND AddButton(int id, const RECT& rect, const char16_t* text = u"", DWORD style = BS_PUSHBUTTON);

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnHover(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnLeave(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMouseLeft(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPaintBack(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

// Solid-colour pictures written into a temporary folder.
class PictureFiles {
public:
    // A w x h picture of one colour; the format follows the extension (".bmp", ".png").
    CString Solid(const QString& name, COLORREF color, int w = 40, int h = 24);
    // Cells side by side, each w x h in its own colour.
    CString Strip(const QString& name, const std::vector<COLORREF>& cells, int w, int h);
    // Any picture, saved in the format of the extension.
    CString Image(const QString& name, const QImage& image);
    CString Missing(const QString& name) const;
    QString Folder() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

// A folder below the work path (the test program's folder) for the pictures of
// the skin cache, removed again with the object; names as the cache takes them.
class SkinFolder {
public:
    SkinFolder();
    ~SkinFolder();
    // "\<folder>\<file>" for the cache, with the picture written.
    CString Solid(const QString& file, COLORREF color, int w = 60, int h = 30);
    CString Name(const QString& file) const;

private:
    QString m_path;
    QString m_folder;
};

COLORREF PixelAt(HWND hwnd, int x, int y);
// Invalidates with erasing and paints at once.
void RepaintNow(HWND hwnd);
// Moves the cursor onto (or off) the window: the buttons ask where it is.
void CursorInto(HWND hwnd);
void CursorAway();
// Runs posted messages and other queued work.
void Pump();

} // namespace buttontest
