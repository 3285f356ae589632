#pragma once
// An export pressed with the save dialog answered and the shell's open caught:
// what the dialog was asked and which files the shell was told to open.
#include <platform/CodePage.h>
#include <platform/Process.h>
#include <platform/mfc/FileDialog.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

namespace oxa::test {

struct ExportRun {
    std::vector<platform::FileDialogRequest> requests;
    std::vector<std::string> opened; // UTF-8
};

// The save dialog answers path to every question while press runs; the hooks go afterwards.
inline ExportRun RunExport(const CString& path, const std::function<void()>& press)
{
    ExportRun run;
    platform::SetFileDialogHook([&](const platform::FileDialogRequest& request, int*) -> std::optional<CString> {
        run.requests.push_back(request);
        return path;
    });
    platform::SetShellOpenHook([&](const CString& file) {
        run.opened.push_back(platform::WideToUtf8(file.str()));
        return true;
    });
    press();
    platform::SetFileDialogHook({});
    platform::SetShellOpenHook({});
    return run;
}

// The same for a whole test: every save question kept in requests and answered
// with answer as it stands then; every file the shell is told to open kept in
// opened, the shell taking it while *pTakes (always without one). UnhookExport
// takes both hooks away.
inline void HookExport(std::vector<platform::FileDialogRequest>& requests, const std::optional<CString>& answer,
                       std::vector<std::string>& opened, const bool* pTakes = nullptr)
{
    platform::SetFileDialogHook(
        [&requests, &answer](const platform::FileDialogRequest& request, int*) -> std::optional<CString> {
            requests.push_back(request);
            return answer;
        });
    platform::SetShellOpenHook([&opened, pTakes](const CString& file) {
        opened.push_back(platform::WideToUtf8(file.str()));
        return pTakes == nullptr || *pTakes;
    });
}

inline void UnhookExport()
{
    platform::SetFileDialogHook({});
    platform::SetShellOpenHook({});
}

// A folder of this process's own under the temporary folder, made.
inline std::filesystem::path ExportFolder(const std::string& stem)
{
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / (stem + "-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

} // namespace oxa::test
