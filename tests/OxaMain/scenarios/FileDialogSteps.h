// Qt's file dialog as a person meets it where the program asks for a file to
// open or a place to save: the name typed into its name field, then Enter.
#pragma once

#include "ScenarioHarness.h"

#include <platform/kits/WorkbookReader.h>

#include <QString>
#include <QStringList>

#include <mutex>
#include <string>

namespace oxa::scenario {

// Waits for the visible file dialog titled title, types path into its name
// field (replacing what it proposed) and presses Enter; with a shot name the
// dialog is photographed first, as it came up. False when it never showed or did not close.
bool ChooseInFileDialog(Driver& person, const QString& title, const QString& path,
                        const QString& shot = QString());

// What the program hands to the desktop to open (an exported workbook), kept
// instead of opened while it lives.
class OpenedFiles {
  public:
    OpenedFiles();
    ~OpenedFiles();
    OpenedFiles(const OpenedFiles&) = delete;
    OpenedFiles& operator=(const OpenedFiles&) = delete;
    bool Holds(const QString& path) const;
    QStringList Paths() const;

  private:
    mutable std::mutex m_mutex;
    QStringList m_paths;
};

// After a click on an export button: saves to path through the file dialog
// titled title, waits for the program to open the workbook and reads it into
// sheet. Empty when all went so, else what failed.
std::string SaveExportAndRead(Driver& person, const OpenedFiles& opened, const QString& title,
                              const QString& path, platform::kits::WorkbookSheet& sheet);

} // namespace oxa::scenario
