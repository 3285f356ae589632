// What the picker tests share: the owner window the pickers answer to, a
// window's text and screen rectangle, and a statement run on the test store.
#pragma once

#include "ClientHarness.h"

#include <platform/afxwin.h>

#include <gtest/gtest.h>

#include <string>

namespace oxa::test {

// Registers the owner window class (name, proc) once; answers the name.
inline const char16_t* RegisterOwnerClass(const char16_t* name, WNDPROC proc)
{
    WNDCLASS wc{};
    wc.lpfnWndProc = proc;
    wc.lpszClassName = name;
    RegisterClassW(&wc); // a second registration of the name fails and keeps the first
    return name;
}

inline std::u16string TextOf(HWND hwnd)
{
    char16_t buffer[256] = {};
    GetWindowTextW(hwnd, buffer, 256);
    return buffer;
}

inline CRect WindowRectOf(HWND hwnd)
{
    CRect rc;
    ::GetWindowRect(hwnd, &rc);
    return rc;
}

inline void ExecSql(ClientHarness& harness, const std::string& sql)
{
    Json::Value exec;
    exec["cmd"] = "exec_sql";
    exec["sql"] = sql;
    ASSERT_EQ(harness.Raw(exec)["rst"].asInt(), 1) << sql;
}

} // namespace oxa::test
