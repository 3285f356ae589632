/*
 * Answers the Qt dialogs that the print kit opens while a scenario runs, and gives the scenarios
 * helpers to run a command-line tool, find the running designer and read a print variable. A hook
 * set in the constructor notes the class name of each dialog, lays out and photographs a preview,
 * and then rejects the dialog. The results stay in the object for the scenario to read. A driver
 * has to be attached before a preview opens, or its picture size stays empty.
 */
#include "PrintDialogs.h"

#include "print/PrintDlg.h"

// The window core's map from a widget to its window (internal header).
#include "HostAccess.h"

#include <platform/kits/Note.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProcess>

namespace oxa::scenario {

namespace kit = platform::kits::print;

QtDialogs::QtDialogs(const QString& previewShot) : m_previewShot(previewShot)
{
    // The hook keeps a pointer to this object, so the destructor has to clear it.
    kit::SetDialogHook([this](QDialog* dialog) {
        m_seen.push_back(dialog->metaObject()->className());
        if (auto* preview = qobject_cast<QPrintPreviewDialog*>(dialog)) {
            preview->show();
            auto* pages = preview->findChild<QPrintPreviewWidget*>();
            QElapsedTimer clock;
            clock.start();
            // Events are pumped here because the hook holds up the thread that lays out the pages.
            while ((pages == nullptr || pages->pageCount() == 0) && clock.elapsed() < Driver::kTimeoutMs)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            m_previewPages = pages != nullptr ? pages->pageCount() : 0;
            if (m_onPreview)
                m_onPreview();
            m_previewSize = m_driver != nullptr ? m_driver->Shot(preview, m_previewShot) : QSize();
            preview->hide();
        }
        return static_cast<int>(QDialog::Rejected);
    });
}

QtDialogs::~QtDialogs() { kit::SetDialogHook({}); }

QString RunTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

CPrintDlg* RunningDesigner()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (HWND hwnd = platform::ui::WindowOfQtWidget(widget))
            if (auto* designer = dynamic_cast<CPrintDlg*>(CWnd::FromHandlePermanent(hwnd)))
                return designer;
    return nullptr;
}

CString PrintValue(const PrintVariableMap& vars, const CString& key)
{
    const auto it = vars.find(key);
    if (it == vars.end())
        return CString();
    // Cuts at the last bar only, so "a|b|1" gives "a|b"; a value without a bar comes back whole.
    const int bar = it->second.ReverseFind(u'|');
    return bar >= 0 ? it->second.Left(bar) : it->second;
}

} // namespace oxa::scenario
