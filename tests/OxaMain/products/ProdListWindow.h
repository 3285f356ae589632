#pragma once
// The product list's own window (dialog 151 with its template, bindings and
// message map) under a top-level owner, as the main window's tab holds it.
// Every suite of the room opens the screen through this; they differ only in
// the screen object (a subclass that opens handlers to the test).
#include "GuiWait.h"

#include "client/LocalService.h"
#include "products/ProdListDlg.h"

#include <platform/Paths.h>
#include <platform/afxwin.h>

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>

namespace oxa::test {

class ProdListWindow {
  public:
    ProdListWindow() = default;
    ProdListWindow(const ProdListWindow&) = delete;
    ProdListWindow& operator=(const ProdListWindow&) = delete;
    ~ProdListWindow() { Close(); }

    // Creates the screen's window in an owner of that size and shows it.
    bool Open(CProdListDlg& screen, int cx = 1000, int cy = 700)
    {
        LinkSkinIntoWorkFolder();
        if (!m_owner)
            m_owner = CreateWindowExW(0, u"#32770", u"products", WS_POPUP | WS_VISIBLE, 0, 0, cx, cy, nullptr,
                                      nullptr, nullptr, nullptr);
        if (!m_owner || !screen.Create(CProdListDlg::IDD, CWnd::FromHandle(m_owner)))
            return false;
        m_pScreen = &screen;
        screen.MoveWindow(0, 0, cx, cy);
        screen.ShowWindow(SW_SHOW);
        Settle();
        return true;
    }
    // The edit panel laid out, as a product opened in it shows it.
    static void ShowPanel(CProdListDlg& screen)
    {
        screen.m_bEditPanelRequested = TRUE;
        screen.LayoutControls();
        Settle();
    }
    // Destroys the screen's window (its drop-downs with it), then the owner.
    void Close()
    {
        CloseScreen();
        if (m_owner && ::IsWindow(m_owner))
            DestroyWindow(m_owner);
        m_owner = nullptr;
        Settle();
    }
    // Destroys the screen's window only: the owner takes the next one.
    void CloseScreen()
    {
        if (m_pScreen && m_pScreen->GetSafeHwnd())
            m_pScreen->DestroyWindow();
        m_pScreen = nullptr;
    }
    HWND Owner() const { return m_owner; }

    static CString Text(const CWnd& wnd)
    {
        CString text;
        wnd.GetWindowText(text);
        return text;
    }
    static int FocusId()
    {
        const HWND focus = ::GetFocus();
        return focus ? ::GetDlgCtrlID(focus) : 0;
    }

    // The screen takes its pictures from "<work folder>\Skin2"; a test's work
    // folder gets the generated one that lies beside the test program.
    static void LinkSkinIntoWorkFolder()
    {
        namespace fs = std::filesystem;
        const fs::path skin = fs::path(QCoreApplication::applicationDirPath().toStdString()) / "Skin2";
        const fs::path link = fs::path(platform::NativePath(g_strWorkPath)) / "Skin2";
        std::error_code error;
        if (g_strWorkPath.IsEmpty() || fs::exists(link, error) || !fs::exists(skin, error))
            return;
        fs::create_directory_symlink(fs::canonical(skin, error), link, error);
    }

  private:
    HWND m_owner = nullptr;
    CProdListDlg* m_pScreen = nullptr;
};

} // namespace oxa::test
