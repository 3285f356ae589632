#include "Shots.h"

#include "BoxTour.h"
#include "GalleryDialog.h"
#include "LabelsPage.h"
#include "ListsPage.h"
#include "EditsPage.h"
#include "PopupsPage.h"
#include "Overlay.h"
#include "GridPage.h"
#include "ControlsPage.h"
#include "DesignerPage.h"

// The window core's own map from a window to its widget (exported by the
// platform library, declared only in its internal header).
#include "HostAccess.h"

#include <Widgetry/MessageBox.h>

#include <platform/GuiThread.h>

#include <QCoreApplication>
#include <QDir>
#include <QPixmap>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <thread>

namespace gallery {
namespace {

bool SaveShot(HWND hwnd, const QString& file)
{
    // Pending paints (the skin repaints once after giving the window its region) run first.
    Settle();
    QWidget* widget = platform::ui::WidgetOfWindow(hwnd);
    const bool saved = widget != nullptr && widget->grab().save(file, "PNG");
    if (!saved)
        std::fprintf(stderr, "gallery: could not write %s\n", qPrintable(file));
    return saved;
}

HWND VisibleMessageBox()
{
    HWND box = FindWindowW(u"#32770", nullptr);
    if (box == nullptr || !IsWindowVisible(box))
        return nullptr;
    return dynamic_cast<CVTMessageBox*>(CWnd::FromHandlePermanent(box)) != nullptr ? box : nullptr;
}

// Queued before a box is shown: once it is up, its picture is taken and the
// box is closed with its close button.
void ShootWhenUp(QString file, bool* ok, int tries = 5000)
{
    platform::PostToGuiThread([file, ok, tries] {
        if (HWND box = VisibleMessageBox()) {
            *ok = SaveShot(box, file) && *ok;
            SendMessageW(GetDlgItem(box, CVTMessageBox::IDC_CLOSE_BUTTON), BM_CLICK, 0, 0);
            return;
        }
        if (tries == 0) {
            std::fprintf(stderr, "gallery: no message box for %s\n", qPrintable(file));
            *ok = false;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ShootWhenUp(file, ok, tries - 1);
    });
}

} // namespace

bool TakeShots(const QString& dir)
{
    if (!QDir().mkpath(dir)) {
        std::fprintf(stderr, "gallery: cannot make %s\n", qPrintable(dir));
        return false;
    }
    bool ok = true;
    {
        CGalleryDlg window;
        if (!window.Create(CGalleryDlg::IDD, nullptr))
            return false;
        window.ShowWindow(SW_SHOW);
        ok = SaveShot(window.m_hWnd, QDir(dir).filePath(QStringLiteral("gallery.png")));
        window.DestroyWindow();
    }
    ok = ShootLabelsPage(dir, &SaveShot) && ok;
    ok = ShootListsPage(dir) && ok;
    ok = ShootEditsPage(dir, &SaveShot) && ok;
    ok = ShootPopupsPage(dir) && ok;
    ok = ShootGridPage(dir, &SaveShot) && ok;
    ok = ShootControlsPage(dir) && ok;
    ok = ShootDesignerPage(dir, &SaveShot) && ok;
    ShowEveryBox([&](const std::string& name) {
        ShootWhenUp(QDir(dir).filePath(QString::fromStdString(name) + QStringLiteral(".png")), &ok);
    });
    return ok;
}

} // namespace gallery
