// The print kit's Qt dialogs as a scenario meets them, and the PDF tools that read
// a printed file back.
#pragma once

#include "ScenarioHarness.h"

#include "client/PrintVariableMap.h"

class CPrintDlg;

#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace oxa::scenario {

// Qt's dialogs that the kit opens (printer set-up, preview) run as the kit's
// hook says, on the GUI thread: the preview is shown until its pages are laid
// out, its picture taken, and closed; every other dialog is cancelled.
class QtDialogs {
public:
    explicit QtDialogs(const QString& previewShot);
    ~QtDialogs();

    void Attach(Driver* driver) { m_driver = driver; }
    // The name the next preview's picture is written under (the constructor's until changed); GUI thread.
    void ShootPreviewAs(const QString& name) { m_previewShot = name; }
    // Runs on the GUI thread while a preview is up (what the screen shows behind it).
    void OnPreview(std::function<void()> call) { m_onPreview = std::move(call); }
    // What the hook has seen, read on the GUI thread.
    std::vector<std::string> Seen() const { return m_seen; }
    int PreviewPages() const { return m_previewPages; }
    QSize PreviewSize() const { return m_previewSize; }

private:
    Driver* m_driver = nullptr;
    QString m_previewShot;
    std::vector<std::string> m_seen;
    int m_previewPages = 0;
    QSize m_previewSize;
    std::function<void()> m_onPreview;
};

// The print designer that runs now, null when none (GUI thread).
CPrintDlg* RunningDesigner();

// A print variable's value ("row|name" -> "value|type"); empty when none.
CString PrintValue(const PrintVariableMap& vars, const CString& key);

// A tool's standard output, empty when it failed (pdftotext, pdftoppm).
QString RunTool(const QString& program, const QStringList& arguments);

} // namespace oxa::scenario
