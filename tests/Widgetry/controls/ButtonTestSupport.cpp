/*
 * Gives the button tests a parent window that records what its children send, picture files of
 * known colours, and ways to move the cursor, repaint and read pixels. Messages reach ParentWindow
 * through its message map and OnCommand, which fill public members that a test reads afterwards.
 * Solid pictures of both folder classes go through one cell writer. A test changes the state,
 * repaints and only then reads a pixel, since a read sees just what has been painted.
 */
#include "ButtonTestSupport.h"

#include <Widgetry/SkinBtn.h>
#include <Widgetry/SkinButton.h>
#include <Widgetry/VantorWTS.h>

#include <platform/GuiThread.h>
#include <platform/QtText.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QUuid>

namespace buttontest {
namespace {

QColor ToQColor(COLORREF c)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// Cell i fills the columns from i * w to i * w + w - 1. Three cells 40 wide give a picture of 120,
// with the second cell at 40 to 79. The result tells whether the file could be saved.
bool WriteCells(const QString& path, const std::vector<COLORREF>& cells, int w, int h)
{
    QImage image(w * static_cast<int>(cells.size()), h, QImage::Format_RGB32);
    for (size_t i = 0; i < cells.size(); ++i)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                image.setPixelColor(static_cast<int>(i) * w + x, y, ToQColor(cells[i]));
    return image.save(path);
}

} // namespace

BEGIN_MESSAGE_MAP(ParentWindow, CWnd)
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_SKINBTN_HOVER, &ParentWindow::OnHover)
    ON_MESSAGE(WM_SKINBTN_LEAVE, &ParentWindow::OnLeave)
    ON_MESSAGE(WM_SKINBUTTON_LEAVE, &ParentWindow::OnMouseLeft)
    ON_MESSAGE(WM_SKINBUTTON_PAINTBACK, &ParentWindow::OnPaintBack)
END_MESSAGE_MAP()

ParentWindow::ParentWindow()
{
    // The window is created visible and painted at once, so the known background is there before a
    // test adds its first button.
    CreateEx(0, nullptr, u"parent", WS_POPUP | WS_VISIBLE, 100, 100, 320, 200, nullptr, nullptr);
    UpdateWindow();
}

// For a child window the menu argument carries the control id, which comes back in the low word of
// WM_COMMAND. The corners are turned into a size: {30, 20, 130, 50} gives 100 x 30.
HWND ParentWindow::AddButton(int id, const RECT& rect, const char16_t* text, DWORD style)
{
    HWND button = ::CreateWindowExW(0, u"BUTTON", text, WS_CHILD | WS_VISIBLE | style, rect.left, rect.top,
                                    rect.right - rect.left, rect.bottom - rect.top, m_hWnd,
                                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    return button;
}

int ParentWindow::CountNotes(UINT msg) const
{
    int n = 0;
    for (const Note& note : notes)
        n += note.msg == msg ? 1 : 0;
    return n;
}

BOOL ParentWindow::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED) {
        clicks.push_back(id);
        // An empty std::function throws when called, so a test that sets no callback must skip
        // this.
        if (onClick)
            onClick(id);
    } else if (HIWORD(wParam) == BN_DOUBLECLICKED) {
        doubleClicks.push_back(id);
    }
    return CWnd::OnCommand(wParam, lParam);
}

BOOL ParentWindow::OnEraseBkgnd(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(&client, kParentColor);
    // TRUE reports the background as erased, so it is not erased again over this colour.
    return TRUE;
}

LRESULT ParentWindow::OnHover(WPARAM wParam, LPARAM)
{
    notes.push_back({WM_SKINBTN_HOVER, wParam});
    return 0;
}

LRESULT ParentWindow::OnLeave(WPARAM wParam, LPARAM)
{
    notes.push_back({WM_SKINBTN_LEAVE, wParam});
    return 0;
}

LRESULT ParentWindow::OnMouseLeft(WPARAM wParam, LPARAM)
{
    notes.push_back({WM_SKINBUTTON_LEAVE, wParam});
    return 0;
}

// The request is counted and its window and rectangle are copied even when answerBackground is
// off. In that case the DC stays untouched and 0 is returned; 1 means it was filled.
LRESULT ParentWindow::OnPaintBack(WPARAM wParam, LPARAM)
{
    ++backgroundRequests;
    const auto* background = reinterpret_cast<const SkinButtonBackground*>(wParam);
    lastBackgroundWindow = background->hWnd;
    lastBackgroundRect = background->rc;
    if (!answerBackground)
        return 0;
    HBRUSH brush = ::CreateSolidBrush(kParentColor);
    ::FillRect(background->hDC, &background->rc, brush);
    ::DeleteObject(brush);
    return 1;
}

CString PictureFiles::Solid(const QString& name, COLORREF color, int w, int h)
{
    return Strip(name, {color}, w, h);
}

CString PictureFiles::Strip(const QString& name, const std::vector<COLORREF>& cells, int w, int h)
{
    const QString path = m_dir.filePath(name);
    WriteCells(path, cells, w, h);
    return FromQString(path);
}

CString PictureFiles::Image(const QString& name, const QImage& image)
{
    const QString path = m_dir.filePath(name);
    image.save(path);
    return FromQString(path);
}

// Only builds the path and writes nothing, which gives a test a file that cannot be loaded as long
// as the name was not used before.
CString PictureFiles::Missing(const QString& name) const
{
    return FromQString(m_dir.filePath(name));
}

// The unique id keeps folders of different objects apart. The path is set in the body because
// m_path is declared before m_folder and would otherwise be initialised before the name it needs.
SkinFolder::SkinFolder() : m_folder(QStringLiteral("buttons-test-") + QUuid::createUuid().toString(QUuid::Id128))
{
    m_path = QDir(QCoreApplication::applicationDirPath()).filePath(m_folder);
    QDir().mkpath(m_path);
}

SkinFolder::~SkinFolder()
{
    QDir(m_path).removeRecursively();
}

CString SkinFolder::Name(const QString& file) const
{
    return FromQString(QStringLiteral("\\") + m_folder + QStringLiteral("\\") + file);
}

CString SkinFolder::Solid(const QString& file, COLORREF color, int w, int h)
{
    WriteCells(QDir(m_path).filePath(file), {color}, w, h);
    return Name(file);
}

COLORREF PixelAt(HWND hwnd, int x, int y)
{
    // This DC covers the client area, so (0, 0) is the window's first client pixel. A point
    // outside the clipping region gives CLR_INVALID.
    HDC dc = ::GetDC(hwnd);
    const COLORREF color = ::GetPixel(dc, x, y);
    ::ReleaseDC(hwnd, dc);
    return color;
}

void RepaintNow(HWND hwnd)
{
    ::InvalidateRect(hwnd, nullptr, TRUE);
    ::UpdateWindow(hwnd);
}

void CursorInto(HWND hwnd)
{
    // The window rectangle is in screen coordinates, the same ones SetCursorPos takes, so the
    // midpoint needs no conversion.
    RECT rect{};
    ::GetWindowRect(hwnd, &rect);
    ::SetCursorPos((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

void CursorAway()
{
    ::SetCursorPos(5, 5);
}

void Pump()
{
    // Work served in one round may queue more, which a later round picks up. The fixed count keeps
    // the call from running forever when work keeps queuing itself.
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::processEvents();
        platform::ServeGuiCalls();
    }
}

} // namespace buttontest
