#pragma once
// What every real-input road starts from: a virtual display, the built program on a demo
// store of its own, the person's sign-in as 老板, and the looks every road asks of the
// screen (the main window, its page, the windows beside it). Each road's fixture adds its
// own screens' places and steps.
#include "BillPageLayout.h"
#include "RealDesk.h"
#include "RealProgram.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace oxa::realinput {

class RealSession : public ::testing::Test {
  protected:
    static constexpr int kWaitMs = 15000;
    static inline const std::string kMainTitle = "岚舟青禾门市版4"; // the main window's title carries the version
    static inline const std::string kLoginTitle = "用户登录";

    void SetUp() override;
    void TearDown() override;

    static const char* Name() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }

    QRect MainWindow() const { return m_desk.Find(kMainTitle).rect; }
    QRect Page() const { return PageOf(MainWindow()); }
    // The drop-downs, pickers, tips and boxes: the program's visible windows but the main one.
    std::vector<XWindow> Popups() const;
    XWindow PopupAt(QPoint corner, int slack = 30) const;
    std::string Seen() const;
    // The skin's blue of a button or tile at a point of the screen.
    bool BlueAt(QPoint at) const;

    // 登录 as 老板 (no password); returns once the home page's 销售单 tile is drawn.
    void SignIn();

    RealDesk m_desk;
    RealProgram m_program;
    unsigned long m_main = 0;
};

} // namespace oxa::realinput
