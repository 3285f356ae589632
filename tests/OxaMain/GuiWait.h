#pragma once
// Waiting on the GUI thread of a window test: Qt's events and the calls queued
// for the thread run meanwhile.
#include <platform/GuiThread.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <functional>

namespace oxa::test {

// Lets pending paints and posted work run.
inline void Settle()
{
    for (int round = 0; round < 10; ++round) {
        QCoreApplication::processEvents();
        platform::ServeGuiCalls();
    }
}

// Runs events until done() holds or the guard time is up; answers done().
inline bool WaitFor(const std::function<bool()>& done, int guardMs = 10000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < guardMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        platform::ServeGuiCalls();
    }
    return done();
}

} // namespace oxa::test
