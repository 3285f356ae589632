// gallery: the skinned controls in each state, the pick popups, and the message box in each
// kind and mode; the grid and the small controls. With --shot DIR it runs offscreen, writes DIR/<name>.png for
// every window and exits.
#include "GalleryDialog.h"
#include "LabelsPage.h"
#include "ListsPage.h"
#include "EditsPage.h"
#include "PopupsPage.h"
#include "GridPage.h"
#include "ControlsPage.h"
#include "ControlsTwoPage.h"
#include "DesignerPage.h"
#include "MenuPage.h"
#include "Shots.h"

#include <platform/GuiThread.h>
#include <platform/mfc/WinApp.h>

#include <QApplication>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    const char* shotDir = nullptr;
    bool labels = false; // the labels page instead of the main window
    bool lists = false;  // the lists page instead of the main window
    bool edits = false;  // the edits page instead of the main window
    bool popups = false; // the popups page instead of the main window
    bool grid = false;   // the grid page instead of the main window
    bool controls = false; // the small controls page instead of the main window
    bool controls2 = false; // the second controls page instead of the main window
    bool designer = false; // the print designer on the shipped sales bill instead of the main window
    bool menus = false; // the skinned menu page instead of the main window
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--shot") == 0 && i + 1 < argc) {
            shotDir = argv[++i];
        } else if (std::strcmp(argv[i], "--labels") == 0) {
            labels = true;
        } else if (std::strcmp(argv[i], "--lists") == 0) {
            lists = true;
        } else if (std::strcmp(argv[i], "--edits") == 0) {
            edits = true;
        } else if (std::strcmp(argv[i], "--popups") == 0) {
            popups = true;
        } else if (std::strcmp(argv[i], "--grid") == 0) {
            grid = true;
        } else if (std::strcmp(argv[i], "--controls") == 0) {
            controls = true;
        } else if (std::strcmp(argv[i], "--controls2") == 0) {
            controls2 = true;
        } else if (std::strcmp(argv[i], "--designer") == 0) {
            designer = true;
        } else if (std::strcmp(argv[i], "--menus") == 0) {
            menus = true;
        } else {
            std::fprintf(stderr, "usage: gallery [--shot DIR] [--labels] [--lists] [--edits] [--popups] [--grid] [--controls] [--controls2] [--designer] [--menus]\n");
            return 2;
        }
    }
    if (shotDir != nullptr)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::SetGuiThread();
    // The libraries start as under an application object (the menus' hook among them).
    struct LibraryApps {
        LibraryApps() { AfxStartLibraryApps(); }
        ~LibraryApps() { AfxEndLibraryApps(); }
    } libraries;

    if (shotDir != nullptr)
        return gallery::TakeShots(QString::fromLocal8Bit(shotDir)) ? 0 : 1;
    if (labels) {
        gallery::ShowLabelsPage();
        return 0;
    }
    if (lists) {
        gallery::ShowListsPage();
        return 0;
    }
    if (edits) {
        gallery::ShowEditsPage();
        return 0;
    }
    if (popups) {
        gallery::ShowPopupsPage();
        return 0;
    }
    if (grid) {
        gallery::ShowGridPage();
        return 0;
    }
    if (controls) {
        gallery::ShowControlsPage();
        return 0;
    }
    if (controls2) {
        gallery::ShowControlsTwoPage();
        return 0;
    }
    if (menus) {
        gallery::ShowMenuPage();
        return 0;
    }
    if (designer)
        return gallery::ShowDesignerPage() ? 0 : 1;
    gallery::CGalleryDlg window;
    window.DoModal();
    return 0;
}
