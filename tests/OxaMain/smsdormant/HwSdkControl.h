#pragma once
// The test's hold on the stand-in SDK: the same module the sender loads (a
// second load of one path is the same module), its statuses and what it got.
#include <platform/CodePage.h>
#include <platform/Library.h>
#include <platform/Paths.h>

#include <gtest/gtest.h>

#include <string>

namespace oxa::test {

class HwSdkControl {
  public:
    explicit HwSdkControl(const char* nativePath = HW_SDK_FULL)
        : m_module(::LoadLibraryW(platform::FromNativePath(nativePath)))
    {
        EXPECT_NE(m_module, nullptr) << nativePath;
        Call<void (*)()>("StandInReset")();
    }
    ~HwSdkControl()
    {
        if (m_module != nullptr)
            ::FreeLibrary(m_module);
    }
    HwSdkControl(const HwSdkControl&) = delete;
    HwSdkControl& operator=(const HwSdkControl&) = delete;

    void Set(const char* entry, int status) { Call<void (*)(const char*, int)>("StandInSetStatus")(entry, status); }
    int Calls(const char* entry) { return Call<int (*)(const char*)>("StandInCalls")(entry); }
    std::string Given(const char* what) { return Call<const char* (*)(const char*)>("StandInGiven")(what); }
    // What it got, read back from code page 936.
    std::string GivenUtf8(const char* what)
    {
        return platform::WideToUtf8(platform::ToWide(Given(what), CP_OEMCP));
    }

  private:
    template <typename Fn>
    Fn Call(const char* name)
    {
        return reinterpret_cast<Fn>(::GetProcAddress(m_module, name));
    }

    HMODULE m_module;
};

} // namespace oxa::test
