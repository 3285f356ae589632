// The web library's tests: a QApplication on the test's main thread (the GUI
// thread) made as the program makes it for the web view.
#include "WebProcess.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    webtest::BeforeApplication();
    QApplication app(argc, argv);
    webtest::AfterApplication();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
