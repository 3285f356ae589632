// The element a bad index or position of a collection reaches.
#pragma once

namespace platform::detail {

// What a bad index or position reaches (a programming error that MFC asserts
// on): reads see a default value; writes land in a per-thread scratch element,
// cleared at each use, and are lost.
template <typename T>
const T& BadRead()
{
    static const T value{};
    return value;
}

template <typename T>
T& BadWrite()
{
    thread_local T scratch{};
    scratch = T{};
    return scratch;
}

} // namespace platform::detail
