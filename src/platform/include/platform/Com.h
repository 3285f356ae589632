// COM and the framework's ActiveX container: nothing to set up here.
//
// The system's code initialises COM for its automation objects and enables the
// container for ActiveX controls. Neither exists on this platform (the grid, the
// print templates and the web pages are our own controls), so these calls do
// nothing and initialising always succeeds.
#pragma once

#include <platform/Types.h>

using HRESULT = LONG;
inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
constexpr bool SUCCEEDED(HRESULT hr)
{
    return hr >= 0;
}
constexpr bool FAILED(HRESULT hr)
{
    return hr < 0;
}

inline HRESULT CoInitialize(void* /*reserved*/)
{
    return S_OK;
}
inline void CoUninitialize() {}
inline HRESULT OleInitialize(void* /*reserved*/)
{
    return S_OK;
}
inline void OleUninitialize() {}

inline void AfxEnableControlContainer() {}
