/*
 * Opens the print designer on the sales bill template, either for a user or to save a picture of
 * it. Both ways first check that the template file exists, then fill the designer's fields through
 * Prepare, and after that open its window.
 */
#include "DesignerPage.h"

#include "print/PrintDlg.h"

#include <platform/Paths.h>
#include <platform/kits/Note.h>

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>

#include <cstdio>

namespace gallery {
namespace {

// The gallery lies in Bin beside the program, so Bin is the work path.
QString BinFolder()
{
    return QCoreApplication::applicationDirPath();
}

bool TemplateThere()
{
    const QString file = QDir(BinFolder()).filePath(QStringLiteral("NoteFiles/SaleBill.ndf"));
    if (QFile::exists(file))
        return true;
    std::fprintf(stderr, "gallery: no template at %s\n", qPrintable(file));
    return false;
}

void Prepare(CPrintDlg& designer)
{
    designer.m_workPath = platform::FromNativePath(BinFolder().toStdString());
    // The same file name that TemplateThere looks for, so the two have to change together.
    designer.m_noteFileName = u"SaleBill.ndf";
    designer.m_noteTypeName = u"销售单";
    designer.m_title = u"销售单打印模板编辑";
    designer.m_entryCount = 1;
    designer.m_copies = 1;
    designer.m_startMode = 1;
}

} // namespace

bool ShowDesignerPage()
{
    if (!TemplateThere())
        return false;
    CPrintDlg designer;
    Prepare(designer);
    designer.DoModal();
    return true;
}

bool ShootDesignerPage(const QString& dir, bool (*save)(HWND hwnd, const QString& file))
{
    if (!TemplateThere())
        return false;
    // Set before the designer is created, so a dialog it opens is answered as cancelled and does
    // not hold up the run. The hook is cleared again below whether or not creation worked.
    platform::kits::print::SetDialogHook([](QDialog*) { return static_cast<int>(QDialog::Rejected); });
    CPrintDlg designer;
    Prepare(designer);
    bool saved = false;
    if (designer.Create(CPrintDlg::IDD, nullptr)) {
        designer.ShowWindow(SW_SHOW);
        saved = save(designer.m_hWnd, QDir(dir).filePath(QStringLiteral("designer.png")));
        designer.DestroyWindow();
    }
    platform::kits::print::SetDialogHook({});
    return saved;
}

} // namespace gallery
