#pragma once
// The main of the benchmarks that drive windows over a store of their own: Qt offscreen
// unless a platform is named, this thread the GUI thread, and the store let go (its
// service stopped) after the run while Qt is still up.
#include <platform/GuiThread.h>

#include <QApplication>

#include <benchmark/benchmark.h>

#include <functional>

namespace bench {

inline int RunGuiBenchmarks(int argc, char** argv, const std::function<void()>& release)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    platform::SetGuiThread();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    release();
    return 0;
}

} // namespace bench
