#pragma once
// A program folder's "Skin2" of its own over the built pictures: every entry a
// link to the built one, but "FunIcon" a folder of its own (with links to the
// built icons), so that icons the program writes there stay in the test's folder.
#include <filesystem>
#include <string>

namespace oxa::test {

inline void OwnSkinFolder(const std::string& built, const std::string& folder)
{
    namespace fs = std::filesystem;
    std::error_code ignored;
    fs::remove(folder, ignored); // a link made before
    fs::create_directories(fs::path(folder) / "FunIcon", ignored);
    for (const fs::directory_entry& entry : fs::directory_iterator(built, ignored)) {
        const fs::path name = entry.path().filename();
        if (name == "FunIcon") {
            for (const fs::directory_entry& icon : fs::directory_iterator(entry.path(), ignored))
                fs::create_symlink(icon.path(), fs::path(folder) / "FunIcon" / icon.path().filename(), ignored);
            continue;
        }
        if (entry.is_directory())
            fs::create_directory_symlink(entry.path(), fs::path(folder) / name, ignored);
        else
            fs::create_symlink(entry.path(), fs::path(folder) / name, ignored);
    }
}

} // namespace oxa::test
