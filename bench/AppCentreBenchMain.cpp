// The app centre benchmark's main: the application made as the program makes it
// for the web view (offscreen unless a platform is named), this thread the GUI thread.
#include "../tests/OxaMain/appweb/WebProcess.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    webtest::BeforeApplication();
    QApplication app(argc, argv);
    webtest::AfterApplication();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
