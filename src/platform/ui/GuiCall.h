// Carries a window call made on another thread to the GUI thread and waits.
// Internal to the ui module.
#pragma once

#include <platform/GuiThread.h>

#include <type_traits>

namespace platform::ui {

template <typename F>
auto OnGuiThread(F&& call) -> decltype(call())
{
    using Result = decltype(call());
    if (platform::IsGuiThread())
        return call();
    if constexpr (std::is_void_v<Result>) {
        platform::SendToGuiThread([&] { call(); });
    } else {
        Result result{};
        platform::SendToGuiThread([&] { result = call(); });
        return result;
    }
}

} // namespace platform::ui
