/*
 * Turns Qt's commit request at session end into two rounds of messages to the top-level windows: a
 * question that stops at the first refusal, then the outcome for those asked. WatchSessionEnd
 * hooks up the request; RunSessionEnd holds the exchange, and its false answer makes the handler
 * cancel.
 */
#include "SessionEnd.h"

#include "WindowInternals.h"

#include <QGuiApplication>
#include <QSessionManager>

#include <vector>

namespace platform::ui {
namespace {

#if QT_CONFIG(sessionmanager)
void OnCommitDataRequest(QSessionManager& manager)
{
    // Only a manager that lets us interact can be asked to cancel.
    const bool canCancel = manager.allowsInteraction();
    if (!RunSessionEnd(canCancel) && canCancel)
        manager.cancel();
    if (canCancel)
        manager.release();
}
#endif

} // namespace

void WatchSessionEnd()
{
    static bool connected = false;
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (connected || !app)
        return;
    connected = true;
#if QT_CONFIG(sessionmanager)
    // Direct, because the handler must use the manager and cancel before the signal returns.
    QObject::connect(app, &QGuiApplication::commitDataRequest, app, &OnCommitDataRequest, Qt::DirectConnection);
#endif
}

bool RunSessionEnd(bool canCancel)
{
    std::vector<HWND> asked;
    bool agreed = true;
    for (HWND hwnd : TopLevelWindows()) {
        if (!Record(hwnd))
            continue; // went while an earlier one answered
        asked.push_back(hwnd);
        if (!SendMessageW(hwnd, WM_QUERYENDSESSION, 0, 0)) {
            agreed = false;
            break;
        }
    }
    // With canCancel false, a refusal still gives ending true, so the windows asked get TRUE.
    const bool ending = agreed || !canCancel;
    for (HWND hwnd : asked)
        if (Record(hwnd))
            SendMessageW(hwnd, WM_ENDSESSION, ending ? TRUE : FALSE, 0);
    return ending;
}

} // namespace platform::ui
