/*
 * Drives a file dialog the program has opened, and records the files the program asks the shell to
 * open. ChooseInFileDialog finds the visible dialog by its title, commits a path into its name
 * field, presses Enter and waits for the dialog to go. OpenedFiles hooks shell opening for its own
 * lifetime and collects the paths under a mutex. SaveExportAndRead joins the two, then reads the
 * exported workbook back. Its recorder must exist before the export is saved, or the opening goes
 * unrecorded.
 */
#include "FileDialogSteps.h"

#include <platform/Process.h>
#include <platform/QtText.h>

#include <QApplication>
#include <QCoreApplication>
#include <QFileDialog>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

#include <cstdio>

namespace oxa::scenario {

bool ChooseInFileDialog(Driver& person, const QString& title, const QString& path, const QString& shot)
{
    // Becomes null when the dialog is destroyed, so later steps can test it instead of touching a
    // dead widget.
    QPointer<QFileDialog> dialog;
    const bool shown = person.WaitFor([&] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* files = qobject_cast<QFileDialog*>(window); files && files->isVisible() &&
                                                                    files->windowTitle() == title) {
                dialog = files;
                return true;
            }
        return false;
    });
    if (!shown) {
        person.OnGui([&] {
            for (QWidget* window : QApplication::topLevelWidgets())
                if (window->isVisible())
                    std::printf("shown: %s '%s'\n", window->metaObject()->className(),
                                window->windowTitle().toStdString().c_str());
        });
        return false;
    }
    if (!shot.isEmpty())
        person.Shot(dialog.data(), shot);
    QPointer<QLineEdit> name;
    person.OnGui([&] {
        if (!dialog)
            return;
        name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!name)
            return;
        name->setFocus();
        // With the old text selected, the commit replaces it instead of being inserted into it.
        name->selectAll();
        // The whole path at once, as an input method commits a chosen text.
        QInputMethodEvent commit;
        commit.setCommitString(path);
        QCoreApplication::sendEvent(name, &commit);
    });
    // A typed path takes the dialog to its folder and leaves the name in the field.
    auto typed = [&] {
        // For /tmp/a/out.xls the field may hold the whole path or out.xls; the added slash keeps a
        // partial name such as t.xls from passing.
        return name && !name->text().isEmpty() &&
               (name->text() == path || path.endsWith(QLatin1Char('/') + name->text()));
    };
    if (!person.WaitFor(typed)) {
        person.OnGui([&] {
            std::printf("name field: %s\n", name ? name->text().toStdString().c_str() : "(none)");
        });
        return false;
    }
    // Posted: Enter ends the dialog's loop, and the program goes on from there.
    person.OnGui([&] {
        if (!name)
            return;
        // The event queue takes ownership of posted events, so they are allocated here and not
        // deleted.
        QCoreApplication::postEvent(name, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
        QCoreApplication::postEvent(name, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier));
    });
    return person.WaitFor([&] { return !dialog || !dialog->isVisible(); });
}

OpenedFiles::OpenedFiles()
{
    platform::SetShellOpenHook([this](const CString& path) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_paths.push_back(ToQString(path));
        return true;
    });
}

OpenedFiles::~OpenedFiles()
{
    // The hook captures this object, so it must be replaced before the members go.
    platform::SetShellOpenHook({});
}

bool OpenedFiles::Holds(const QString& path) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_paths.contains(path);
}

QStringList OpenedFiles::Paths() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_paths;
}

std::string SaveExportAndRead(Driver& person, const OpenedFiles& opened, const QString& title,
                              const QString& path, platform::kits::WorkbookSheet& sheet)
{
    if (!ChooseInFileDialog(person, title, path))
        return "no file dialog " + title.toStdString() + "; " + person.DescribeWindows();
    // Holds compares whole strings, so the program must open the file under the same spelling of
    // the path as was typed.
    if (!person.WaitFor([&] { return opened.Holds(path); }))
        return "the export was not opened: " + opened.Paths().join(u',').toStdString();
    CString reason;
    if (!platform::kits::ReadWorkbook(FromQString(path), sheet, reason))
        return ToQString(reason).toStdString();
    return std::string();
}

} // namespace oxa::scenario
