#pragma once
// Drives a modal dialog from inside its own loop: a list of steps run one per
// tick of a GUI-thread timer. A wait step holds the script until its condition
// is true (at most a bound); an action step runs once, and the script waits for
// it to return, even when the action lets events run (a grab, a wait of the
// service road, a message box's loop).
// When a wait runs out, the failure is noted and the abort action ends the dialogs.
#include <platform/CString.h>
#include <platform/CodePage.h>
#include <platform/ui/Window.h>

#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace oxa::test {

class ModalScript {
public:
    using Condition = std::function<bool()>;
    using Action = std::function<void()>;

    explicit ModalScript(Action abort, std::chrono::milliseconds bound = std::chrono::seconds(20))
        : m_state(std::make_shared<State>())
    {
        m_state->abort = std::move(abort);
        m_state->bound = bound;
    }

    ModalScript& WaitFor(std::string what, Condition condition)
    {
        m_state->steps.push_back({std::move(what), std::move(condition), nullptr});
        return *this;
    }
    ModalScript& Do(Action action)
    {
        m_state->steps.push_back({std::string(), nullptr, std::move(action)});
        return *this;
    }

    // Starts the ticks; call it right before the dialog's DoModal.
    void Start() { Schedule(m_state); }

    // Empty when every step ran; else what was waited for in vain.
    const std::string& Failure() const { return m_state->failure; }
    bool Finished() const { return m_state->next == m_state->steps.size() && m_state->failure.empty(); }

private:
    struct Step {
        std::string what;
        Condition condition;
        Action action;
    };
    struct State {
        std::vector<Step> steps;
        size_t next = 0;
        Action abort;
        std::chrono::milliseconds bound{};
        std::chrono::steady_clock::time_point waitingSince{};
        bool waiting = false;
        bool busy = false;  // an action runs and the script waits for it
        std::string failure;
    };

    static void Schedule(const std::shared_ptr<State>& state)
    {
        QTimer::singleShot(5, [state] { Tick(state); });
    }

    static void Tick(const std::shared_ptr<State>& state)
    {
        if (state->next >= state->steps.size() || !state->failure.empty())
            return;
        // Inside an action's own event processing: the action's tick goes on afterwards.
        if (state->busy)
            return;
        Step& step = state->steps[state->next];
        if (step.condition) {
            const auto now = std::chrono::steady_clock::now();
            if (!state->waiting) {
                state->waiting = true;
                state->waitingSince = now;
            }
            if (!step.condition()) {
                if (now - state->waitingSince > state->bound) {
                    state->failure = "waited in vain for: " + step.what;
                    if (state->abort)
                        state->abort();
                    return;
                }
                Schedule(state);
                return;
            }
            state->waiting = false;
            ++state->next;
            Schedule(state);
            return;
        }
        Action action = step.action;
        ++state->next;
        state->busy = true;
        action();
        state->busy = false;
        Schedule(state);
    }

    std::shared_ptr<State> m_state;
};

// The text of a window, as UTF-8 for readable failures.
inline std::string WindowText(HWND hwnd)
{
    char16_t buffer[512] = {};
    GetWindowTextW(hwnd, buffer, 512);
    return platform::WideToUtf8(std::u16string_view(buffer));
}

// Types the text into a control as the keyboard does, one WM_CHAR per unit.
inline void TypeText(HWND hwnd, const CString& text)
{
    for (int i = 0; i < text.GetLength(); ++i)
        SendMessageW(hwnd, WM_CHAR, static_cast<WPARAM>(text.GetAt(i)), 1);
}

inline RECT RectInParent(HWND child)
{
    RECT rect{};
    GetWindowRect(child, &rect);
    HWND parent = GetParent(child);
    POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
    ScreenToClient(parent, &corners[0]);
    ScreenToClient(parent, &corners[1]);
    return RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

} // namespace oxa::test
