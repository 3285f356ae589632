#pragma once
// A virtual X display of the test's own (Xvfb) and a person's hands and eyes on it:
// pointer moves, clicks, keys and typed text go in as real X input (xdotool); what
// the person sees comes back as the display's top-level windows and screenshots.
#include <QImage>
#include <QPoint>
#include <QRect>

#include <functional>
#include <string>
#include <vector>

namespace oxa::realinput {

// What a tool printed and how it ended.
struct ToolResult {
    int code = -1;
    std::string out;
};

// Runs a program (found on PATH) with env (NAME=value entries) and waits for it.
ToolResult RunTool(const std::vector<std::string>& argv, const std::vector<std::string>& env);
// Starts a program in the background; its process id, or 0.
int StartProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env, const std::string& logFile);
// Ends a process this test started: TERM, then KILL after graceMs; reaps it.
void StopProcess(int pid, int graceMs);
// Polls done() until it holds or timeoutMs has passed; answers done().
bool WaitFor(const std::function<bool()>& done, int timeoutMs);

struct XWindow {
    unsigned long id = 0;
    std::string name;
    QRect rect;
};

class RealDesk {
  public:
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 900;

    RealDesk();  // starts Xvfb on a free display (-displayfd)
    ~RealDesk(); // stops it
    RealDesk(const RealDesk&) = delete;
    RealDesk& operator=(const RealDesk&) = delete;

    bool Up() const { return m_pid != 0 && !m_display.empty(); }
    const std::string& Display() const { return m_display; } // ":N"
    bool Answers() const;                                      // a client can connect now

    // The visible top-level windows whose X class is the program's.
    std::vector<XWindow> Windows() const;
    // The first visible one whose name holds part (empty name: any).
    XWindow Find(const std::string& part) const;
    unsigned long Focus() const;

    void MoveTo(QPoint at) const;
    void Click(QPoint at) const;
    void DoubleClick(QPoint at) const;
    void Key(const std::string& keys) const; // xdotool key names: "Return", "alt+s"
    void Type(const std::string& utf8) const;

    QImage Shot() const;
    // A screenshot of the whole screen into build/shots/<name>.
    void Save(const QImage& shot, const std::string& name) const;

  private:
    void Start();
    ToolResult X(std::vector<std::string> argv) const;

    int m_pid = 0;
    std::string m_display;
};

// Whether a part of a screenshot shows more than one colour (anything drawn),
// and whether two shots differ inside a rectangle.
bool Painted(const QImage& shot, const QRect& rect, QRgb background);
bool Differs(const QImage& a, const QImage& b, const QRect& rect);

} // namespace oxa::realinput
