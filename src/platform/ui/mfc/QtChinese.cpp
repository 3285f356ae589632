/*
 * Installs one Chinese Qt translation catalogue on the application, once per process, trying the
 * catalogues in order under a lock.
 */
#include <platform/ui/QtChinese.h>

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <mutex>

namespace platform::ui {

bool LoadQtChinese()
{
    static std::mutex lock;
    static bool loaded = false;
    std::lock_guard guard(lock);
    // Only success is remembered, so a call made before the application object exists can be
    // repeated later.
    if (loaded)
        return true;
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr)
        return false;
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // qtbase carries the widgets' texts; the older catalogue gathers all modules.
    for (const char* name : {"qtbase_zh_CN", "qt_zh_CN"}) {
        auto* translator = new QTranslator(app);
        if (translator->load(QString::fromLatin1(name), folder) && QCoreApplication::installTranslator(translator)) {
            loaded = true;
            return true;
        }
        // Parented to the application, a rejected translator would otherwise stay until the
        // application ends.
        delete translator;
    }
    return false;
}

} // namespace platform::ui
