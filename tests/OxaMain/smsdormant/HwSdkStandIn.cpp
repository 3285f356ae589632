// A stand-in for the network card vendor's SDK: the four entry points with C
// linkage, answering the statuses a test sets through the control entry points,
// and keeping what it was given. STANDIN_WITHOUT_IS_READY leaves one entry point out.
#include <cstring>
#include <string>

#define STANDIN_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

struct State {
    int initialize = 0;
    int isReady = 0;
    int send = 0;
    int calls[4] = {};
    std::string config;
    std::string numbers;
    std::string text;
};

State g_state;

int Slot(const char* entry)
{
    if (std::strcmp(entry, "HW_SDK_Initialize") == 0)
        return 0;
    if (std::strcmp(entry, "HW_SDK_IsReady") == 0)
        return 1;
    if (std::strcmp(entry, "HW_SDK_SMS_Send") == 0)
        return 2;
    if (std::strcmp(entry, "HW_SDK_Uninitialize") == 0)
        return 3;
    return -1;
}

} // namespace

STANDIN_EXPORT int HW_SDK_Initialize(const char* configPath)
{
    ++g_state.calls[0];
    g_state.config = configPath != nullptr ? configPath : "";
    return g_state.initialize;
}

#ifndef STANDIN_WITHOUT_IS_READY
STANDIN_EXPORT int HW_SDK_IsReady()
{
    ++g_state.calls[1];
    return g_state.isReady;
}
#endif

STANDIN_EXPORT int HW_SDK_SMS_Send(const char* numbers, const char* text)
{
    ++g_state.calls[2];
    g_state.numbers = numbers != nullptr ? numbers : "";
    g_state.text = text != nullptr ? text : "";
    return g_state.send;
}

STANDIN_EXPORT int HW_SDK_Uninitialize()
{
    ++g_state.calls[3];
    return 0;
}

// ---- the test's side ----
STANDIN_EXPORT void StandInReset()
{
    g_state = State();
}

STANDIN_EXPORT void StandInSetStatus(const char* entry, int status)
{
    switch (Slot(entry)) {
    case 0:
        g_state.initialize = status;
        break;
    case 1:
        g_state.isReady = status;
        break;
    case 2:
        g_state.send = status;
        break;
    default:
        break;
    }
}

STANDIN_EXPORT int StandInCalls(const char* entry)
{
    const int slot = Slot(entry);
    return slot < 0 ? -1 : g_state.calls[slot];
}

// "config", "numbers" or "text": what the last call gave.
STANDIN_EXPORT const char* StandInGiven(const char* what)
{
    if (std::strcmp(what, "config") == 0)
        return g_state.config.c_str();
    if (std::strcmp(what, "numbers") == 0)
        return g_state.numbers.c_str();
    return g_state.text.c_str();
}
