// (Placeholder until the golden files' reader is written.)
#include "Golden.h"

namespace oxa::test {

void LoadGolden(CppSQLite3DB&, const std::filesystem::path&) {}

::testing::AssertionResult MatchesGolden(CppSQLite3DB&, const std::filesystem::path& file)
{
    return ::testing::AssertionFailure() << "golden files are not read yet: " << file.string();
}

} // namespace oxa::test
